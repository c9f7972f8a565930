/*
 * Collects UI quads and text as triangles on the CPU and draws them over whatever the window's
 * framebuffer already holds, using one shader. DrawQuad and DrawLabel turn their input into
 * vertices and pass them to Add, which appends to one shared list and groups neighbours with the
 * same state into batches. Flush creates the GL objects on first use, uploads the list, draws the
 * batches in the order they were collected and empties both lists. Flush and ReleaseGpu need a
 * current GL context.
 */
#include "engine/render/GlUiPainter.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlTexture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontFace.h"

namespace eng {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPos, 0.0, 1.0);
}
)";

// uMode takes the numeric values of Mode, so the two change together. Glyph pages hold coverage in
// the red channel, which scales only the alpha and leaves the label colour as it is.
const char* kFragment = R"(#version 330 core
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  if (uMode == 0) fragColor = vColor;
  else if (uMode == 1) fragColor = vColor * texture(uTexture, vUv);
  else fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
}
)";

// Blends along the bottom and top edges and then between them, so rotated or skewed quads work
// too: (0.5, 1) lands midway between top-left and top-right.
glm::vec2 Bilinear(const glm::vec2 (&c)[4], glm::vec2 p) {
  // corners: bottom-left, top-left, top-right, bottom-right
  const glm::vec2 bottom = glm::mix(c[0], c[3], p.x), top = glm::mix(c[1], c[2], p.x);
  return glm::mix(bottom, top, p.y);
}

// Where a ray from the centre at this angle leaves the unit square.
glm::vec2 SquareEdge(float radians) {
  const glm::vec2 d(std::cos(radians), std::sin(radians));
  // Scaling the larger component to 0.5 puts the point on the border: 0 degrees gives (1, 0.5), 45
  // degrees gives (1, 1). The larger component is at least about 0.7, so the division never meets
  // zero.
  return glm::vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

void Rect(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
  out.insert(out.end(), {lo, {lo.x, hi.y}, hi, lo, hi, {hi.x, lo.y}});
}

}  // namespace

GlUiPainter::~GlUiPainter() = default;

std::vector<glm::vec2> GlUiPainter::FillShape(FillMethod fill, float amount, int origin, bool clockwise) {
  std::vector<glm::vec2> out;
  const float a = fill == FillMethod::None ? 1.f : std::clamp(amount, 0.f, 1.f);
  if (a <= 0.f) return out;
  switch (fill) {
    case FillMethod::None: Rect(out, {0, 0}, {1, 1}); break;
    case FillMethod::Horizontal:  // origin 0 left, 1 right
      origin == 1 ? Rect(out, {1 - a, 0}, {1, 1}) : Rect(out, {0, 0}, {a, 1});
      break;
    case FillMethod::Vertical:  // origin 0 bottom, 1 top
      origin == 1 ? Rect(out, {0, 1 - a}, {1, 1}) : Rect(out, {0, 0}, {1, a});
      break;
    case FillMethod::Radial360: {
      // Origin 0 bottom, 1 right, 2 top, 3 left; the sweep runs from there.
      const float start = glm::radians(-90.f + 90.f * static_cast<float>(origin % 4));
      const float sweep = glm::two_pi<float>() * a * (clockwise ? -1.f : 1.f);
      std::vector<float> t = {0.f, 1.f};
      for (int k = 1; k < 48; ++k) t.push_back(static_cast<float>(k) / 48.f);
      for (int corner = 0; corner < 8; ++corner) {  // square corners inside the sweep keep the edges straight
        const float angle = glm::radians(45.f + 90.f * static_cast<float>(corner - 4));
        const float f = (angle - start) / sweep;
        for (float turn : {0.f, glm::two_pi<float>(), -glm::two_pi<float>()}) {
          // A corner's place as a fraction of the sweep, also tried a full turn either way because
          // the sweep can leave the range of the listed angles. From the bottom with half a turn
          // clockwise, the corner at -135 degrees gives (-135 + 90) / -180 = 0.25. A corner found
          // twice only adds a triangle of practically no area.
          const float g = (angle + turn - start) / sweep;
          if (g > 0.f && g < 1.f) t.push_back(g);
        }
        (void)f;
      }
      // The corners were appended after the even steps, and the fan below joins neighbouring
      // entries, so they must be in sweep order.
      std::sort(t.begin(), t.end());
      for (size_t i = 0; i + 1 < t.size(); ++i)
        out.insert(out.end(),
                   {glm::vec2(0.5f), SquareEdge(start + sweep * t[i]), SquareEdge(start + sweep * t[i + 1])});
      break;
    }
  }
  return out;
}

