#include "state/loadRotater.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {
constexpr const char* kLabel = "Loading.";
constexpr size_t kMaxLength = 10;
constexpr float kDegreesPerFrame = 3.f;
}  // namespace

void loadRotater::Start() {
  if (loadingTxt) loadingTxt->setText(kLabel);
  if (bg) eng::Tween::FadeFrom(*bg, eng::TweenArgs().A(0.f).Time(2.f).Delay(1.f));
  InvokeRepeating("loadingprogress", 1.f, 0.5f);
}

// Per frame, not per second: the spin follows the frame rate.
void loadRotater::Update() { transform().Rotate(glm::vec3(0.f, 0.f, -1.f), kDegreesPerFrame); }

void loadRotater::loadingprogress() {
  if (!loadingTxt) return;
  std::string label = loadingTxt->text() + ".";
  if (label.size() > kMaxLength) label = kLabel;
  loadingTxt->setText(label);
}

void loadRotater::Describe(eng::ClassBuilder<loadRotater>& c) {
  c.Field("bg", &loadRotater::bg)
      .Field("loadingTxt", &loadRotater::loadingTxt)
      .Method("loadingprogress", &loadRotater::loadingprogress);
}
