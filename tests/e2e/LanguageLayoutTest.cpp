// Every screen in every language: the layout check of LayoutCheckTest in Spanish, French and
// German (English is that test's own), at 4:3, where the middle of the screen is narrowest. A
// label that does not fit its box even at its smallest size, or runs off the screen, is a fault.
// The HUD's panels and hints are opened one at a time on the HUD fixture street, in all four.
#include <gtest/gtest.h>

#include <string>

#include "LayoutCases.h"
#include "support/TestWorld.h"

namespace {

using layoutcases::Case;
using layoutcases::Cases;
namespace fs = std::filesystem;

constexpr layoutcases::Shape kNarrow = {"4:3", 1440, 1080};
constexpr const char* kLanguages[] = {"English", "Spanish", "French", "German"};

class LanguageLayout : public ::testing::TestWithParam<size_t> {};

TEST_P(LanguageLayout, EveryLanguageFitsItsBoxes) {
  const Case& c = Cases()[GetParam()];
  eng::FontLibrary fonts;
  for (int language = 1; language < 4; ++language) {
    const auto faults = layoutcases::RunCase(c, kNarrow, fonts, language);
    EXPECT_TRUE(faults.empty()) << c.set << "/" << c.scene << " (" << c.state << ") in " << kLanguages[language]
                                << ":\n"
                                << eng::LayoutCheck::Describe(faults);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LanguageLayout, ::testing::Range<size_t>(0, Cases().size()),
                         layoutcases::CaseName);

// The HUD's panels, each shown alone over the controls.
const char* const kHudPanels[] = {
    "TaskPanel",       "StartingHelp", "MapHelp",      "KeyHelp1",        "KeyHelp2",   "FightHelp",     "Homehelp",
    "TaskBtnPopup",    "HealthPanel",  "KeyPanel",     "SuperPowerPanel", "Level5Task", "TaskObj1",      "TaskObj2",
    "MoveForwardHelp", "HelpImg",      "HelpImg2",     "HelpImg3",        "HelpImg4",   "HelpImg5",      "Level1PopUp1",
    "Level1PopUp2",    "Level1PopUp3", "Level1PopUp4", "PauseObj",        "SaveMeObj",  "RoadBlockTask", "LiftUp"};

TEST(LanguageLayout, EveryHudPanelFitsItsTextsInEveryLanguage) {
  eng::FontLibrary fonts;
  for (int language = 0; language < 4; ++language) {
    eng::EngineOptions o;
    o.assetsDir = fs::path(SKY_FIXTURES) / "levels-hud";
    eng::Engine e(o, RegisterGameTypes, eng::PrefStore::InMemory());
    e.scenes().LoadBuildList();
    InstallGameSystems(e);
    e.input().SetScreenSize(kNarrow.width, kNarrow.height);
    e.prefs().SetInt("LanguageIndex", language);
    e.prefs().SetInt("SelectedChar", 1);
    ASSERT_TRUE(e.scenes().LoadNow("HudFight")) << e.scenes().lastError();
    for (int i = 0; i < 30; ++i) e.Frame(1.f / 60.f);
    for (const char* panel : kHudPanels) {
      eng::GameObject* go = e.world().FindAny(panel);
      ASSERT_NE(go, nullptr) << panel;
      const bool was = go->activeSelf();
      go->SetActive(true);
      e.Frame(1.f / 60.f);
      std::string overflow;
      for (const auto& f : eng::LayoutCheck::Run(e, fonts))
        if (f.rule == "text outside its box") overflow += "  " + f.what + "\n";
      EXPECT_TRUE(overflow.empty()) << panel << " in " << kLanguages[language] << ":\n" << overflow;
      go->SetActive(was);
    }
  }
}

}  // namespace
