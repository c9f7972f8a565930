/*
 * Draws a frame with OpenGL: a shadow depth picture from the sun, then each camera's meshes, added
 * passes and world sprites, and last the UI painter's batches on top. OnRender drives this; Gather
 * first collects the frame's cameras, sun, meshes and sprites into frame_, which the later steps
 * only read. RenderShadows must come before the cameras, because it leaves the shadow matrix,
 * normal offset and shadowsDrawn_ flag that they use. GPU objects are made on first use and freed
 * by ReleaseGpu, which SetWindow calls when the window goes away, so the GL context must still be
 * current then.
 */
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
#include "engine/render/GlTexture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRenderer2D.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {

// Vertex stage for lit meshes. It passes on the world position for the fog distance and a shadow
// map position for the sun test. The attribute locations 0, 1 and 2 have to match the layout of
// the vertex arrays that DrawMeshes binds.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vShadow;
void main() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  // Looked up a little off the surface, so a face does not shadow itself.
  vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
  gl_Position = uViewProjection * world;
}
)";

// Lambert sun (shadowed through a 3x3 percentage-closer filter) plus ambient and a little
// sky/ground tint, then distance fog.
const char* kLitFragment = R"(#version 330 core
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform int uReceiveShadows;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
out vec4 fragColor;
float SunVisibility() {
  if (uReceiveShadows == 0) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  p.z = clamp(p.z - 0.0005, 0.0, 1.0);
  float visible = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) visible += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
  return visible / 9.0;
}
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, -uLightDir), 0.0);
  if (sun > 0.0) sun *= SunVisibility();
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

// Used with the sun's view projection in place of a camera's, so it needs positions only.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPos, 1.0); }
)";

// Writes no colour; the depth that rasterising stores is the whole result.
const char* kDepthFragment = R"(#version 330 core
precision mediump float;
void main() {}
)";

// 2D sprites in the world: unlit, tinted, drawn after the meshes.
const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPos, 1.0);
}
)";

const char* kSpriteFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
uniform vec4 uColor;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = uTextured == 1 ? uColor * texture(uTexture, vUv) : uColor; }
)";

// The shadow map has a texture unit to itself, so binding sprite textures on unit 0 does not
// replace it.
constexpr int kShadowUnit = 1;

// Clip space (-1..1) to texture space (0..1).
const glm::mat4 kClipToTexture(0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.f, 0.5f, 0.5f, 0.5f, 1.f);

// Returns nullptr after logging the build error; what only names the shader in that log line.
std::unique_ptr<GlShader> BuildShader(const char* what, const char* vertex, const char* fragment) {
  auto shader = std::make_unique<GlShader>();
  std::string error;
  if (shader->Build(vertex, fragment, error)) return shader;
  spdlog::error("renderer: {} shader: {}", what, error);
  return nullptr;
}

// Bit n of the mask stands for layer n: mask 5 (binary 101) shows layers 0 and 2 but not 1. A
// layer outside 0 to 31 is in no mask, and the range test comes first because shifting by such an
// amount would be undefined.
bool InMask(int mask, int layer) { return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u); }

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(engine) { ConnectPainter(); }

RenderSystem::~RenderSystem() = default;

// Hands the painter to the UI system if there is one. It runs in the constructor and again after a
// scene load, so a UiSystem added after this system is still connected.
void RenderSystem::ConnectPainter() {
  if (auto* ui = engine_.GetSystem<UiSystem>()) ui->SetPainter(&painter_);
}

void RenderSystem::SetWindow(SdlWindow* window) {
  // Runs before window_ is replaced, and only when there was a window to begin with.
  if (!window && window_) ReleaseGpu();
  window_ = window;
}

void RenderSystem::OnSceneLoaded() {
  ConnectPainter();
  // Back to the defaults first, so a scene without a settings block does not inherit the look of
  // the previous one.
  settings_ = RenderSettings();
  const auto& scene = engine_.scenes().GetActiveScene();
  try {
    const auto file = engine_.scenes().SceneFile(scene.name);
    if (std::filesystem::exists(file)) {
      const nlohmann::json doc = Resources::ReadJson(file);
      // FromJson throws before the assignment happens, so a bad block leaves the defaults in place
      // and the scene still renders.
      if (doc.contains("settings")) settings_ = RenderSettings::FromJson(doc["settings"]);
    }
  } catch (const std::exception& e) {
    spdlog::error("render settings of scene {}: {}", scene.name, e.what());
  }
}

