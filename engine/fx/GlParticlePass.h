#pragma once

#include <memory>
#include <vector>

#include "engine/fx/ParticleInstance.h"
#include "engine/render/RenderPass.h"

namespace eng {

class GlShader;
class ParticleSystem;
class ParticleSystems;

// Draws every registered emitter seen by the camera as camera-facing quads, one instanced call
// per emitter, covering ones far to near and glowing ones last; depth-tested without writing depth.
class GlParticlePass : public RenderPass {
 public:
  explicit GlParticlePass(const ParticleSystems& emitters);
  ~GlParticlePass() override;

  int Draw(const Camera& camera, const glm::mat4& viewProjection) override;
  void ReleaseGpu() override;

 private:
  bool EnsureGpu();
  void DrawEmitter(const ParticleSystem& emitter);

  const ParticleSystems& emitters_;
  std::unique_ptr<GlShader> shader_;
  bool failed_ = false;
  unsigned vao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  std::vector<const ParticleSystem*> visible_;  // kept between frames for their capacity
  std::vector<ParticleInstance> instances_;
};

}  // namespace eng
