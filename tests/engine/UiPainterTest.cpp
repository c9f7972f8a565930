// The window's UI painter, without a GL context: the shapes it builds for filled images, the
// batches it collects (one draw per run of the same texture), text layout, and the way a UI
// image reaches it with a camera's picture from a scene file.

#include <gtest/gtest.h>

#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using Fill = eng::UiPainter::FillMethod;

// Sums half the cross product of two edges for each three points. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so overlap shows up as too much area. Writing
// i + 2 < size avoids unsigned wrap-around on an empty list.
float Area(const std::vector<glm::vec2>& tris) {
  float a = 0.f;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const glm::vec2 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
    a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
  }
  return a;
}

// One fill setting and the box its shape must stay in, measured in a unit square with y up.
struct FillCase {
  const char* what;
  Fill fill;
  float amount;
  // The meaning depends on the method: 0 is left or bottom and 1 is right or top for the straight
  // fills, while radial fills start at the bottom for 0, the right for 1 and the top for 2.
  int origin;
  bool clockwise;
  glm::vec2 lo, hi;  // every point of the shape lies in this box
};

// Radial amounts in eighths of a turn cover exactly that share of the square.
const FillCase kFills[] = {
    {"none ignores the amount", Fill::None, 0.3f, 0, true, {0, 0}, {1, 1}},
    {"horizontal from the left", Fill::Horizontal, 0.6f, 0, true, {0, 0}, {0.6f, 1}},
    {"horizontal from the right", Fill::Horizontal, 0.25f, 1, true, {0.75f, 0}, {1, 1}},
    {"vertical from the bottom", Fill::Vertical, 0.4f, 0, true, {0, 0}, {1, 0.4f}},
    {"vertical from the top", Fill::Vertical, 0.5f, 1, true, {0, 0.5f}, {1, 1}},
    {"radial quarter from the top, clockwise", Fill::Radial360, 0.25f, 2, true, {0.5f, 0.5f}, {1, 1}},
    {"radial quarter from the top, anticlockwise", Fill::Radial360, 0.25f, 2, false, {0, 0.5f}, {0.5f, 1}},
    {"radial half from the bottom, clockwise", Fill::Radial360, 0.5f, 0, true, {0, 0}, {0.5f, 1}},
    {"radial five eighths from the right", Fill::Radial360, 0.625f, 1, true, {0, 0}, {1, 1}},
    {"radial full turn", Fill::Radial360, 1.f, 3, true, {0, 0}, {1, 1}},
};

TEST(GlUiPainterFill, ShapesCoverTheFilledShareOnTheOriginsSide) {
  for (const auto& c : kFills) {
    SCOPED_TRACE(c.what);
    const auto tris = eng::GlUiPainter::FillShape(c.fill, c.amount, c.origin, c.clockwise);
    // The shape is a plain triangle list, so its length must divide by three.
    ASSERT_EQ(tris.size() % 3, 0u);
    // Area and box together fix the result: the area alone would accept a fill on the wrong side.
    // For radial fills, an eighth of a turn is a triangle with two sides of 0.5, or 0.125, which
    // makes 0.625 equal to five of them.
    EXPECT_NEAR(Area(tris), c.fill == Fill::None ? 1.f : c.amount, 1e-4f);
    for (const glm::vec2 p : tris) {
      EXPECT_GE(p.x, c.lo.x - 1e-5f);
      EXPECT_GE(p.y, c.lo.y - 1e-5f);
      EXPECT_LE(p.x, c.hi.x + 1e-5f);
      EXPECT_LE(p.y, c.hi.y + 1e-5f);
    }
  }
}

TEST(GlUiPainterFill, NothingIsDrawnAtZeroAndAmountsAreClamped) {
  EXPECT_TRUE(eng::GlUiPainter::FillShape(Fill::Horizontal, 0.f, 0, true).empty());
  // A negative amount counts as 0 and gives no triangles. The 3 below counts as 1 and fills the
  // whole square.
  EXPECT_TRUE(eng::GlUiPainter::FillShape(Fill::Radial360, -1.f, 0, true).empty());
  EXPECT_NEAR(Area(eng::GlUiPainter::FillShape(Fill::Vertical, 3.f, 0, true)), 1.f, 1e-5f);
}

// Sets the corners in the painter's order, from bottom left by way of top left. Without a texture
// the quad is drawn in plain colour.
eng::UiPainter::Quad QuadAt(glm::vec2 lo, glm::vec2 hi, std::shared_ptr<eng::Texture> texture = nullptr) {
  eng::UiPainter::Quad q;
  q.corners[0] = lo;
  q.corners[1] = {lo.x, hi.y};
  q.corners[2] = hi;
  q.corners[3] = {hi.x, lo.y};
  q.texture = std::move(texture);
  return q;
}

