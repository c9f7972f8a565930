/*
 * Registers the HUD behaviours, and the road block's counter, with the type registry under string
 * names.
 */
#include "levels/HudBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "levels/CountForRoadBlock.h"
#include "levels/IntroHelpManager.h"
#include "levels/KeyFillBar.h"
#include "levels/MiniMapIcon.h"
#include "levels/PopUpManager.h"
#include "levels/TaskManager.h"
#include "levels/UiManager.h"

void RegisterHudBehaviours(eng::TypeRegistry& r) {
  // Each string repeats its class name; renaming a class does not change the string, so check both
  // together.
  r.Add<UiManager>("UiManager");
  r.Add<TaskManager>("TaskManager");
  r.Add<IntroHelpManager>("IntroHelpManager");
  r.Add<PopUpManager>("PopUpManager");
  r.Add<MiniMapIcon>("MiniMapIcon");
  r.Add<KeyFillBar>("KeyFillBar");
  // The road block's own behaviour; the HUD owns the labels it writes.
  r.Add<CountForRoadBlock>("CountForRoadBlock");
}
