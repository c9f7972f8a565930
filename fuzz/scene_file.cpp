// A scene file, read and loaded by the real reader and loader on a world with the game's component
// classes: any bytes build a scene or fail with a SceneError, and a failed load leaves no object
// behind.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine& engine = FuzzGame::Get();
  const std::string source = "assets/scenes/Fuzz.json";
  eng::World& world = engine.world();
  world.setCurrentSceneHandle(world.currentSceneHandle() + 1);
  eng::SceneBuilder builder(world, engine.types(), engine.resources(), source, &engine);
  try {
    builder.BuildScene(eng::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), source));
  } catch (const eng::SceneError&) {
    FuzzGame::ExpectEmpty();
    return 0;
  }
  FuzzGame::Clear();
  return 0;
}
