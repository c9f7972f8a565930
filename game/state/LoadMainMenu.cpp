/*
 * Prepares the stored settings and progress, then picks the next scene from the intro key after a
 * delay.
 */
#include "state/LoadMainMenu.h"

#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "state/KeepAwake.h"

void LoadMainMenu::Start() {
  KeepAwake::Never(*this);
  Invoke("LoadNextScene", 11.f);
  // Written on every start, so a sound choice from an earlier run is replaced; the progress keys
  // below are created only when missing.
  prefs().SetInt("SoundBool", 1);
  prefs().SetInt("MusicBool", 1);
  if (!prefs().HasKey("TotalScore")) prefs().SetInt("TotalScore", 0);
  if (!prefs().HasKey("IsIntroDone")) prefs().SetInt("IsIntroDone", 0);
}

void LoadMainMenu::LoadNextScene() {
  const int intro = prefs().GetInt("IsIntroDone");
  if (intro == 0) scenes().LoadScene("story");
  if (intro > 0) scenes().LoadScene("Menu");
}

void LoadMainMenu::Describe(eng::ClassBuilder<LoadMainMenu>& c) { c.Method("LoadNextScene", &LoadMainMenu::LoadNextScene); }
