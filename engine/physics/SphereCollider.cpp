/*
 * Describes the radius for reflection, after the shared collider part.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

void SphereCollider::Describe(ClassBuilder<SphereCollider>& c) {
  DescribeBase(c);
  c.Field("radius", &SphereCollider::radius);
}

}  // namespace eng