// Makes the shaders and the sprite buffer on the first frame that needs them. lit_ doubles as the
// "ready" mark, which WaitForGpu and SaveScreenshot also test.
bool RenderSystem::EnsureGpu() {
  if (lit_) return true;
  if (gpuFailed_) return false;
  lit_ = BuildShader("lit", kLitVertex, kLitFragment);
  depth_ = BuildShader("shadow depth", kDepthVertex, kDepthFragment);
  sprite_ = BuildShader("sprite", kSpriteVertex, kSpriteFragment);
  // All three shaders or none: a leftover lit_ would make the next call report success. gpuFailed_
  // stops the build from being tried, and its error logged, again in each frame.
  if (!lit_ || !depth_ || !sprite_) {
    lit_.reset();
    depth_.reset();
    sprite_.reset();
    gpuFailed_ = true;
    return false;
  }
  glGenVertexArrays(1, &spriteVao_);
  glGenBuffers(1, &spriteVbo_);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  glEnableVertexAttribArray(0);
  // A sprite vertex is five floats, three for position and two for texture coordinates. The stride
  // is therefore 20 bytes and the coordinates start at byte 12. DrawSprites fills its quad in this
  // order.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  spdlog::info("renderer: {} / {}", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
  return true;
}

// The system takes ownership. The returned reference stays valid when more passes are added,
// because passes_ holds pointers and growing it does not move the passes themselves. Passes draw
// in the order they were added.
RenderPass& RenderSystem::AddPass(std::unique_ptr<RenderPass> pass) {
  passes_.push_back(std::move(pass));
  return *passes_.back();
}

// Frees what this system made and also the GL objects that hang on scene components, which are
// found by searching the world. Clearing the handles and shaders lets a later frame build them
// afresh through EnsureGpu and BindTarget.
void RenderSystem::ReleaseGpu() {
  for (auto& pass : passes_) pass->ReleaseGpu();
  meshes_.Clear();
  painter_.ReleaseGpu();
  shadow_.Release();
  lit_.reset();
  depth_.reset();
  sprite_.reset();
  if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
  if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
  spriteVao_ = spriteVbo_ = 0;
  for (auto* sr : engine_.world().FindObjectsOfType<SpriteRenderer2D>())
    if (sr->sprite && sr->sprite->texture()) GlTexture::Release(*sr->sprite->texture());
  for (auto* cam : engine_.world().FindObjectsOfType<Camera>())
    if (auto& t = cam->targetTexture; t && t->framebuffer) {
      glDeleteFramebuffers(1, &t->framebuffer);
      glDeleteTextures(1, &t->colorTexture);
      glDeleteRenderbuffers(1, &t->depthBuffer);
      // Zero tells BindTarget to create the objects again. It also makes a second camera with the
      // same target skip the deletion.
      t->framebuffer = t->colorTexture = t->depthBuffer = 0;
    }
}

// Blocks until the GL has finished the commands issued so far. Without shaders nothing has been
// drawn, and it returns at once.
void RenderSystem::WaitForGpu() {
  if (lit_) glFinish();
}

