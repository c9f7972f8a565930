#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

// The sun's depth picture: one square depth texture rendered from the directional light and
// sampled with percentage-closer filtering by the lit shader. The light's box is fitted to the
// shadow casters (only the part near the viewing camera), so its texels are spent where they show.
class ShadowMap {
 public:
  static constexpr int kSize = 2048;

  ShadowMap() = default;
  ~ShadowMap() { Release(); }
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // World to the light's clip space for a sun shining along `direction` whose box holds every
  // `casters` box (world space); a slab of `depthMargin` before and after keeps nearby receivers inside.
  static glm::mat4 LightViewProjection(glm::vec3 direction, const std::vector<Bounds>& casters,
                                       float depthMargin = 1.f);
  // World box of a mesh's own bounds under a model matrix.
  static Bounds WorldBounds(const Bounds& local, const glm::mat4& model);
  // `box` limited to the cube of half-size `distance` around `focus`; false when nothing is left.
  static bool Clip(Bounds& box, glm::vec3 focus, float distance);

  // Binds the depth target and clears it (GL context current); false when it cannot be made.
  bool Begin();
  unsigned depthTexture() const { return depth_; }
  void Release();

 private:
  unsigned framebuffer_ = 0;
  unsigned depth_ = 0;
  bool failed_ = false;
};

}  // namespace eng
