#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowMap.h"

namespace eng {

class Camera;
class Engine;
class GlShader;
class Light;
class Mesh;
class MeshRenderer;
class RenderTexture;
class SdlWindow;
class SpriteRenderer2D;

// Draws the world and then the UI into the window each frame (OpenGL 3.3 core). Installed only
// when there is a window; GL starts on the first frame after the runner hands the window over.
// The UI system records into this system's painter during its OnRender; the recorded UI is drawn
// over the cameras' pictures here.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;
  const char* name() const override { return "render"; }

  // nullptr: the window is about to close; GPU objects are freed while its context still exists.
  void SetWindow(SdlWindow* window);
  void OnRender() override;
  void OnSceneLoaded() override;

  const RenderSettings& settings() const { return settings_; }
  GlUiPainter& painter() { return painter_; }
  // Writes the last rendered frame (the default framebuffer) as a PNG; false with a log line on failure.
  bool SaveScreenshot(const std::filesystem::path& file);
  // Draw calls of the last frame: meshes (shadow pass included), sprites and UI batches.
  int drawCalls() const { return drawCalls_; }
  // Whether the last frame drew a shadow map.
  bool shadowsDrawn() const { return shadowsDrawn_; }
  // Blocks until the GPU has finished the frame (for timing).
  void WaitForGpu();
  // Drawing a module adds to every camera (particles); kept for the system's life.
  RenderPass& AddPass(std::unique_ptr<RenderPass> pass);

 private:
  bool EnsureGpu();
  void ReleaseGpu();
  struct Sun {
    const Light* light = nullptr;
    glm::vec3 direction{0.3f, -1.f, 0.4f};
    glm::vec3 color{0.f};
  };
  // What this frame draws, found in one walk over the active objects.
  struct Drawable {
    const MeshRenderer* renderer;
    std::shared_ptr<Mesh> mesh;
    glm::mat4 model;
  };
  struct FrameScene {
    std::vector<Camera*> cameras;  // enabled, in drawing order
    Sun sun;
    std::vector<Drawable> meshes;  // visible, with a mesh that has triangles
    std::vector<SpriteRenderer2D*> sprites;
  };
  void Gather(FrameScene& scene) const;
  void RenderShadows(const FrameScene& scene);
  void RenderCamera(const Camera& camera, glm::ivec2 screen, const FrameScene& scene);
  void DrawMeshes(const GlShader& shader, const std::vector<Drawable>& meshes, const Camera* camera, bool shadowPass);
  void DrawSprites(const Camera& camera, const std::vector<SpriteRenderer2D*>& all);
  void BindTarget(RenderTexture& target);
  void ConnectPainter();

  Engine& engine_;
  SdlWindow* window_ = nullptr;
  RenderSettings settings_;
  GlUiPainter painter_;
  GpuMeshCache meshes_;
  ShadowMap shadow_;
  std::unique_ptr<GlShader> lit_;
  std::unique_ptr<GlShader> depth_;
  std::unique_ptr<GlShader> sprite_;
  std::vector<std::unique_ptr<RenderPass>> passes_;
  unsigned spriteVao_ = 0, spriteVbo_ = 0;
  FrameScene frame_;  // kept between frames so its vectors keep their capacity
  glm::mat4 shadowMatrix_{1.f};
  float shadowNormalOffset_ = 0.f;
  bool shadowsDrawn_ = false;
  int drawCalls_ = 0;
  bool gpuFailed_ = false;
};

}  // namespace eng
