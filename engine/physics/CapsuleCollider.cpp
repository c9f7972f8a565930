/*
 * Exposes the capsule's radius, height and direction to reflection, after the shared collider
 * fields.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

void CapsuleCollider::Describe(ClassBuilder<CapsuleCollider>& c) {
  DescribeBase(c);
  c.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
  c.Field("direction", &CapsuleCollider::direction);
}

}  // namespace eng
