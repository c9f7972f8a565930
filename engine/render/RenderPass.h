#pragma once

#include <glm/glm.hpp>

namespace eng {

class Camera;

// Extra drawing a module adds to every camera's picture, after the opaque meshes and before the
// world sprites: blending is on (source alpha), depth testing on, face culling off. A pass makes
// its GPU objects on its first Draw and frees them in ReleaseGpu, while the context still exists.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  // Returns the draw calls it made.
  virtual int Draw(const Camera& camera, const glm::mat4& viewProjection) = 0;
  virtual void ReleaseGpu() = 0;
};

}  // namespace eng
