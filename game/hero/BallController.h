#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace eng {
class Rigidbody;
}

// A keyboard-driven rolling body: arrow axes roll it, space jumps, Q and E turn the view by 90°.
class BallController : public eng::Behaviour {
 public:
  float speed = 500.f;
  float jumpStrength = 1000.f;
  eng::Ref<eng::Transform> parent;
  int layerMask = -1;
  eng::Ref<eng::Rigidbody> rb;
  glm::vec3 movement{0.f};
  bool inputJump = false;
  glm::vec3 forwardVector{0.f, 0.f, 1.f};
  bool grounded = false;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Describe(eng::ClassBuilder<BallController>& c);

 private:
  void Face();
};
