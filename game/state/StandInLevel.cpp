/*
 * Ends a level by loading the result scene for a win or a loss, chosen by method.
 */
#include "state/StandInLevel.h"

#include "engine/scene/SceneManager.h"

void StandInLevel::Win() { scenes().LoadScene("Levelcomplete"); }

void StandInLevel::Lose() { scenes().LoadScene("LevelFail"); }

void StandInLevel::Describe(eng::ClassBuilder<StandInLevel>& c) {
  c.Method("Win", &StandInLevel::Win).Method("Lose", &StandInLevel::Lose);
}
