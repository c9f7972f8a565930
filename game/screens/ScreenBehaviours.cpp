/*
 * Ties each screen class to the text name under which the type registry knows it.
 */
#include "screens/ScreenBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "screens/CharSelection.h"
#include "screens/CharSetUpScript.h"
#include "screens/LevelCompleteScript.h"
#include "screens/LevelFailNew.h"
#include "screens/LevelFailScript.h"
#include "screens/LevelSelection.h"
#include "screens/LevelSelectionNew.h"
#include "screens/LevelUpScript.h"
#include "screens/LevelcompleteNew.h"
#include "screens/NEwCharSel.h"
#include "screens/NewLevelSelection.h"

// The strings repeat the class names letter for letter, odd capitals included, as in
// "LevelcompleteNew" and "NEwCharSel". A class added to the screens needs its include above and
// its own line here to be registered with them.
void RegisterScreenBehaviours(eng::TypeRegistry& r) {
  r.Add<LevelCompleteScript>("LevelCompleteScript");
  r.Add<LevelUpScript>("LevelUpScript");
  r.Add<LevelcompleteNew>("LevelcompleteNew");
  r.Add<LevelFailScript>("LevelFailScript");
  r.Add<LevelFailNew>("LevelFailNew");
  r.Add<LevelSelectionNew>("LevelSelectionNew");
  r.Add<NewLevelSelection>("NewLevelSelection");
  r.Add<LevelSelection>("LevelSelection");
  r.Add<CharSelection>("CharSelection");
  r.Add<NEwCharSel>("NEwCharSel");
  r.Add<CharSetUpScript>("CharSetUpScript");
}