// Binds a render texture for drawing and creates its colour texture, depth buffer and framebuffer
// on first use. Their size is taken from the texture's width and height at that moment.
void RenderSystem::BindTarget(RenderTexture& t) {
  if (!t.framebuffer) {
    glGenTextures(1, &t.colorTexture);
    glBindTexture(GL_TEXTURE_2D, t.colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter expects them, so without this
    // line sampling it would not work.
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
  // Both values are reset before the early return, so a frame that draws nothing does not report
  // the previous frame's calls or shadows.
  drawCalls_ = 0;
  shadowsDrawn_ = false;
  if (!window_ || !EnsureGpu()) {
    // What the UI queued for this frame is dropped, since no Flush will come to draw it.
    painter_.Discard();
    return;
  }
  const glm::ivec2 screen = window_->Size();
  // The input system is kept at the window's current size, so a resize reaches it before the
  // cameras are drawn.
  if (engine_.input().screenSize() != screen) engine_.input().SetScreenSize(screen.x, screen.y);
  Gather(frame_);
  RenderShadows(frame_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  // glClear obeys the scissor box, so the test must be off for the whole window to be cleared.
  // Areas that no camera's rect covers then stay black.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : frame_.cameras) RenderCamera(*c, screen, frame_);
  // The last camera may have left a render texture bound; the UI belongs on the window.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  drawCalls_ += static_cast<int>(painter_.batches().size());
  painter_.Flush(screen);
  meshes_.Sweep();
}

// Rebuilds the frame's lists from the active objects in one walk over the world. The lists hold
// raw component pointers, so they are good only while those components exist and are refilled for
// each frame.
void RenderSystem::Gather(FrameScene& scene) const {
  scene.cameras.clear();
  scene.sun = Sun();
  scene.meshes.clear();
  scene.sprites.clear();
  for (const auto& go : engine_.world().objects()) {
    if (!go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (auto* r = dynamic_cast<MeshRenderer*>(c.get())) {
        const auto* filter = r->enabled() ? go->GetComponent<MeshFilter>() : nullptr;
        // A mesh without triangles is left out here, so it takes no part in the shadow fit either.
        if (filter && filter->sharedMesh() && !filter->sharedMesh()->triangles().empty())
          scene.meshes.push_back({r, filter->sharedMesh(), r->transform().localToWorldMatrix()});
      } else if (auto* s = dynamic_cast<SpriteRenderer2D*>(c.get())) {
        if (s->enabled()) scene.sprites.push_back(s);
      } else if (auto* cam = dynamic_cast<Camera*>(c.get())) {
        if (cam->enabled()) scene.cameras.push_back(cam);
      } else if (auto* l = dynamic_cast<Light*>(c.get()); l && l->enabled() && !scene.sun.light) {
        // The first enabled light found becomes the sun, and later ones are passed over because
        // sun.light is then set. Intensity is multiplied into the colour here, so the shader needs
        // no separate value for it.
        scene.sun.light = l;
        scene.sun.direction = glm::normalize(l->transform().forward());
        scene.sun.color = l->color * l->intensity;
      }
    }
  }
  // Texture cameras first, so the screen's UI can show this frame's picture; then by depth.
  std::stable_sort(scene.cameras.begin(), scene.cameras.end(), [](const Camera* a, const Camera* b) {
    // A texture camera with depth 5 therefore goes before screen cameras with depths 0 and 1. The
    // sort is stable, so cameras of equal depth keep the order in which they were gathered.
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
}

// One depth picture per frame from the sun, fitted to the casters near the camera the player
// looks through (the main camera, else the first one drawn to the screen).
void RenderSystem::RenderShadows(const FrameScene& scene) {
  // On this and the other early return shadowsDrawn_ stays false, and DrawMeshes then tells the
  // shader to skip the shadow lookup.
  if (!scene.sun.light || !scene.sun.light->shadows) return;
  const Camera* view = Camera::main(engine_.world());
  for (auto it = scene.cameras.begin(); !view && it != scene.cameras.end(); ++it)
    if (!(*it)->targetTexture) view = *it;
  std::vector<Bounds> casters;
  for (const Drawable& d : scene.meshes) {
    if (!d.renderer->castShadows) continue;
    Bounds box = ShadowMap::WorldBounds(d.mesh->bounds(), d.model);
    // Casters that Clip rejects do not stretch the light's box, which keeps its texels small. With
    // no view camera there is nothing to measure from, and all casters count.
    if (view && !ShadowMap::Clip(box, view->transform().position(), settings_.shadowDistance)) continue;
    casters.push_back(box);
  }
  // Begin comes second, so the shadow target is not touched when nothing casts.
  if (casters.empty() || !shadow_.Begin()) return;
  const glm::mat4 lightViewProjection = ShadowMap::LightViewProjection(scene.sun.direction, casters, 1.f);
  // Takes a world position straight to shadow map coordinates, where the fragment shader treats 0
  // to 1 in x and y as inside the picture.
  shadowMatrix_ = kClipToTexture * lightViewProjection;
  // One and a half texels of the light's box, in world units.
  const float unitsPerClip =
      1.f / glm::length(glm::vec3(lightViewProjection[0][0], lightViewProjection[1][0], lightViewProjection[2][0]));
  // The length above is clip units per world unit, and clip space is 2 units wide. For a box 40
  // units wide it is 0.05, giving 20 units per clip unit and an offset of 1.5 * 40 / kSize.
  shadowNormalOffset_ = 1.5f * 2.f * unitsPerClip / static_cast<float>(ShadowMap::kSize);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // planes and open meshes cast from both sides
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so lit surfaces do not shadow themselves
  // through rounding. It is switched off again below, or it would shift the cameras' depths too.
  glPolygonOffset(1.5f, 2.f);
  depth_->Use();
  depth_->Set("uViewProjection", lightViewProjection);
  // This draws all gathered meshes that cast shadows, including those left out of the fit; the
  // casters list only decides the size of the light's box.
  DrawMeshes(*depth_, scene.meshes, nullptr, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowsDrawn_ = true;
}

// Serves both the depth pass and the camera pass. Camera may be null only when shadowPass is true,
// as the layer test reads its culling mask. The callers make the shader current and set its
// per-frame uniforms first; this method sets the per-object ones.
void RenderSystem::DrawMeshes(const GlShader& shader, const std::vector<Drawable>& meshes, const Camera* camera,
                              bool shadowPass) {
  for (const Drawable& d : meshes) {
    // The shadow pass asks only about castShadows, so an object hidden from a camera by its layer
    // can still cast a shadow in that camera's picture.
    if (shadowPass ? !d.renderer->castShadows : !InMask(camera->cullingMask, d.renderer->gameObject().layer()))
      continue;
    const GpuMeshCache::Entry& gpu = meshes_.Get(d.mesh);
    shader.Set("uModel", d.model);
    if (!shadowPass) {
      // The inverse transpose keeps normals perpendicular to the surface under uneven scale: with
      // scale (2, 1, 1) a normal's x is halved, not doubled. The shader normalises the result
      // afterwards.
      shader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(d.model))));
      shader.Set("uColor", d.renderer->color);
      shader.Set("uReceiveShadows", shadowsDrawn_ && d.renderer->receiveShadows ? 1 : 0);
      // Mirrored objects (one negative scale) turn their winding inside out.
      glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.f ? GL_CCW : GL_CW);
    }
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

// Draws one camera's picture into its render texture or the window. The order is clear, lit
// meshes, added passes, sprites, and it sets the GL state it relies on itself because earlier
// drawing may have changed it.
void RenderSystem::RenderCamera(const Camera& camera, glm::ivec2 screen, const FrameScene& scene) {
  if (camera.targetTexture)
    BindTarget(*camera.targetTexture);
  else
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const glm::vec2 base =
      camera.targetTexture ? glm::vec2(camera.targetTexture->width, camera.targetTexture->height) : glm::vec2(screen);
  // The rect holds fractions of the target, with x and y as the corner and z and w as the size. On
  // a 1280x720 window, (0.5, 0, 0.5, 1) gives origin (640, 0) and size 640x720, the right half.
  const glm::ivec2 origin(base * glm::vec2(camera.rect.x, camera.rect.y));
  const glm::ivec2 size(base * glm::vec2(camera.rect.z, camera.rect.w));
  if (size.x <= 0 || size.y <= 0) return;
  glViewport(origin.x, origin.y, size.x, size.y);
  // The viewport does not limit glClear, only the scissor box does. Without it, a camera for half
  // the window would wipe the other half.
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, size.x, size.y);
  // Clearing depth has no effect while depth writes are masked off.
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
    // Keeps the colours already there, so this camera draws over the picture of the ones before
    // it.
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

  const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  lit_->Use();
  // Projection for this viewport's own aspect, even when the input screen size lags behind.
  lit_->Set("uViewProjection", viewProjection);
  lit_->Set("uLightDir", scene.sun.direction);
  lit_->Set("uLightColor", scene.sun.color);
  lit_->Set("uAmbient", settings_.ambientLight);
  lit_->Set("uCameraPos", camera.transform().position());
  // These numbers are the ones the lit fragment shader tests: 0 for no fog, 1 for linear, 2 for
  // exponential squared.
  lit_->Set("uFogMode", settings_.fog ? (settings_.fogMode == RenderSettings::FogMode::Linear ? 1 : 2) : 0);
  lit_->Set("uFogColor", settings_.fogColor);
  lit_->Set("uFogParams", glm::vec3(settings_.fogDensity, settings_.fogStartDistance, settings_.fogEndDistance));
  lit_->Set("uShadowMatrix", shadowMatrix_);
  lit_->Set("uShadowNormalOffset", shadowsDrawn_ ? shadowNormalOffset_ : 0.f);
  lit_->Set("uShadowTexel", 1.f / static_cast<float>(ShadowMap::kSize));
  lit_->Set("uShadowMap", kShadowUnit);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadow_.depthTexture());
  // Back to unit 0, because the sprite code binds its textures on whichever unit is active and its
  // shader samples unit 0.
  glActiveTexture(GL_TEXTURE0);
  DrawMeshes(*lit_, scene.meshes, &camera, false);
  // Passes and sprites show both faces, so culling ends with the meshes.
  glDisable(GL_CULL_FACE);
  for (auto& pass : passes_) drawCalls_ += pass->Draw(camera, viewProjection);
  // A pass may have changed blending or depth writes, so both are set again for the sprites.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_TRUE);
  DrawSprites(camera, scene.sprites);
  glDisable(GL_BLEND);
}

// Back to front by sorting order, then by distance; both faces show.
void RenderSystem::DrawSprites(const Camera& camera, const std::vector<SpriteRenderer2D*>& all) {
  std::vector<SpriteRenderer2D*> sprites;
  for (SpriteRenderer2D* s : all)
    if (InMask(camera.cullingMask, s->gameObject().layer())) sprites.push_back(s);
  if (sprites.empty()) return;
  const glm::vec3 eye = camera.transform().position();
  auto distance = [&](const SpriteRenderer2D* s) { return glm::length(s->transform().position() - eye); };
  std::stable_sort(sprites.begin(), sprites.end(), [&](const SpriteRenderer2D* a, const SpriteRenderer2D* b) {
    // Sorting order wins over distance. Sprites with order 0 at distances 5 and 9 and one with
    // order 1 at 20 are drawn as 9, 5, 20.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return distance(a) > distance(b);
  });
  // Depth testing stays on, so meshes in front still hide sprites. With writes off, a sprite's
  // transparent corners do not block the sprites drawn after it.
  glDepthMask(GL_FALSE);
  sprite_->Use();
  sprite_->Set("uViewProjection", camera.projectionMatrix() * camera.worldToCameraMatrix());
  sprite_->Set("uTexture", 0);
  glBindVertexArray(spriteVao_);
  glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
  for (SpriteRenderer2D* s : sprites) {
    const Transform& t = s->transform();
    // Half the size to each side, so the quad is centred on the object's origin.
    const glm::vec2 h = s->size * 0.5f;
    // A renderer without a sprite or texture is drawn as a flat rectangle in its colour.
    const std::shared_ptr<Texture> texture = s->sprite ? s->sprite->texture() : nullptr;
    const glm::vec4 uv = s->sprite ? s->sprite->uvRect : glm::vec4(0.f, 0.f, 1.f, 1.f);
    // Pictures are stored top row first.
    const float v0 = 1.f - uv.y, v1 = 1.f - (uv.y + uv.w), u0 = uv.x, u1 = uv.x + uv.z;
    const glm::vec3 bl = t.TransformPoint({-h.x, -h.y, 0}), tl = t.TransformPoint({-h.x, h.y, 0}),
                    tr = t.TransformPoint({h.x, h.y, 0}), br = t.TransformPoint({h.x, -h.y, 0});
    // Two triangles, bl-tl-tr and bl-tr-br, six vertices of five floats. For the uvRect (0, 0,
    // 0.5, 0.5), u runs from 0 to 0.5 and v from 1 at the bottom edge to 0.5 at the top.
    const float quad[] = {bl.x, bl.y, bl.z, u0, v0, tl.x, tl.y, tl.z, u0, v1, tr.x, tr.y, tr.z, u1, v1,
                          bl.x, bl.y, bl.z, u0, v0, tr.x, tr.y, tr.z, u1, v1, br.x, br.y, br.z, u1, v0};
    // The buffer is given new contents for each sprite, so the driver can hand out fresh storage
    // instead of waiting for the previous draw to finish reading.
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    sprite_->Set("uColor", s->color);
    sprite_->Set("uTextured", texture ? 1 : 0);
    if (texture) glBindTexture(GL_TEXTURE_2D, GlTexture::Handle(*texture));
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Reads the window's back buffer, so call it after OnRender and before the buffers are swapped,
// when its contents are no longer defined. Failures are logged and returned as false.
bool RenderSystem::SaveScreenshot(const std::filesystem::path& file) {
  if (!window_ || !lit_) {
    spdlog::error("screenshot: nothing was rendered");
    return false;
  }
  const glm::ivec2 size = window_->Size();
  std::vector<unsigned char> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // Rows arrive without padding, which the size.x * 4 bytes per row used below depend on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's first row is the bottom one; PNG's is the top.
  const size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> flipped(pixels.size());
  // In a picture three rows high, output row 0 is copied from row 2, row 1 from row 1 and row 2
  // from row 0.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(size.y - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
  // Blending leaves varying alpha in the back buffer; setting each fourth byte to 255 keeps the
  // saved picture opaque.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row))) {
    spdlog::error("screenshot: cannot write {}", file.string());
    return false;
  }
  spdlog::info("screenshot: {} ({}x{})", file.string(), size.x, size.y);
  return true;
}

}  // namespace eng
