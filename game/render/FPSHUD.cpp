#include "render/FPSHUD.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Os.h"
#include "engine/ui/Text.h"

void FPSHUD::Awake() {
  eng::Os::SetTargetFrameRate(engine(), 60);
  if (auto* label = gameObject().GetComponent<eng::Text>()) label->setText("");
}

void FPSHUD::Start() {
  if (!gameObject().GetComponent<eng::Text>()) {
    spdlog::info("UtilityFramesPerSecond needs a GUIText component!");
    setEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void FPSHUD::Update() {
  // The frame's real duration: the scaled one is 0 while the game is paused, and the time scale
  // already weighs each sample.
  const float frameTime = time().unscaledDeltaTime();
  timeleft -= frameTime;
  accum += frameTime > 0.f ? time().timeScale() / frameTime : 0.f;
  ++frames;
  if (timeleft > 0.f) return;
  fps_ = accum / static_cast<float>(frames);
  fpsText_ = fmt::format("{:.2f} FPS", fps_);
  if (fps_ < 20.f) return;
  accum = 0.f;
  frames = 0;
  timeleft = updateInterval;
}
