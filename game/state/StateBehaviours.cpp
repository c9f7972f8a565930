/*
 * Registers the boot, menu and loading behaviours with the engine's type registry, each under a
 * string name.
 */
#include "state/StateBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "state/CutSceneEnd.h"
#include "state/LoadFromRes.h"
#include "state/LoadMainMenu.h"
#include "state/Loading.h"
#include "state/Loading1.h"
#include "state/MenuCollisonCheck.h"
#include "state/MenuScript.h"
#include "state/NewMenu.h"
#include "state/SceneLoader.h"
#include "state/StandInLevel.h"
#include "state/TempPrefStore.h"
#include "state/loadRotater.h"

// The strings are independent of the C++ names: renaming a class leaves its registered name as it
// was, and a new behaviour needs its own line here.
void RegisterStateBehaviours(eng::TypeRegistry& r) {
  r.Add<LoadMainMenu>("LoadMainMenu");
  r.Add<TempPrefStore>("TempPrefStore");
  r.Add<SceneLoader>("SceneLoader");
  r.Add<LoadFromRes>("LoadFromRes");
  r.Add<Loading>("Loading");
  r.Add<Loading1>("Loading1");
  r.Add<loadRotater>("loadRotater");
  r.Add<MenuScript>("MenuScript");
  r.Add<NewMenu>("NewMenu");
  r.Add<MenuCollisonCheck>("MenuCollisonCheck");
  r.Add<StandInLevel>("StandInLevel");
  r.Add<CutSceneEnd>("CutSceneEnd");
}
