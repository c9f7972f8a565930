#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/fx/GlParticlePass.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystems.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void RegisterFxTypes(TypeRegistry& registry) { registry.Add<ParticleSystem>("ParticleSystem"); }

// The registry is there in every run; the drawing pass only when a renderer is installed.
void InstallFx(Engine& engine) {
  auto& registry = static_cast<ParticleSystems&>(engine.AddSystem(std::make_unique<ParticleSystems>()));
  if (auto* render = engine.GetSystem<RenderSystem>()) render->AddPass(std::make_unique<GlParticlePass>(registry));
}

}  // namespace eng
