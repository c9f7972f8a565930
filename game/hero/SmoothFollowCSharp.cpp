/*
 * Resolves the target once, at start: assigning another object to Vehicle1 later does not retarget
 * the camera, and an unset reference leaves the target null.
 */
#include "hero/SmoothFollowCSharp.h"

#include "engine/core/GameObject.h"

void SmoothFollowCSharp::Start() { target = Vehicle1 ? &Vehicle1->transform() : nullptr; }

void SmoothFollowCSharp::Describe(eng::ClassBuilder<SmoothFollowCSharp>& c) {
  c.Field("Vehicle1", &SmoothFollowCSharp::Vehicle1)
      .Field("Vehicle2", &SmoothFollowCSharp::Vehicle2)
      .Field("Vehicle3", &SmoothFollowCSharp::Vehicle3)
      .Field("Vehicle4", &SmoothFollowCSharp::Vehicle4)
      .Field("Vehicle5", &SmoothFollowCSharp::Vehicle5);
  DescribeFollow(c);
}
