/*
 * Fits an orthographic light box around the shadow casters and owns the depth texture and
 * framebuffer that the shadow pass draws into. The static functions are plain maths and need no
 * GL: WorldBounds turns mesh bounds into world boxes, Clip trims them, and LightViewProjection
 * fits a matrix around the boxes it is given. Begin creates the GL objects on first use, then
 * binds and clears them on each call, so it has to run before the casters are drawn.
 */
#include "engine/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

glm::mat4 ShadowMap::LightViewProjection(glm::vec3 direction, const std::vector<Bounds>& casters, float depthMargin) {
  // The direction may have any length except zero, since normalising divides by it.
  const glm::vec3 dir = glm::normalize(direction);
  // Any up that is not along the light will do.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f, 1.f, 0.f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0.f), dir, up);
  // The box starts inside out, so the first corner replaces both ends.
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const Bounds& b : casters)
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of the corner number pick the signs: corner 5 (binary 101) gives (1, -1,
      // 1).
      const glm::vec3 e((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const glm::vec3 p = glm::vec3(view * glm::vec4(b.center + e * b.extents, 1.f));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  // With no casters the box would stay inside out. Collapsed to the origin it gives a valid
  // matrix, 0.001 wide and, with a margin of 1, from -1 to 1 in depth.
  if (casters.empty()) lo = hi = glm::vec3(0.f);
  // The view looks down -z: the nearest point to the light has the largest z.
  const glm::mat4 projection = glm::ortho(lo.x, std::max(hi.x, lo.x + 1e-3f), lo.y, std::max(hi.y, lo.y + 1e-3f),
                                          -hi.z - depthMargin, -lo.z + depthMargin);
  return projection * view;
}

Bounds ShadowMap::WorldBounds(const Bounds& local, const glm::mat4& model) {
  const glm::mat3 m(model);
  glm::vec3 extents(0.f);
  // Summing absolute columns gives the same box as transforming all eight corners. Unit extents
  // turned 45 degrees about y reach 0.707 + 0.707 = 1.414 along x.
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(m[axis]) * local.extents[axis];
  return {glm::vec3(model * glm::vec4(local.center, 1.f)), extents};
}

bool ShadowMap::Clip(Bounds& box, glm::vec3 focus, float distance) {
  const glm::vec3 lo = glm::max(box.min(), focus - distance), hi = glm::min(box.max(), focus + distance);
  // The test is strict, so a box that only touches the cube is kept with zero thickness. On false
  // the box is left unchanged.
  if (glm::any(glm::greaterThan(lo, hi))) return false;
  box = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  return true;
}

bool ShadowMap::Begin() {
  // Release does not reset this flag, so a failed setup is neither retried nor logged again each
  // frame.
  if (failed_) return false;
  if (!framebuffer_) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Hardware comparison with linear filtering: each tap is already a 2x2 percentage-closer sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      spdlog::error("renderer: the shadow map framebuffer is incomplete; drawing without shadows");
      Release();
      failed_ = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask and the scissor box, so state left by an earlier pass could
  // otherwise keep old depths in the map.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  return true;
}

void ShadowMap::Release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
  framebuffer_ = depth_ = 0;
}

}  // namespace eng