TEST(GlUiPainterBatches, RunsOfTheSameTextureShareOneDraw) {
  eng::GlUiPainter painter;
  const auto picture = eng::Texture::Solid(2, 2, 0xff0000ff);
  painter.DrawQuad(QuadAt({0, 0}, {10, 10}));
  painter.DrawQuad(QuadAt({20, 0}, {30, 10}));
  painter.DrawQuad(QuadAt({40, 0}, {50, 10}, picture));
  painter.DrawQuad(QuadAt({60, 0}, {70, 10}, picture));
  // Has no texture, like the first two quads, but the pictures lie between them. Joining the first
  // batch would draw it too early, so it needs a third one.
  auto half = QuadAt({80, 0}, {90, 10});
  half.fill = Fill::Horizontal;
  half.fillAmount = 0.5f;
  painter.DrawQuad(half);
  using Mode = eng::GlUiPainter::Mode;
  const auto& b = painter.batches();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0].mode, Mode::Color);
  // Two quads of two triangles make 12 vertices, which is also where the next batch begins.
  EXPECT_EQ(b[0].count, 12u);
  EXPECT_EQ(b[1].mode, Mode::Texture);
  EXPECT_EQ(b[1].texture, picture);
  EXPECT_EQ(b[1].first, 12u);
  EXPECT_EQ(b[2].mode, Mode::Color);
  // Five quads with 6 vertices each. The half-filled one is still two triangles, only narrower.
  EXPECT_EQ(painter.vertices().size(), 30u);
  float right = 0.f;
  for (size_t i = b[2].first; i < b[2].first + b[2].count; ++i)
    right = std::max(right, painter.vertices()[i].position.x);
  // The quad runs from 80 to 90 and is filled from the left, so its right edge lies at 80 + 0.5 *
  // 10.
  EXPECT_FLOAT_EQ(right, 85.f) << "half of the last quad";
  // Must clear the vertices along with the batches, as the batches hold positions in that list.
  painter.Discard();
  EXPECT_TRUE(painter.batches().empty());
  EXPECT_TRUE(painter.vertices().empty());
}

TEST(GlUiPainterBatches, PicturesAreFlippedButCameraPicturesAreNot) {
  // Image files store their top row first, render textures their bottom row.
  eng::GlUiPainter painter;
  painter.DrawQuad(QuadAt({0, 0}, {10, 10}, eng::Texture::Solid(1, 1, 0xffffffff)));
  // Same rectangle as the picture above, so only the texture coordinates can differ.
  painter.DrawQuad(QuadAt({0, 0}, {10, 10}, eng::Texture::Of(std::make_shared<eng::RenderTexture>(64, 64))));
  const auto& v = painter.vertices();
  ASSERT_EQ(v.size(), 12u);
  // The first quad owns vertices 0 to 5 and the second 6 to 11, so i and i + 6 are the same corner
  // in both.
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const float up = v[i].position.y / 10.f;  // 0 at the bottom edge, 1 at the top
    EXPECT_FLOAT_EQ(v[i].uv.y, 1.f - up);
    EXPECT_FLOAT_EQ(v[i + 6].uv.y, up);
  }
}

TEST(GlUiPainterText, LabelsAreLaidOutInTheirRectangleAndBreakTheBatch) {
  eng::GlUiPainter painter;
  // The quads before and after the label use no texture. They would share a batch if the text did
  // not come between them.
  painter.DrawQuad(QuadAt({0, 0}, {200, 100}));
  eng::UiPainter::Label label;
  const glm::vec2 lo(100, 100), hi(300, 200);
  label.corners[0] = lo;
  label.corners[1] = {lo.x, hi.y};
  label.corners[2] = hi;
  label.corners[3] = {hi.x, lo.y};
  // The word appears twice so that the same label can be wrapped at the space further down.
  label.text = "Play Play";
  label.fontSize = 24;
  label.align = eng::UiPainter::TextAlign::MiddleCenter;
  painter.DrawLabel(label);
  painter.DrawQuad(QuadAt({0, 0}, {10, 10}));
  // Without a font there would be no glyph batch, and the checks on the second batch would make no
  // sense.
  ASSERT_FALSE(painter.fontMissing()) << "the fonts are installed by scripts/setup.sh";
  const auto& b = painter.batches();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[1].mode, eng::GlUiPainter::Mode::Glyphs);
  EXPECT_EQ(b[1].count, 8u * 6u) << "one quad per visible glyph, none for the space";
  // Starts inside out, so the first glyph vertex sets both ends.
  glm::vec2 min(1e9f), max(-1e9f);
  for (size_t i = b[1].first; i < b[1].first + b[1].count; ++i) {
    min = glm::min(min, painter.vertices()[i].position);
    max = glm::max(max, painter.vertices()[i].position);
  }
  // The rectangle's centre is (200, 150). The vertical tolerance is wider because the box is taken
  // around the glyphs, whose tall letters and descenders need not balance about the middle.
  EXPECT_NEAR((min.x + max.x) * 0.5f, 200.f, 3.f) << "centred across";
  EXPECT_NEAR((min.y + max.y) * 0.5f, 150.f, 6.f) << "centred down";

  // Wrapped into a narrow box the two words take two lines.
  eng::GlUiPainter narrow;
  // Moves both right corners in, leaving the box 60 wide. The left edge and the height stay the
  // same.
  label.corners[2].x = label.corners[3].x = lo.x + 60.f;
  // Drawn with a fresh painter, so its vertex list holds this label alone.
  narrow.DrawLabel(label);
  float top = -1e9f, bottom = 1e9f;
  for (const auto& v : narrow.vertices()) {
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  // Two lines measure one line's height plus a line step, so well over 1.5 times the single line
  // measured above.
  EXPECT_GT(top - bottom, 1.5f * (max.y - min.y));
}

