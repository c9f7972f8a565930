#pragma once

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/render/Ray.h"

namespace eng {

class RenderTexture;  // engine/render/RenderTexture.h

// A view into the world. Works headless: the projections and screen conversions are plain maths;
// the renderer draws cameras in depth order when there is a window.
// Screen points are pixels with the origin at the bottom-left, as the input model reports them.
class Camera : public Behaviour {
 public:
  enum class ClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool orthographic = false;
  float orthographicSize = 5.f;
  float depth = 0.f;
  int cullingMask = -1;
  ClearFlags clearFlags = ClearFlags::Skybox;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
  glm::vec4 rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport: x, y, w, h
  std::shared_ptr<RenderTexture> targetTexture;

  // The enabled camera tagged "MainCamera" on an active object, or nullptr.
  static Camera* main(World& world);

  // Pixel size of what this camera renders to (its texture, or its viewport of the screen).
  glm::vec2 pixelSize() const;
  glm::vec2 pixelOrigin() const;
  float aspect() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;

  // z of the result: distance in front of the camera (world units).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  Ray ViewportPointToRay(glm::vec2 viewport) const;

  static void Describe(ClassBuilder<Camera>& c);
};

}  // namespace eng
