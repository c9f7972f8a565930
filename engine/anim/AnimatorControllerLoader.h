#pragma once

#include <memory>
#include <string_view>

namespace eng {

class AnimatorController;
class Resources;

// Reads assets/animators/NAME.json. Throws AnimatorError when it is absent or malformed, naming the file.
class AnimatorControllerLoader {
 public:
  static std::shared_ptr<const AnimatorController> Load(Resources& resources, std::string_view name);
};

}  // namespace eng
