#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>

#include "engine/app/EngineSystem.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/RenderSettings.h"

namespace eng {

class Camera;
class Engine;
class GlShader;
class RenderTexture;
class SdlWindow;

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

 private:
  bool EnsureGpu();
  void ReleaseGpu();
  void RenderCamera(const Camera& camera, glm::ivec2 screen);
  void BindTarget(RenderTexture& target);
  void ConnectPainter();

  Engine& engine_;
  SdlWindow* window_ = nullptr;
  RenderSettings settings_;
  GlUiPainter painter_;
  GpuMeshCache meshes_;
  std::unique_ptr<GlShader> lit_;
  bool gpuFailed_ = false;
};

}  // namespace eng
