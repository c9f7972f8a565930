#include "hero/SmoothFollowCSharp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hero/FollowStep.h"

void SmoothFollowCSharp::Start() { target = Vehicle1 ? &Vehicle1->transform() : nullptr; }

void SmoothFollowCSharp::LateUpdate() {
  if (!target) return;
  FollowStep::Apply(transform(), *target, distance, height, rotationDamping, heightDamping, time().deltaTime());
}

void SmoothFollowCSharp::Describe(eng::ClassBuilder<SmoothFollowCSharp>& c) {
  c.Field("Vehicle1", &SmoothFollowCSharp::Vehicle1)
      .Field("Vehicle2", &SmoothFollowCSharp::Vehicle2)
      .Field("Vehicle3", &SmoothFollowCSharp::Vehicle3)
      .Field("Vehicle4", &SmoothFollowCSharp::Vehicle4)
      .Field("Vehicle5", &SmoothFollowCSharp::Vehicle5)
      .Field("target", &SmoothFollowCSharp::target)
      .Field("distance", &SmoothFollowCSharp::distance)
      .Field("height", &SmoothFollowCSharp::height)
      .Field("heightDamping", &SmoothFollowCSharp::heightDamping)
      .Field("rotationDamping", &SmoothFollowCSharp::rotationDamping);
}
