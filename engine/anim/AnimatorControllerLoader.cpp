/*
 * Finds a controller's JSON file by name, parses it and builds a shared, read-only controller,
 * turning scene errors from the read into AnimatorError.
 */
#include "engine/anim/AnimatorControllerLoader.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneError.h"

namespace eng {

std::shared_ptr<const AnimatorController> AnimatorControllerLoader::Load(Resources& resources, std::string_view name) {
  const auto path = resources.Find("animators", name, {".json"});
  if (!path) throw AnimatorError("no animator controller \"" + std::string(name) + "\" in assets/animators");
  nlohmann::json doc;
  try {
    doc = Resources::ReadJson(*path);
  } catch (const SceneError& e) {
    throw AnimatorError(e.what());  // already names the file
  }
  try {
    return std::make_shared<const AnimatorController>(AnimatorController::FromJson(std::string(name), doc));
  } catch (const AnimatorError& e) {
    // FromJson knows only the controller's name, so the path goes in front here to lead the reader
    // to the file.
    throw AnimatorError(path->string() + ": " + e.what());
  }
}

}  // namespace eng
