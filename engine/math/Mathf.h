/*
 * Declares stateless maths helpers, all static, with the short clamps and lerps inline. The
 * smoothing functions keep their state with the caller: velocity is read and rewritten by each
 * call, so the same variable must be passed every frame, one per smoothed value.
 */
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

// Scalar and rotation helpers the behaviours share (angles in degrees).
class Mathf {
 public:
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
  // t is clamped, so the result never extrapolates beyond the ends: t = 1.5 behaves like 1.
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float InverseLerp(float a, float b, float v);
  // maxDelta is the largest step for one call, so a speed has to be multiplied by the frame time
  // first.
  static float MoveTowards(float current, float target, float maxDelta);
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Wraps to [-360, 360] first, then clamps (what orbit cameras want).
  static float ClampAngle(float angle, float lo, float hi);
  // smoothTime and deltaTime share a unit, and maxSpeed is per that unit; the huge default amounts
  // to no limit.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                          float maxSpeed = 1e30f);
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                               float maxSpeed = 1e30f);
  // maxSpeed applies to each axis separately, so a diagonal move can be faster overall.
  static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                              float deltaTime, float maxSpeed = 1e30f);
  static glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance);
  static glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }

  // Rotations.
  static glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
  static glm::quat FromToRotation(glm::vec3 from, glm::vec3 to);
  static glm::quat AngleAxis(float degrees, glm::vec3 axis);
  static glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
  // Unsigned, from 0 to 180.
  static float Angle(const glm::quat& a, const glm::quat& b);
  static float Angle(glm::vec3 from, glm::vec3 to);
  static float SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);
};

}  // namespace eng
