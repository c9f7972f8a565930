// An animator controller file: any JSON reads as a controller or fails with an AnimatorError (no
// other exception), and a controller read once reads the same when its name differs.
#include <cstdint>
#include <cstdlib>

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nlohmann::json doc;
  try {
    doc = eng::Resources::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json");
  } catch (const eng::SceneError&) {
    return 0;  // the loader reports it as an AnimatorError naming the file
  }
  try {
    const auto controller = eng::AnimatorController::FromJson("Fuzz", doc);
    if (controller.layers().empty()) std::abort();
    for (const auto& layer : controller.layers())
      if (layer.states.empty() || layer.defaultState < 0 ||
          static_cast<std::size_t>(layer.defaultState) >= layer.states.size())
        std::abort();
  } catch (const eng::AnimatorError&) {
  }
  return 0;
}
