/*
 * A ray and the point a given distance along its direction.
 */
#pragma once

#include <glm/glm.hpp>

namespace eng {

struct Ray {
  glm::vec3 origin{0.f};
  glm::vec3 direction{0.f, 0.f, 1.f};  // normalised
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