void GlUiPainter::Add(Mode mode, const std::shared_ptr<Texture>& texture, FontAtlas::Page* glyphs,
                      const std::vector<Vertex>& tris) {
  if (tris.empty()) return;
  // Only the last batch can grow, which keeps the painting order: quads with textures A, A, B, A
  // make three batches, not two.
  if (batches_.empty() || batches_.back().mode != mode || batches_.back().texture != texture ||
      batches_.back().glyphs != glyphs)
    batches_.push_back({mode, texture, glyphs, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), tris.begin(), tris.end());
  batches_.back().count += tris.size();
}

void GlUiPainter::DrawQuad(const Quad& q) {
  const bool textured = q.texture != nullptr;
  // Render textures are stored bottom row first, images top row first.
  const bool flip = textured && !q.texture->renderTarget;
  std::vector<Vertex> tris;
  for (glm::vec2 p : FillShape(q.fill, q.fillAmount, q.fillOrigin, q.fillClockwise)) {
    glm::vec2 uv(q.uvRect.x + p.x * q.uvRect.z, q.uvRect.y + p.y * q.uvRect.w);
    // Turns v over for images: with a uvRect covering v 0.5 to 1, the top edge at v = 1 becomes 0,
    // the first stored row.
    if (flip) uv.y = 1.f - uv.y;
    tris.push_back({Bilinear(q.corners, p), uv, q.color});
  }
  Add(textured ? Mode::Texture : Mode::Color, q.texture, nullptr, tris);
}

GlUiPainter::GlUiPainter(std::filesystem::path fontFile)
    : fonts_(fontFile.empty() ? FontLibrary() : FontLibrary(std::move(fontFile))) {}

FontAtlas& GlUiPainter::AtlasFor(const std::shared_ptr<FontFace>& face) {
  auto& atlas = atlases_[face.get()];
  if (!atlas) atlas = std::make_unique<FontAtlas>(face);
  return *atlas;
}

void GlUiPainter::AddGlyphs(FontAtlas::Page& page, const TextLayout::Block& block, glm::vec2 offset, glm::vec4 color,
                            std::vector<Vertex>& tris) const {
  for (const TextLayout::Line& line : block.lines) {
    float x = line.pen.x + offset.x;
    const float baseline = line.pen.y + offset.y;
    for (unsigned cp : DecodeUtf8(line.text)) {
      const FontAtlas::Glyph& g = *page.Find(cp);
      const glm::vec2 a(x + g.min.x, baseline + g.min.y), b(x + g.max.x, baseline + g.max.y);
      // Glyphs with no width add no triangles but still advance the pen below.
      if (b.x > a.x) {
        const Vertex bl{a, {g.uvMin.x, g.uvMax.y}, color}, tl{{a.x, b.y}, g.uvMin, color},
            tr{b, {g.uvMax.x, g.uvMin.y}, color}, br{{b.x, a.y}, g.uvMax, color};
        tris.insert(tris.end(), {bl, tl, tr, bl, tr, br});
      }
      x += g.advance;
    }
  }
}

