/*
 * Hands the level behaviours to the type registry, each under a string that repeats its class name
 * letter for letter. The table is the one place here where a class and its name are paired, so a
 * new behaviour needs both its include and its line below. The HUD's behaviours have a function of
 * their own, which gets the same registry at the end.
 */
#include "levels/LevelBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "levels/ActivateTruck.h"
#include "levels/AllPopUps.h"
#include "levels/BlackImageFade.h"
#include "levels/CallOnShow.h"
#include "levels/CarScriptForDertroyotherObj.h"
#include "levels/CountForTruckHit.h"
#include "levels/DamaeController.h"
#include "levels/ExplosionBlast.h"
#include "levels/HudBehaviours.h"
#include "levels/StoryManager.h"
#include "levels/CollCheck.h"
#include "levels/GameManagerScript.h"
#include "levels/InstCar.h"
#include "levels/InstObjects.h"
#include "levels/IntriLevelColliderChecker.h"
#include "levels/NewGameMAnager.h"
#include "levels/NoOfTimesAssistantLevelPlayed.h"
#include "levels/PlayAreaGuard.h"
#include "levels/SaveMe.h"
#include "levels/StartingCamMove.h"
#include "levels/TriggerCheckForlevel17.h"
#include "levels/VehicleDamageCount.h"

// Odd spellings such as "DamaeController" are part of the registered name, so tidying one up
// changes the name the registry knows, not just the look of the table.
void RegisterLevelBehaviours(eng::TypeRegistry& r) {
  r.Add<AllPopUps>("AllPopUps");
  r.Add<StoryManager>("StoryManager");
  r.Add<BlackImageFade>("BlackImageFade");
  r.Add<CallOnShow>("CallOnShow");
  r.Add<CollCheck>("CollCheck");
  r.Add<GameManagerScript>("GameManagerScript");
  r.Add<InstCar>("InstCar");
  r.Add<InstObjects>("InstObjects");
  r.Add<IntriLevelColliderChecker>("IntriLevelColliderChecker");
  r.Add<NewGameMAnager>("NewGameMAnager");
  r.Add<NoOfTimesAssistantLevelPlayed>("NoOfTimesAssistantLevelPlayed");
  r.Add<PlayAreaGuard>("PlayAreaGuard");
  r.Add<SaveMe>("SaveMe");
  r.Add<StartingCamMove>("StartingCamMove");
  r.Add<TriggerCheckForlevel17>("TriggerCheckForlevel17");
  r.Add<VehicleDamageCount>("VehicleDamageCount");
  r.Add<CountForTruckHit>("CountForTruckHit");
  r.Add<ActivateTruck>("ActivateTruck");
  r.Add<CarScriptForDertroyotherObj>("CarScriptForDertroyotherObj");
  r.Add<DamaeController>("DamaeController");
  r.Add<ExplosionBlast>("ExplosionBlast");
  RegisterHudBehaviours(r);
}
