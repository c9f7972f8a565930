/*
 * Enters the hero's behaviour classes in the engine's type registry, each under a text name. The
 * includes are needed because Add is instantiated with the class itself, so a forward declaration
 * would not do in general. Code that knows a class only by its name, as HeroPeers does, depends on
 * entries like these.
 */
#include "hero/HeroBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "hero/ActivatingProps.h"
#include "hero/AssistantCamFollow.h"
#include "hero/BallController.h"
#include "hero/CamMovementControl.h"
#include "hero/CameraOrbit.h"
#include "hero/CheckingWhichObjToLift.h"
#include "hero/InstPlayer.h"
#include "hero/JoystickForCamControl.h"
#include "hero/JoystickForCharControl.h"
#include "hero/MouseLook2.h"
#include "hero/MouseorbitImproved.h"
#include "hero/Move.h"
#include "hero/MoveCamera.h"
#include "hero/MoveChar.h"
#include "hero/NewTouch.h"
#include "hero/PlayerController.h"
#include "hero/PointerDownScript.h"
#include "hero/SmoothFollow.h"
#include "hero/SmoothFollowCSharp.h"
#include "hero/TempliftCheck.h"
#include "hero/Test.h"
#include "hero/ThirdPersonCharacter.h"
#include "hero/ThirdPersonUserControl.h"
#include "hero/UiMultiTouch.h"

// The string is the lookup key and is independent of the C++ identifier, so renaming a class here
// does not rename its key. Changing a key breaks whoever looks it up by the old text. A new
// behaviour needs both its include above and an Add line.
void RegisterHeroBehaviours(eng::TypeRegistry& r) {
  r.Add<SmoothFollow>("SmoothFollow");
  r.Add<AssistantCamFollow>("AssistantCamFollow");
  r.Add<SmoothFollowCSharp>("SmoothFollowCSharp");
  r.Add<CameraOrbit>("CameraOrbit");
  r.Add<MouseorbitImproved>("MouseorbitImproved");
  r.Add<MouseLook2>("MouseLook2");
  r.Add<MoveCamera>("MoveCamera");
  r.Add<Move>("Move");
  r.Add<InstPlayer>("InstPlayer");
  r.Add<ActivatingProps>("ActivatingProps");
  r.Add<MoveChar>("MoveChar");
  r.Add<NewTouch>("NewTouch");
  r.Add<CamMovementControl>("CamMovementControl");
  r.Add<JoystickForCharControl>("JoystickForCharControl");
  r.Add<JoystickForCamControl>("JoystickForCamControl");
  r.Add<UiMultiTouch>("UiMultiTouch");
  r.Add<PointerDownScript>("PointerDownScript");
  r.Add<Test>("Test");
  r.Add<ThirdPersonUserControl>("ThirdPersonUserControl");
  r.Add<ThirdPersonCharacter>("ThirdPersonCharacter");
  r.Add<BallController>("BallController");
  r.Add<PlayerController>("PlayerController");
  r.Add<TempliftCheck>("TempliftCheck");
  r.Add<CheckingWhichObjToLift>("CheckingWhichObjToLift");
}
