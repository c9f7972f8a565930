#include "state/loadRotater.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "services/Localization/LanguageHandler.h"

namespace {
constexpr const char* kLabel = "Loading.";
// Up to two dots more than the label, then back to the label.
constexpr size_t kExtraDots = 2;

constexpr float kDegreesPerFrame = 3.f;

std::string Label() { return LanguageHandler::Translate("LoadingDots", kLabel); }
}  // namespace

void loadRotater::Start() {
  if (loadingTxt) loadingTxt->setText(Label());
  if (bg) eng::Tween::FadeFrom(*bg, eng::TweenArgs().A(0.f).Time(2.f).Delay(1.f));
  InvokeRepeating("loadingprogress", 1.f, 0.5f);
}

// Per frame, not per second: the spin follows the frame rate.
void loadRotater::Update() { transform().Rotate(glm::vec3(0.f, 0.f, -1.f), kDegreesPerFrame); }

void loadRotater::loadingprogress() {
  if (!loadingTxt) return;
  const std::string base = Label();
  std::string label = loadingTxt->text() + ".";
  if (label.size() > base.size() + kExtraDots) label = base;
  loadingTxt->setText(label);
}

void loadRotater::Describe(eng::ClassBuilder<loadRotater>& c) {
  c.Field("bg", &loadRotater::bg)
      .Field("loadingTxt", &loadRotater::loadingTxt)
      .Method("loadingprogress", &loadRotater::loadingprogress);
}
