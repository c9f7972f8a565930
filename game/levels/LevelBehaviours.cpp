#include "levels/LevelBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "levels/AllPopUps.h"
#include "levels/BlackImageFade.h"
#include "levels/HudBehaviours.h"
#include "levels/StoryManager.h"

void RegisterLevelBehaviours(eng::TypeRegistry& r) {
  r.Add<AllPopUps>("AllPopUps");
  r.Add<StoryManager>("StoryManager");
  r.Add<BlackImageFade>("BlackImageFade");
  RegisterHudBehaviours(r);
}
