/*
 * Runs the level-up panel each time it is enabled: the background scales in, then the number and
 * the "ok" button appear, and pressing "ok" pays the reward, advances the stored count and hides
 * the panel shortly after.
 */
#include "screens/LevelUpScript.h"

#include "engine/core/GameObject.h"
#include "engine/store/PrefStore.h"
#include "engine/tween/Tween.h"
#include "screens/ScreenObjects.h"

void LevelUpScript::OnEnable() {
  // Creates the count at 1 on first use, before the delayed MakeBtnsTrue reads it.
  if (!prefs().HasKey("LevelUpCount")) prefs().SetInt("LevelUpCount", 1);
  if (BgImg)
    eng::Tween::ScaleFrom(*BgImg,
                          eng::TweenArgs::FromHash({{"x", 0}, {"y", 0}, {"time", 1}, {"easeType", "easeOutElastic"}}));
  // The background takes 1 second to scale in, so 1.1 seconds brings up the button and number once
  // it has settled.
  Invoke("MakeBtnsTrue", 1.1f);
}

void LevelUpScript::MakeBtnsTrue() {
  ScreenObjects::SetText(LevelUpNum, std::to_string(prefs().GetInt("LevelUpCount")));
  ScreenObjects::SetActive(OkBtn, true);
  if (LevelUpNum) LevelUpNum->gameObject().SetActive(true);
}

void LevelUpScript::ButtonActions(std::string Btn) {
  if (Btn != "ok") return;
  prefs().SetInt("TotalScore", prefs().GetInt("TotalScore") + kOkPay);
  // The number on show is the count before this step: a panel showing 3 stores 4, which the next
  // opening displays.
  prefs().SetInt("LevelUpCount", prefs().GetInt("LevelUpCount") + 1);
  ScreenObjects::SetActive(RightMark, false);
  Invoke("MakeThisFalse", 0.4f);
}

void LevelUpScript::MakeThisFalse() { ScreenObjects::SetActive(LevelUpObj, false); }

void LevelUpScript::Describe(eng::ClassBuilder<LevelUpScript>& c) {
  using T = LevelUpScript;
  c.Field("LevelUpObj", &T::LevelUpObj)
      .Field("RightMark", &T::RightMark)
      .Field("OkBtn", &T::OkBtn)
      .Field("BgImg", &T::BgImg)
      .Field("LevelUpNum", &T::LevelUpNum)
      .Method("ButtonActions", &T::ButtonActions)
      .Method("MakeBtnsTrue", &T::MakeBtnsTrue)
      .Method("MakeThisFalse", &T::MakeThisFalse);
}
