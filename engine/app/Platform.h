#pragma once

namespace eng {

class Engine;
class TypeRegistry;

// The platform's own component classes (cameras, renderers, UI, audio, physics, navigation,
// animation) and its systems, in frame order. Each module provides its pair of functions.
void RegisterPlatformTypes(TypeRegistry& registry);
void InstallPlatformSystems(Engine& engine);

void RegisterRenderTypes(TypeRegistry& registry);
void InstallRender(Engine& engine);
void RegisterUiTypes(TypeRegistry& registry);
void InstallUi(Engine& engine);
void RegisterTweenTypes(TypeRegistry& registry);
void InstallTweens(Engine& engine);
void RegisterAudioTypes(TypeRegistry& registry);
void InstallAudio(Engine& engine);
void RegisterPhysicsTypes(TypeRegistry& registry);
void InstallPhysics(Engine& engine);
void RegisterNavTypes(TypeRegistry& registry);
void InstallNav(Engine& engine);
void RegisterAnimTypes(TypeRegistry& registry);
void InstallAnim(Engine& engine);
void RegisterFxTypes(TypeRegistry& registry);
void InstallFx(Engine& engine);  // after InstallRender: it hooks its pass into the renderer

}  // namespace eng
