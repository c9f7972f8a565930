#pragma once

namespace eng {

// How Rigidbody::AddForce reads its vector: per second and mass-aware (Force), per second without mass
// (Acceleration), at once and mass-aware (Impulse), at once without mass (VelocityChange).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace eng
