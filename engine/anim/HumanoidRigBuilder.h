#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace eng {

class Engine;
class GameObject;

// Builds the humanoid bone hierarchy (Hips .. RightFoot) under a character root, in code. The same
// table is written to assets/prefabs/rig/HumanoidRig.json by tools/animgen.
class HumanoidRigBuilder {
 public:
  struct Bone {
    std::string_view name;
    std::string_view parent;  // empty: directly under the character root
    glm::vec3 offset;         // local position under the parent, metres
  };
  static const std::vector<Bone>& bones();

  // Returns the Hips object. Visual parts (MeshFilter + MeshRenderer children) are added only when the
  // renderer has registered those classes, so the hierarchy also works headless without them.
  static GameObject& Build(Engine& engine, GameObject& root, glm::vec4 color = {0.8f, 0.2f, 0.2f, 1.f});

 private:
  static void AddVisual(Engine& engine, GameObject& bone, const Bone& entry, glm::vec4 color);
};

}  // namespace eng
