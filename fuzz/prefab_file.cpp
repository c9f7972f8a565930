// A prefab file, instanced by the real loader on a world with the game's component classes (its
// instances may name the shipped prefabs): any bytes instance or fail, and a failed instance
// leaves no object behind.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine& engine = FuzzGame::Get();
  const std::string source = "assets/prefabs/Fuzz.json";
  std::shared_ptr<nlohmann::json> tree;
  try {
    tree = std::make_shared<nlohmann::json>(
        eng::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), source));
  } catch (const eng::SceneError&) {
    return 0;
  }
  if (!tree->is_object()) return 0;  // the resources refuse it before the loader: a prefab is one object
  const eng::Prefab prefab("Fuzz", std::move(tree), source);
  if (!engine.scenes().Instantiate(prefab)) {
    FuzzGame::ExpectEmpty();
    return 0;
  }
  FuzzGame::Clear();
  return 0;
}
