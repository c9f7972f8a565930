/*
 * Turns the emitters' live particles into instanced draw calls. Draw gathers the emitters that
 * have particles and pass the camera's mask, builds the GPU objects if they do not exist yet,
 * sorts the list and hands each entry to DrawEmitter. DrawEmitter relies on the shader, vertex
 * array and instance buffer that Draw has already bound. ReleaseGpu drops the GPU objects, and a
 * later Draw with something to show builds them again.
 */
#include "engine/fx/GlParticlePass.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystems.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShader.h"

namespace eng {

namespace {

// Corners run from -1 to 1 and are scaled by half the size, so the size is the full edge length:
// size 0.5 puts the right edge 0.25 from the centre.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vec3 p = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCentreSize.w);
  gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// The looks are drawn from the quad's corner coordinates (-1..1), so no texture is needed.
const char* kFragment = R"(#version 330 core
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform int uLook;
out vec4 fragColor;
float Coverage(vec2 p) {
  float r = length(p);
  if (uLook == 1) {
    float a = atan(p.y, p.x);
    float edge = 0.32 + 0.68 * pow(abs(cos(2.0 * a)), 3.0);
    return 1.0 - smoothstep(edge - 0.2, edge, r);
  }
  if (uLook == 2) return 1.0 - smoothstep(0.0, 0.14, abs(r - 0.82));
  if (uLook == 3) return step(max(abs(p.x), abs(p.y)), 0.8);
  float s = clamp(1.0 - r, 0.0, 1.0);
  return s * s * (3.0 - 2.0 * s);
}
void main() {
  float a = vColor.a * Coverage(vCorner);
  if (a < 0.004) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

// The range check comes first because shifting by a negative count or by 32 and more is undefined.
// Mask 5 (binary 101) lets layers 0 and 2 through, not 1.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

}  // namespace

GlParticlePass::GlParticlePass(const ParticleSystems& emitters) : emitters_(emitters) {}

// Defined here, where GlShader is a complete type, since unique_ptr needs that to delete it. The
// buffers are freed by ReleaseGpu.
GlParticlePass::~GlParticlePass() = default;

bool GlParticlePass::EnsureGpu() {
  // A non-null shader_ stands for "everything is built"; failed_ keeps a broken shader from being
  // compiled and logged again every frame.
  if (shader_) return true;
  if (failed_) return false;
  auto shader = std::make_unique<GlShader>();
  std::string error;
  if (!shader->Build(kVertex, kFragment, error)) {
    spdlog::error("renderer: particle shader: {}", error);
    failed_ = true;
    return false;
  }
  shader_ = std::move(shader);
  // Strip order: the first three corners make one triangle, the last three the other.
  const float corners[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer call records whichever GL_ARRAY_BUFFER is bound at that moment, so each buffer
  // must be bound before its attributes are described.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (unsigned attribute = 1; attribute <= 2; ++attribute) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>((attribute - 1) * sizeof(glm::vec4)));
    // Advances once per instance, while attribute 0 still steps through the four corners for each
    // one.
    glVertexAttribDivisor(attribute, 1);
  }
  glBindVertexArray(0);
  return true;
}

void GlParticlePass::ReleaseGpu() {
  shader_.reset();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  // Zeroed names make a second release harmless.
  vao_ = quadVbo_ = instanceVbo_ = 0;
}

int GlParticlePass::Draw(const Camera& camera, const glm::mat4& viewProjection) {
  visible_.clear();
  for (const ParticleSystem* e : emitters_.emitters())
    if (e->particleCount() > 0 && InMask(camera.cullingMask, e->gameObject().layer())) visible_.push_back(e);
  // Nothing visible means no GPU objects are built and no GL state is touched.
  if (visible_.empty() || !EnsureGpu()) return 0;
  const glm::vec3 eye = camera.transform().position();
  auto distance = [&](const ParticleSystem* e) { return glm::length(e->transform().position() - eye); };
  // Covering emitters (smoke) far to near, then glowing ones over them: adding light needs no order.
  std::stable_sort(visible_.begin(), visible_.end(), [&](const ParticleSystem* a, const ParticleSystem* b) {
    // When the kinds differ, a goes first exactly if b is the glowing one.
    if (a->additive != b->additive) return b->additive;
    return distance(a) > distance(b);
  });
  // Without this, a near quad's transparent parts would hide the particles drawn after it.
  glDepthMask(GL_FALSE);
  shader_->Use();
  shader_->Set("uViewProjection", viewProjection);
  shader_->Set("uRight", camera.transform().right());
  shader_->Set("uUp", camera.transform().up());
  glBindVertexArray(vao_);
  // The vertex array does not carry this binding, and DrawEmitter uploads through it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (const ParticleSystem* e : visible_) DrawEmitter(*e);
  glBindVertexArray(0);
  // The last emitter may have left additive blending on.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  return static_cast<int>(visible_.size());
}

void GlParticlePass::DrawEmitter(const ParticleSystem& emitter) {
  instances_.clear();
  emitter.AppendInstances(instances_);
  // A fresh store each time lets the driver keep the previous emitter's data in flight.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(ParticleInstance)),
               instances_.data(), GL_STREAM_DRAW);
  shader_->Set("uLook", static_cast<int>(emitter.look));
  // GL_ONE keeps the background and adds to it; the other factor dims it by the particle's alpha.
  glBlendFunc(GL_SRC_ALPHA, emitter.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
}

}  // namespace eng
