#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace eng {

// Offsets from the rest pose for every bone a controller knows, indexed like its bone table.
// A weight of 0 means "not animated here", so override layers leave such bones alone.
class BonePose {
 public:
  struct Bone {
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 position{0.f};
    float rotationWeight = 0.f;
    float positionWeight = 0.f;
  };

  explicit BonePose(size_t boneCount = 0) : bones_(boneCount) {}

  size_t size() const { return bones_.size(); }
  Bone& operator[](size_t i) { return bones_[i]; }
  const Bone& operator[](size_t i) const { return bones_[i]; }
  void Clear() { bones_.assign(bones_.size(), Bone{}); }

  // This pose becomes (1 - t) of itself plus t of `other`; a bone only one side animates keeps that side's value.
  void BlendTowards(const BonePose& other, float t);
  // Lays `top` over this pose with `weight`, bone by bone where `top` animates.
  void Overlay(const BonePose& top, float weight);

 private:
  std::vector<Bone> bones_;
};

}  // namespace eng
