/*
 * Walks an object to and fro between two markers and halts it while an obstacle named "pCube1" is
 * ahead. Patrol acts on the CanMove left by the previous Probe, and Probe then decides for the
 * next frame. CanMoveFront and CanMoveBack choose the leg.
 */
#include "hero/MoveChar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"

void MoveChar::Start() {
  CanMove = true;
  CanMoveFront = true;
  CanMoveBack = false;
  StartingRotation = transform().eulerAngles().y;
  InitailYPos = transform().position().y;
}

void MoveChar::Update() {
  if (CanMove) Patrol();
  Probe();
}

void MoveChar::Patrol() {
  if (CanMoveFront && MoveToPos) Drive(*MoveToPos, StartingRotation);
  // Checked after the step, so on arrival the code below can already turn and drive the return leg
  // in the same frame.
  if (MoveToPos && CanMoveFront && glm::distance(transform().position(), MoveToPos->transform().position()) < 5.f) {
    CanMoveFront = false;
    CanMoveBack = true;
  }
  // Without a back marker the object stops for good once it has reached the front one.
  if (!MoveToBackPos) return;
  if (glm::distance(transform().position(), MoveToBackPos->transform().position()) < 5.f) {
    // Near the back marker at the start, CanMoveBack is still false and the forward leg goes on.
    if (CanMoveBack) {
      CanMoveFront = true;
      CanMoveBack = false;
    }
  } else if (CanMoveBack) {
    Drive(*MoveToBackPos, StartingRotation + 180.f);
  }
}

// Heading fixed per leg; the height stays where it started whatever the ground does.
void MoveChar::Drive(const eng::GameObject& marker, float heading) {
  const glm::vec3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, heading, e.z});
  glm::vec3 p =
      eng::Mathf::MoveTowards(transform().position(), marker.transform().position(), SpeedToMove * time().deltaTime());
  // The step is taken in three dimensions and then flattened: for a marker 3 across and 4 up, a
  // step of 0.5 moves 0.3 along the ground.
  p.y = InitailYPos;
  transform().setPosition(p);
}

// Only the first hit of each ray counts, so "pCube1" behind something nearer does not block.
void MoveChar::Probe() {
  // A fan from -25 to 25 degrees in steps of 5; one blocking ray is enough, so the order affects
  // only how soon the loop ends.
  static constexpr float kAngles[] = {25.f, -25.f, 20.f, -20.f, 15.f, -15.f, 10.f, -10.f, 5.f, -5.f, 0.f};
  const glm::vec3 origin = transform().position() + glm::vec3(0.f, 0.5f, 0.f);
  const glm::vec3 forward = transform().forward();
  const glm::vec3 up = transform().up();
  for (float angle : kAngles) {
    const glm::vec3 dir = eng::Mathf::AngleAxis(angle, up) * forward;
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(engine(), origin, dir, hit, AmountOfLength) && hit.gameObject() &&
        hit.gameObject()->name() == "pCube1") {
      CanMove = false;
      return;
    }
  }
  // Reached only when no ray was blocked, so walking resumes by itself once the way is free.
  CanMove = true;
}

// Allows one Patrol at the next Update; the Probe after it decides again.
void MoveChar::MakeCanMoveTrue() { CanMove = true; }

void MoveChar::Describe(eng::ClassBuilder<MoveChar>& c) {
  c.Field("MoveToPos", &MoveChar::MoveToPos)
      .Field("MoveToBackPos", &MoveChar::MoveToBackPos)
      .Field("SpeedToMove", &MoveChar::SpeedToMove)
      .Field("CanMoveFront", &MoveChar::CanMoveFront)
      .Field("CanMoveBack", &MoveChar::CanMoveBack)
      .Field("StartingRotation", &MoveChar::StartingRotation)
      .Field("InitailYPos", &MoveChar::InitailYPos)
      .Field("CanMove", &MoveChar::CanMove)
      .Field("AmountOfLength", &MoveChar::AmountOfLength)
      .Method("MakeCanMoveTrue", &MoveChar::MakeCanMoveTrue);
}
