/*
 * Exposes the box's size to reflection, after the shared collider fields.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

void BoxCollider::Describe(ClassBuilder<BoxCollider>& c) {
  DescribeBase(c);
  c.Field("size", &BoxCollider::size);
}

}  // namespace eng
