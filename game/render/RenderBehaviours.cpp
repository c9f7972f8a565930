/*
 * Registers the render behaviours with the engine's type registry, each under a text name equal to
 * its class name; a new behaviour needs its own line here.
 */
#include "render/RenderBehaviours.h"

#include "engine/reflect/TypeRegistry.h"
#include "render/FPSHUD.h"
#include "render/MeshCombinerEditor.h"
#include "render/Rotate.h"
#include "render/RotateTyre.h"
#include "render/Rotatey.h"
#include "render/dREduceDrawCall.h"

void RegisterRenderBehaviours(eng::TypeRegistry& registry) {
  registry.Add<dREduceDrawCall>("dREduceDrawCall");
  registry.Add<MeshCombinerEditor>("MeshCombinerEditor");
  registry.Add<Rotate>("Rotate");
  registry.Add<Rotatey>("Rotatey");
  registry.Add<RotateTyre>("RotateTyre");
  registry.Add<FPSHUD>("FPSHUD");
}