TEST(GlUiPainterText, AMissingFontSkipsLabelsButNotImages) {
  eng::GlUiPainter painter("/nonexistent/font.ttf");
  eng::UiPainter::Label label;
  label.text = "Play";
  painter.DrawLabel(label);
  painter.DrawQuad(QuadAt({0, 0}, {10, 10}));
  EXPECT_TRUE(painter.fontMissing());
  // The label adds no batch, not even an empty one, and the quad after it still arrives.
  ASSERT_EQ(painter.batches().size(), 1u);
  EXPECT_EQ(painter.batches()[0].mode, eng::GlUiPainter::Mode::Color);
}

// A scene's UI image showing the mini-map camera's picture, drawn through a recording painter.
class CameraPicture : public ::testing::Test, public eng::UiPainter {
 protected:
  // The fixture is its own painter: the UI system hands it the quads it would draw, and they are
  // kept for the tests. InstallUi has to come first, since the system is looked up and used at
  // once.
  CameraPicture() : w(eng::RegisterPlatformTypes) {
    eng::InstallUi(w.engine());
    w.engine().GetSystem<eng::UiSystem>()->SetPainter(this);
  }
  void DrawQuad(const Quad& q) override { quads.push_back(q); }
  void DrawLabel(const Label&) override {}

  // Builds a scene with two cameras and one image. The image gets both a texture and a sprite, so
  // a test can see which one is shown. The texture value is a parameter so that bad references can
  // be tried too.
  static json Scene(const json& texture) {
    const json image = {{"type", "Image"}, {"fields", {{"texture", texture}, {"sprite", "HudArrow"}}}};
    const json miniMap = {
        {"name", "MiniMap"},
        {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 100}}}}}, image}}};
    const json canvas = {{"name", "Canvas"},
                         {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
                         {"children", {miniMap}}};
    const json mapCam = {{"id", "map"},
                         {"name", "MapCam"},
                         {"components", {{{"type", "Camera"}, {"fields", {{"targetTexture", {128, 64}}}}}}}};
    // This camera has no target texture, so a reference to it names a real object that has no
    // picture to give.
    const json plainCam = {{"id", "plain"}, {"name", "PlainCam"}, {"components", {{{"type", "Camera"}}}}};
    return {mapCam, plainCam, canvas};
  }

  skytest::TestWorld w;
  std::vector<Quad> quads;
};

TEST_F(CameraPicture, AnImageShowsTheCamerasTargetTextureInsteadOfItsSprite) {
  // The reference goes by the camera's id, map, not by its name, MapCam.
  w.WriteScene("Main", Scene("#map"));
  ASSERT_TRUE(w.Load("Main")) << w.engine().scenes().lastError();
  // Quads reach the painter only while a frame runs, so one is needed after loading.
  w.Frames(1);
  const auto* cam = w.world().Find("MapCam")->GetComponent<eng::Camera>();
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_NE(quads[0].texture, nullptr);
  // Must be the camera's own target, not a copy, or the image would not follow what the camera
  // draws.
  EXPECT_EQ(quads[0].texture->renderTarget, cam->targetTexture);
  EXPECT_EQ(quads[0].texture->width(), 128);
  // Code can show another camera's picture the same way.
  auto* image = w.world().FindAny("MiniMap")->GetComponent<eng::Image>();
  image->texture = nullptr;
  // Without clearing, the first frame's quad would still be at index 0 and the count would be two.
  quads.clear();
  w.Frames(1);
  ASSERT_EQ(quads.size(), 1u);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(quads[0].texture, image->sprite->texture()) << "back to the sprite's own picture";
}

TEST_F(CameraPicture, ATextureNotFromATextureCameraFailsTheLoad) {
  // A camera without a target texture, an id that does not exist, and a real id without the # that
  // marks a reference.
  for (const json& bad : {json("#plain"), json("#nobody"), json("map")}) {
    SCOPED_TRACE(bad.dump());
    w.WriteScene("Main", Scene(bad));
    EXPECT_FALSE(w.Load("Main"));
    // The load must fail with a message that names the field at fault, not just fail.
    EXPECT_NE(w.engine().scenes().lastError().find("texture"), std::string::npos) << w.engine().scenes().lastError();
  }
}

}  // namespace
