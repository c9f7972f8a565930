#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/GlShader.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// The window's UI painter: quads and glyphs are collected while the UI system walks its canvases
// and drawn on top of the frame in batches (one draw per run of the same texture).
class GlUiPainter : public UiPainter {
 public:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  enum class Mode { Color = 0, Texture = 1, Glyphs = 2 };
  struct Batch {
    Mode mode = Mode::Color;
    std::shared_ptr<Texture> texture;
    FontAtlas::Page* glyphs = nullptr;
    size_t first = 0, count = 0;  // vertices, three per triangle
  };

  // Faces come from the FontLibrary; a `fontFile` serves every face instead. A missing font is
  // reported once and its labels are skipped.
  explicit GlUiPainter(std::filesystem::path fontFile = {});
  ~GlUiPainter() override;

  void DrawQuad(const Quad& quad) override;
  void DrawLabel(const Label& label) override;

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  bool fontMissing() const { return fontMissing_; }
  // Draws what was collected (GL context current), then forgets it.
  void Flush(glm::ivec2 screen);
  void Discard();
  void ReleaseGpu();

  // Shape of a filled quad in its own 0..1 square (u right, v up), as triangles.
  static std::vector<glm::vec2> FillShape(FillMethod fill, float amount, int origin, bool clockwise);

 private:
  void Add(Mode mode, const std::shared_ptr<Texture>& texture, FontAtlas::Page* glyphs,
           const std::vector<Vertex>& tris);
  FontAtlas& AtlasFor(const std::shared_ptr<FontFace>& face);
  void AddGlyphs(FontAtlas::Page& page, const TextLayout::Block& block, glm::vec2 offset, glm::vec4 color,
                 std::vector<Vertex>& tris) const;
  bool EnsureGpu();

  FontLibrary fonts_;
  std::map<const FontFace*, std::unique_ptr<FontAtlas>> atlases_;
  bool fontMissing_ = false;
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::unique_ptr<GlShader> shader_;
  unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace eng
