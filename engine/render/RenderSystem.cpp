#include "engine/render/RenderSystem.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlShader.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Lambert sun plus ambient and a little sky/ground tint, then distance fog.
const char* kLitFragment = R"(#version 330 core
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uLightDir), 0.0);
  float sky = 0.5 + 0.5 * n.y;
  vec3 base = uColor.rgb * vColor.rgb;
  vec3 lit = base * (uAmbient * (0.6 + 0.4 * sky) + uLightColor * sun);
  float d = length(vWorld - uCameraPos);
  float fog = 0.0;
  if (uFogMode == 1) fog = clamp((d - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
  if (uFogMode == 2) fog = clamp(1.0 - exp(-(uFogParams.x * d) * (uFogParams.x * d)), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), uColor.a * vColor.a);
}
)";

bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { ConnectPainter(); }

RenderSystem::~RenderSystem() = default;

void RenderSystem::ConnectPainter() {
  if (auto* ui = engine_.GetSystem<UiSystem>()) ui->SetPainter(&painter_);
}

void RenderSystem::SetWindow(SdlWindow* window) {
  if (!window && window_) ReleaseGpu();
  window_ = window;
}

void RenderSystem::OnSceneLoaded() {
  ConnectPainter();
  settings_ = RenderSettings();
  const auto& scene = engine_.scenes().GetActiveScene();
  try {
    const auto file = engine_.scenes().SceneFile(scene.name);
    if (std::filesystem::exists(file)) {
      const nlohmann::json doc = Resources::ReadJson(file);
      if (doc.contains("settings")) settings_ = RenderSettings::FromJson(doc["settings"]);
    }
  } catch (const std::exception& e) {
    spdlog::error("render settings of scene {}: {}", scene.name, e.what());
  }
}

bool RenderSystem::EnsureGpu() {
  if (lit_) return true;
  if (gpuFailed_) return false;
  lit_ = std::make_unique<GlShader>();
  std::string error;
  if (!lit_->Build(kLitVertex, kLitFragment, error)) {
    spdlog::error("renderer: {}", error);
    lit_.reset();
    gpuFailed_ = true;
    return false;
  }
  spdlog::info("renderer: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

void RenderSystem::ReleaseGpu() {
  meshes_.Clear();
  painter_.ReleaseGpu();
  lit_.reset();
  for (auto* cam : engine_.world().FindObjectsOfType<Camera>())
    if (auto& t = cam->targetTexture; t && t->framebuffer) {
      glDeleteFramebuffers(1, &t->framebuffer);
      glDeleteTextures(1, &t->colorTexture);
      glDeleteRenderbuffers(1, &t->depthBuffer);
      t->framebuffer = t->colorTexture = t->depthBuffer = 0;
    }
}

void RenderSystem::BindTarget(RenderTexture& t) {
  if (!t.framebuffer) {
    glGenTextures(1, &t.colorTexture);
    glBindTexture(GL_TEXTURE_2D, t.colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      spdlog::error("renderer: render texture {}x{} is incomplete", t.width, t.height);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
}

void RenderSystem::OnRender() {
  if (!window_ || !EnsureGpu()) {
    painter_.Discard();
    return;
  }
  const glm::ivec2 screen = window_->Size();
  if (engine_.input().screenSize() != screen) engine_.input().SetScreenSize(screen.x, screen.y);
  std::vector<Camera*> cameras;
  for (Camera* c : engine_.world().FindObjectsOfType<Camera>())
    if (c->enabled()) cameras.push_back(c);
  // Texture cameras first, so the screen's UI can show this frame's picture; then by depth.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : cameras) RenderCamera(*c, screen);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  painter_.Flush(screen);
  meshes_.Sweep();
}

void RenderSystem::RenderCamera(const Camera& camera, glm::ivec2 screen) {
  if (camera.targetTexture)
    BindTarget(*camera.targetTexture);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::vec2 base =
      camera.targetTexture ? glm::vec2(camera.targetTexture->width, camera.targetTexture->height) : glm::vec2(screen);
  const glm::ivec2 origin(base * glm::vec2(camera.rect.x, camera.rect.y));
  const glm::ivec2 size(base * glm::vec2(camera.rect.z, camera.rect.w));
  if (size.x <= 0 || size.y <= 0) return;
  glViewport(origin.x, origin.y, size.x, size.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, size.x, size.y);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case Camera::ClearFlags::Skybox: {
      // No sky box art: the fog colour when there is fog, else the camera's background.
      const glm::vec3 sky = settings_.fog ? settings_.fogColor : glm::vec3(camera.backgroundColor);
      glClearColor(sky.r, sky.g, sky.b, 1.f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case Camera::ClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                   camera.backgroundColor.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case Camera::ClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from the front
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  glm::vec3 lightDir(0.3f, -1.f, 0.4f), lightColor(0.f);
  for (Light* l : engine_.world().FindObjectsOfType<Light>())
    if (l->enabled()) {
      lightDir = l->transform().forward();
      lightColor = l->color * l->intensity;
      break;
    }
  lit_->Use();
  // Projection for this viewport's own aspect, even when the input screen size lags behind.
  lit_->Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
  lit_->Set("uLightDir", glm::normalize(lightDir));
  lit_->Set("uLightColor", lightColor);
  lit_->Set("uAmbient", settings_.ambientLight);
  lit_->Set("uCameraPos", camera.transform().position());
  lit_->Set("uFogMode", settings_.fog ? (settings_.fogMode == RenderSettings::FogMode::Linear ? 1 : 2) : 0);
  lit_->Set("uFogColor", settings_.fogColor);
  lit_->Set("uFogParams", glm::vec3(settings_.fogDensity, settings_.fogStartDistance, settings_.fogEndDistance));
  for (MeshRenderer* r : engine_.world().FindObjectsOfType<MeshRenderer>()) {
    if (!r->isVisible() || !InMask(camera.cullingMask, r->gameObject().layer())) continue;
    auto* filter = r->gameObject().GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->triangles().empty()) continue;
    const GpuMeshCache::Entry& gpu = meshes_.Get(filter->sharedMesh());
    const glm::mat4 model = r->transform().localToWorldMatrix();
    lit_->Set("uModel", model);
    lit_->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    lit_->Set("uColor", r->color);
    // Mirrored objects (one negative scale) turn their winding inside out.
    glFrontFace(glm::determinant(glm::mat3(model)) < 0.f ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!window_ || !lit_) {
    spdlog::error("screenshot: nothing was rendered");
    return false;
  }
  const glm::ivec2 size = window_->Size();
  std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one; PNG's is the top.
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  for (int y = 0; y < size.y; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size.y - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
    spdlog::error("screenshot: cannot write {}", file.string());
    return false;
  }
  spdlog::info("screenshot: {} ({}x{})", file.string(), size.x, size.y);
  return true;
}

}  // namespace eng
