#pragma once

namespace eng {
class Transform;
}

// The plain trailing move the follow cameras share: ease heading and height towards the target's,
// stand `distance` behind it at the eased height and look at it.
class FollowStep {
 public:
  static void Apply(eng::Transform& camera, const eng::Transform& target, float distance, float height,
                    float rotationDamping, float heightDamping, float deltaTime);
};
