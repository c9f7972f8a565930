/*
 * Combines two poses bone by bone, either as a cross-fade or as a weighted layer over a base. Both
 * ways stop at the shorter pose and treat rotation and position separately.
 */
#include "engine/anim/BonePose.h"

namespace eng {

namespace {

glm::quat Mix(const glm::quat& a, const glm::quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

// Values are mixed before the weights, because the tests need a's weight from before the blend. At
// t = 0.25 a bone that b alone animates, with weight 1, takes b's full rotation while its weight
// rises from 0 to 0.25.
void BlendBone(BonePose::Bone& a, const BonePose::Bone& b, float t) {
  if (b.rotationWeight > 0.f) a.rotation = a.rotationWeight > 0.f ? Mix(a.rotation, b.rotation, t) : b.rotation;
  if (b.positionWeight > 0.f) a.position = a.positionWeight > 0.f ? glm::mix(a.position, b.position, t) : b.position;
  a.rotationWeight = glm::mix(a.rotationWeight, b.rotationWeight, t);
  a.positionWeight = glm::mix(a.positionWeight, b.positionWeight, t);
}

}  // namespace

void BonePose::BlendTowards(const BonePose& other, float t) {
  for (size_t i = 0; i < bones_.size() && i < other.size(); ++i) BlendBone(bones_[i], other[i], t);
}

void BonePose::Overlay(const BonePose& top, float weight) {
  for (size_t i = 0; i < bones_.size() && i < top.size(); ++i) {
    Bone& a = bones_[i];
    const Bone& b = top[i];
    const float wr = weight * b.rotationWeight;
    // A layer weight of 0.5 on a bone weight of 0.5 turns the bone a quarter of the way.
    if (wr > 0.f) {
      a.rotation = Mix(a.rotation, b.rotation, wr);
      a.rotationWeight = glm::max(a.rotationWeight, wr);
    }
    const float wp = weight * b.positionWeight;
    if (wp > 0.f) {
      a.position = glm::mix(a.position, b.position, wp);
      a.positionWeight = glm::max(a.positionWeight, wp);
    }
  }
}

}  // namespace eng
