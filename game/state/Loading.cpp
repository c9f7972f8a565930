/*
 * Runs a background scene load beside a timed counter. Start requests the scene and begins the
 * count, Update shows the count and watches for its end, and LoadLevel releases the scene.
 */
#include "state/Loading.h"

#include <string>

#include "engine/scene/SceneManager.h"

std::string Loading::LevelToLoad;

namespace {
constexpr float kStep = 0.05f;
constexpr int kShownMax = 98;
constexpr int kDone = 100;
}  // namespace

void Loading::Start() {
  RandomNumForLoad = 0;
  TempBool = true;
  // The default is stored in the static itself, so it stays there for later loading screens.
  if (LevelToLoad.empty()) LevelToLoad = "Menu";
  AsynObj = scenes().LoadSceneAsync(LevelToLoad);
  if (AsynObj) AsynObj->allowSceneActivation = false;
  InvokeRepeating("FillImage", 0.f, kStep);
}

void Loading::Update() {
  if (Percenttext) Percenttext->setText(std::to_string(RandomNumForLoad) + "%");
  // The frame that sees 98 jumps the count to 100, and the next one shows 100% and releases the
  // load. At 0.05 s a step that takes about 4.9 s. TempBool keeps the release to a single time.
  if (RandomNumForLoad == kDone) {
    if (!TempBool) {
      CancelInvoke("FillImage");
      return;
    }
    LoadLevel();
    TempBool = false;
  }
  // At least, not equal, so a count that steps past 98 is caught as well.
  if (RandomNumForLoad >= kShownMax) {
    CancelInvoke("FillImage");
    RandomNumForLoad = kDone;
  }
}

void Loading::LoadLevel() {
  if (AsynObj) AsynObj->allowSceneActivation = true;
}

void Loading::Describe(eng::ClassBuilder<Loading>& c) {
  c.Field("RandomNumForLoad", &Loading::RandomNumForLoad)
      .Field("TempBool", &Loading::TempBool)
      .Field("Percenttext", &Loading::Percenttext)
      .Field("LoadingImage", &Loading::LoadingImage)
      .Method("FillImage", &Loading::FillImage)
      .Method("LoadLevel", &Loading::LoadLevel)
      .Static("LevelToLoad", &Loading::LevelToLoad);
}
