/*
 * Update reads key releases and keeps `parent` at the ball's position, while FixedUpdate applies
 * the forces. `parent` carries the view direction separately, because the ball's own rotation
 * changes as it rolls.
 */
#include "hero/BallController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void BallController::Start() {
  inputJump = false;
  movement = glm::vec3(0.f);
  grounded = false;
  rb = gameObject().GetComponent<eng::Rigidbody>();
  forwardVector = transform().forward();
  Face();
}

void BallController::Update() {
  if (parent) parent->setPosition(transform().position());
  const eng::Input& in = input();
  // A release is reported for one frame, so it is kept here until the next physics step.
  if (in.GetKeyUp(eng::KeyCode::Space)) inputJump = true;
  if (in.GetKeyUp(eng::KeyCode::Q)) {
    // From (0, 0, 1), Q turns the view to (-1, 0, 0) and E to (1, 0, 0).
    forwardVector = eng::Mathf::AngleAxis(-90.f, {0, 1, 0}) * forwardVector;
    Face();
  }
  if (in.GetKeyUp(eng::KeyCode::E)) {
    forwardVector = eng::Mathf::AngleAxis(90.f, {0, 1, 0}) * forwardVector;
    Face();
  }
}

void BallController::FixedUpdate() {
  const glm::quat view = parent ? parent->rotation() : glm::quat(1, 0, 0, 0);
  // Turning the input by the view makes "Vertical" push where the view faces.
  movement = view * glm::vec3(input().GetAxis("Horizontal"), 0.f, input().GetAxis("Vertical"));
  if (rb) rb->AddForce(movement * speed);
  grounded = eng::Physics::Raycast(engine(), transform().position(), {0.f, -1.f, 0.f}, 0.6f, layerMask);
  if (inputJump && grounded && rb) rb->AddForce(glm::vec3(0.f, 1.f, 0.f) * jumpStrength);
  // Cleared even when no jump happened, so a press in mid-air is not saved for the landing.
  inputJump = false;
}

void BallController::Face() {
  if (parent) parent->setRotation(eng::Mathf::LookRotation(forwardVector));
}

void BallController::Describe(eng::ClassBuilder<BallController>& c) {
  c.Field("speed", &BallController::speed)
      .Field("jumpStrength", &BallController::jumpStrength)
      .Field("parent", &BallController::parent)
      .Field("layerMask", &BallController::layerMask);
}
