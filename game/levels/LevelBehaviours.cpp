#include "levels/LevelBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "levels/ActivateTruck.h"
#include "levels/AllPopUps.h"
#include "levels/BlackImageFade.h"
#include "levels/CarScriptForDertroyotherObj.h"
#include "levels/CountForRoadBlock.h"
#include "levels/CountForTruckHit.h"
#include "levels/DamaeController.h"
#include "levels/ExplosionBlast.h"
#include "levels/GameManagerScript.h"
#include "levels/StoryManager.h"
#include "levels/VehicleDamageCount.h"

void RegisterLevelBehaviours(eng::TypeRegistry& r) {
  r.Add<AllPopUps>("AllPopUps");
  r.Add<StoryManager>("StoryManager");
  r.Add<BlackImageFade>("BlackImageFade");
  r.Add<GameManagerScript>("GameManagerScript");
  r.Add<VehicleDamageCount>("VehicleDamageCount");
  r.Add<CountForTruckHit>("CountForTruckHit");
  r.Add<ActivateTruck>("ActivateTruck");
  r.Add<CarScriptForDertroyotherObj>("CarScriptForDertroyotherObj");
  r.Add<CountForRoadBlock>("CountForRoadBlock");
  r.Add<DamaeController>("DamaeController");
  r.Add<ExplosionBlast>("ExplosionBlast");
}
