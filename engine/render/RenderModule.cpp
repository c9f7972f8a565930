#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/platform/Os.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.Add<Camera>("Camera");
  registry.Add<MeshFilter>("MeshFilter");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<Light>("Light");
}

// The desktop stand-ins and the model cache are there in every run; drawing only when there is a window.
void InstallRender(Engine& engine) {
  engine.AddSystem(std::make_unique<Os>(engine));
  engine.AddSystem(std::make_unique<MeshLibrary>());
  if (!engine.options().headless) engine.AddSystem(std::make_unique<RenderSystem>(engine));
}

}  // namespace eng
