#include "engine/app/Platform.h"

namespace eng {

void RegisterPlatformTypes(TypeRegistry& r) {
  RegisterRenderTypes(r);
  RegisterUiTypes(r);
  RegisterTweenTypes(r);
  RegisterAudioTypes(r);
  RegisterPhysicsTypes(r);
  RegisterNavTypes(r);
  RegisterAnimTypes(r);
  RegisterFxTypes(r);
}

// Systems run their hooks in this order within each phase of the frame.
void InstallPlatformSystems(Engine& e) {
  InstallPhysics(e);
  InstallNav(e);
  InstallAnim(e);
  InstallUi(e);
  InstallTweens(e);
  InstallAudio(e);
  InstallRender(e);
  InstallFx(e);
}

}  // namespace eng
