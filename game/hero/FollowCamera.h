#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// What the follow cameras share: a target and the plain trailing move, which eases heading and height
// towards the target's, stands `distance` behind it at the eased height and looks at it.
class FollowCamera : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  float distance = 10.f;
  float height = 5.f;
  float rotationDamping = 0.f;
  float heightDamping = 0.f;

 protected:
  // The trailing move; nothing without a target.
  void Follow();

  template <class T>
  static void DescribeFollow(eng::ClassBuilder<T>& c) {
    c.Field("target", static_cast<eng::Ref<eng::Transform> T::*>(&FollowCamera::target))
        .Field("distance", static_cast<float T::*>(&FollowCamera::distance))
        .Field("height", static_cast<float T::*>(&FollowCamera::height))
        .Field("rotationDamping", static_cast<float T::*>(&FollowCamera::rotationDamping))
        .Field("heightDamping", static_cast<float T::*>(&FollowCamera::heightDamping));
  }
};