void GlUiPainter::DrawLabel(const Label& label) {
  const auto face = fonts_.Get(label.font);
  if (!face) {
    fontMissing_ = true;
    return;
  }
  if (label.text.empty()) return;
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const auto& c : label.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  TextLayout::Block block =
      label.bestFit ? TextLayout::Fit(*face, label.text, label.fontSize, label.minFontSize, hi - lo, label.wrap)
                    : TextLayout::Break(*face, label.text, std::round(label.fontSize), hi.x - lo.x, label.wrap);
  TextLayout::Place(block, lo, hi, label.align);
  FontAtlas::Page& page = AtlasFor(face).PageFor(block.pixelSize);
  std::vector<Vertex> tris;
  // Shadow first, then outline, then fill: with blending and no depth test, later copies cover the
  // earlier ones. All of them use one page and reach Add in a single call.
  if (label.shadow != glm::vec2(0.f)) AddGlyphs(page, block, glm::round(label.shadow), label.shadowColor, tris);
  if (label.outline > 0.f) {
    // Eight offset copies behind the fill read as an outline at these widths.
    const float r = std::max(1.f, std::round(label.outline));
    for (int k = 0; k < 8; ++k) {
      const float a = glm::quarter_pi<float>() * static_cast<float>(k);
      // Whole-pixel offsets keep the copies aligned with the fill. With r = 2 the steps begin (2,
      // 0), (1, 1), (0, 2), since 1.41 rounds to 1.
      AddGlyphs(page, block, glm::round(glm::vec2(std::cos(a), std::sin(a)) * r), label.outlineColor, tris);
    }
  }
  AddGlyphs(page, block, glm::vec2(0.f), label.color, tris);
  Add(Mode::Glyphs, nullptr, &page, tris);
}

void GlUiPainter::Discard() {
  vertices_.clear();
  batches_.clear();
}

bool GlUiPainter::EnsureGpu() {
  // A shader object left by a failed build stops later frames from compiling and logging again,
  // until ReleaseGpu drops it.
  if (shader_) return shader_->program() != 0;
  shader_ = std::make_unique<GlShader>();
  std::string error;
  if (!shader_->Build(kVertex, kFragment, error)) {
    spdlog::error("UI painter: {}", error);
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

namespace {
// Uploads a page the first time it is drawn and reuses the handle afterwards; later changes to
// alpha are not sent until the handle is cleared.
unsigned GlyphHandle(FontAtlas::Page& page) {
  if (page.gpuHandle) return page.gpuHandle;
  glGenTextures(1, &page.gpuHandle);
  glBindTexture(GL_TEXTURE_2D, page.gpuHandle);
  // Rows hold one byte per pixel without padding; the default alignment of 4 would read a 30-pixel
  // row as 32 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE, page.alpha.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return page.gpuHandle;
}
}  // namespace

void GlUiPainter::Flush(glm::ivec2 screen) {
  // Without a usable shader the lists are still emptied, or they would grow with each frame.
  if (vertices_.empty() || !EnsureGpu()) return Discard();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_->Use();
  // Positions are pixels with the origin at the bottom left: on a 1280x720 screen (640, 360) maps
  // to the centre.
  shader_->Set("uProjection", glm::ortho(0.f, static_cast<float>(screen.x), 0.f, static_cast<float>(screen.y)));
  shader_->Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Batch& b : batches_) {
    shader_->Set("uMode", static_cast<int>(b.mode));
    if (b.mode == Mode::Texture) glBindTexture(GL_TEXTURE_2D, GlTexture::Handle(*b.texture));
    if (b.mode == Mode::Glyphs) glBindTexture(GL_TEXTURE_2D, GlyphHandle(*b.glyphs));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  Discard();
}

// Zeroed handles and the dropped shader make the next Flush create the buffers again and upload
// the glyph pages from their alpha data.
void GlUiPainter::ReleaseGpu() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  vao_ = vbo_ = 0;
  shader_.reset();
  for (auto& [face, atlas] : atlases_)
    for (auto& [size, page] : atlas->pages())
      if (page.gpuHandle) {
        glDeleteTextures(1, &page.gpuHandle);
        page.gpuHandle = 0;
      }
}

}  // namespace eng
