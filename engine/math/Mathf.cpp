/*
 * Implements the longer scalar, angle, smoothing and rotation helpers. The angle functions build
 * on Repeat through DeltaAngle, which finds the shorter way round, and then reuse the plain scalar
 * versions; the vector SmoothDamp runs the scalar one per axis. The define has to precede the
 * includes because GLM rejects its gtx headers without it.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/math/Mathf.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

// Equal ends give 0 instead of dividing by zero; 15 between 10 and 20 gives 0.5.
float Mathf::InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Using floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
// rounding at the edges.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }

float Mathf::PingPong(float t, float length) {
  // One full cycle is there and back, twice the length: t = 5 with length 3 gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.f);
  return length - std::abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 350 to 10, Repeat gives 20; from 10 to 350 it gives 340, which becomes -20. Exactly 180
  // stays positive.
  if (d > 180.f) d -= 360.f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  // Returns target as passed in, which may be whole turns away from current + d.
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

float Mathf::ClampAngle(float angle, float lo, float hi) {
  if (angle < -360.f) angle += 360.f;
  if (angle > 360.f) angle -= 360.f;
  return Clamp(angle, lo, hi);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  // Critically damped spring (the usual closed-form approximation).
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float original = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees is what enforces maxSpeed; target is then moved to
  // match, and the real goal stays in original.
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the result has passed the goal, so it snaps there and the velocity drops to zero
  // rather than swinging back.
  if ((original - current > 0.f) == (out > original)) {
    out = original;
    velocity = deltaTime > 0.f ? (out - original) / deltaTime : 0.f;
  }
  return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                             float maxSpeed) {
  // Re-expresses the goal next to current, so 350 towards 10 aims at 370 and crosses zero the
  // short way.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

glm::vec3 Mathf::SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  return out;
}

glm::vec3 Mathf::MoveTowards(glm::vec3 current, glm::vec3 target, float maxDistance) {
  const glm::vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDistance || len == 0.f) return target;
  return current + d / len * maxDistance;
}

glm::quat Mathf::LookRotation(glm::vec3 forward, glm::vec3 up) {
  if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 r = glm::cross(up, f);
  // With the default up, looking straight up or down leaves no sideways direction, so the z axis
  // stands in for up; if forward lies along z too, x becomes the right vector.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);  // forward parallel to up
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Mathf::FromToRotation(glm::vec3 from, glm::vec3 to) {
  return glm::rotation(glm::normalize(from), glm::normalize(to));
}

glm::quat Mathf::AngleAxis(float degrees, glm::vec3 axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Mathf::Slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Mathf::Angle(const glm::quat& a, const glm::quat& b) {
  // A quaternion and its negative are the same rotation, hence the abs; the min keeps rounding
  // from pushing acos out of its domain.
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
  return glm::degrees(2.f * std::acos(d));
}

glm::quat Mathf::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= maxDegrees || angle == 0.f) return to;
  // With 90 degrees between them and a limit of 30, this goes a third of the way.
  return glm::slerp(from, to, maxDegrees / angle);
}

float Mathf::Angle(glm::vec3 from, glm::vec3 to) {
  const float denom = glm::length(from) * glm::length(to);
  if (denom < 1e-12f) return 0.f;
  return glm::degrees(std::acos(Clamp(glm::dot(from, to) / denom, -1.f, 1.f)));
}

float Mathf::SignedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
  const float a = Angle(from, to);
  // The axis only decides the sign: x to y about z gives 90, y to x gives -90.
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -a : a;
}

}  // namespace eng
