/*
 * Converts between world, viewport and screen coordinates for a camera. The viewport runs from 0
 * to 1 across the camera's rect, and the screen functions are thin layers over the viewport ones
 * that add or remove the pixel origin and size. Going out uses the view and projection matrices;
 * coming back rebuilds the point from the field of view or orthographic size without inverting a
 * matrix. Rays start from that same inverse, evaluated at the near plane.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureCodec.h"

namespace eng {

// The first match in the world's object order wins when several cameras qualify. Objects already
// marked for destruction are skipped, so a dying camera is not handed out.
Camera* Camera::main(World& world) {
  for (const auto& go : world.objects()) {
    if (!go->activeInHierarchy() || !go->CompareTag("MainCamera") || go->destroyPending()) continue;
    for (Camera* c : go->GetComponents<Camera>())
      if (c->enabled()) return c;
  }
  return nullptr;
}

namespace {
glm::vec2 TargetSize(const Camera& c) {
  if (c.targetTexture) return {static_cast<float>(c.targetTexture->width), static_cast<float>(c.targetTexture->height)};
  return glm::vec2(c.engine().input().screenSize());
}
}  // namespace

// The rect is a fraction of the target: {0.5, 0, 0.5, 1} on an 800 by 600 target gives a size of
// 400 by 600 and an origin of (400, 0).
glm::vec2 Camera::pixelSize() const { return TargetSize(*this) * glm::vec2(rect.z, rect.w); }

glm::vec2 Camera::pixelOrigin() const { return TargetSize(*this) * glm::vec2(rect.x, rect.y); }

float Camera::aspect() const {
  const glm::vec2 s = pixelSize();
  // A target of zero height gives 1, which avoids a division by zero.
  return s.y > 0.f ? s.x / s.y : 1.f;
}

glm::mat4 Camera::projectionMatrix() const {
  const float a = aspect();
  // orthographicSize is half the visible height: 5 with an aspect of 2 shows 20 by 10 world units.
  if (orthographic)
    return glm::ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize, orthographicSize, nearClipPlane,
                      farClipPlane);
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

// Camera space is OpenGL's: the camera looks down -Z, so the left-handed world (+Z forward) is
// mirrored in Z here, and scale is ignored.
glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation());
  // The flip comes after the inverse: a point 4 units ahead has z 4 in the camera's own frame and
  // -4 here, the sign that glm's projections expect.
  return glm::scale(glm::mat4(1.f), glm::vec3(1.f, 1.f, -1.f)) * glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
  const glm::vec4 clip = projectionMatrix() * view;
  // In perspective w is the distance ahead, so it is zero in the camera's own plane. Behind the
  // camera it is negative, which mirrors x and y; callers must check that the returned z is
  // positive.
  const float w = clip.w != 0.f ? clip.w : 1e-6f;
  return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec3 v = WorldToViewportPoint(world);
  const glm::vec2 p = pixelOrigin() + glm::vec2(v) * pixelSize();
  return {p, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
  const glm::vec2 ndc = glm::vec2(viewport) * 2.f - 1.f;
  glm::vec2 half{orthographicSize * aspect(), orthographicSize};
  if (!orthographic) {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // The visible half height grows with distance: 60 degrees at z 10 gives tan(30) * 10, about
    // 5.77 units. In orthographic mode the distance has no effect on it.
    half = glm::vec2(tanHalf * aspect(), tanHalf) * viewport.z;
  }
  const glm::vec3 local(ndc * half, viewport.z);  // camera space, +Z forward
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const glm::vec2 size = pixelSize();
  // The lower bound keeps an empty viewport from dividing by zero.
  const glm::vec2 vp = (glm::vec2(screen) - pixelOrigin()) / glm::max(size, glm::vec2(1e-6f));
  return ViewportToWorldPoint({vp, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  const glm::vec3 nearPoint = ViewportToWorldPoint({viewport, nearClipPlane});
  if (orthographic) return {nearPoint, transform().forward()};
  // Perspective rays fan out from the camera position, so nearClipPlane must not be zero or there
  // is no direction to normalise.
  return {nearPoint, glm::normalize(nearPoint - transform().position())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec2 size = pixelSize();
  return ViewportPointToRay((screen - pixelOrigin()) / glm::max(size, glm::vec2(1e-6f)));
}

void Camera::Describe(ClassBuilder<Camera>& c) {
  // These strings are the keys that FindField matches, so renaming one breaks lookups under the
  // old name.
  c.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace eng
