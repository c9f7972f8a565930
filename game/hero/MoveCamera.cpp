/*
 * Moves an object towards a marker each frame, reading the marker afresh so that it may itself
 * move; without one the object stays put.
 */
#include "hero/MoveCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void MoveCamera::Update() {
  if (!PosToMove) return;
  const float dt = time().deltaTime();
  const eng::Transform& marker = PosToMove->transform();
  // Position covers a share of the remaining gap and so slows near the marker, whereas rotation
  // advances by a limited step.
  transform().setPosition(eng::Mathf::Lerp(transform().position(), marker.position(), dt * speedToMove));
  transform().setRotation(eng::Mathf::RotateTowards(transform().rotation(), marker.rotation(), dt * RotateSpeed));
}

void MoveCamera::Describe(eng::ClassBuilder<MoveCamera>& c) {
  c.Field("PosToMove", &MoveCamera::PosToMove)
      .Field("speedToMove", &MoveCamera::speedToMove)
      .Field("RotateSpeed", &MoveCamera::RotateSpeed);
}
