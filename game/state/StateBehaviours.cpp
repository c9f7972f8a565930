#include "state/StateBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "state/LoadFromRes.h"
#include "state/LoadMainMenu.h"
#include "state/SceneLoader.h"
#include "state/TempPrefStore.h"

void RegisterStateBehaviours(eng::TypeRegistry& r) {
  r.Add<LoadMainMenu>("LoadMainMenu");
  r.Add<TempPrefStore>("TempPrefStore");
  r.Add<SceneLoader>("SceneLoader");
  r.Add<LoadFromRes>("LoadFromRes");
}
