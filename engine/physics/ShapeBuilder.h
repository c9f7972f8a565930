#pragma once

#include "engine/physics/ShapeKey.h"

namespace eng {

class Collider;
struct ColliderState;

// Internal: turns a collider's fields and its object's scale into a Bullet shape. Scale is baked into the shape,
// so a body's compound never carries scaling of its own.
class ShapeBuilder {
 public:
  // `convex`: the collider belongs to a body, where meshes become their convex hull.
  static ShapeKey KeyOf(const Collider& collider, bool convex);
  // Builds state.shape (and the mesh arrays it needs) for state.key.
  static void Build(ColliderState& state);

 private:
  static void BuildMesh(ColliderState& state);
};

}  // namespace eng
