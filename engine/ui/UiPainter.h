#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace eng {

class Texture;

// How the UI layer asks to be drawn. The UI system walks its canvases in draw order and calls
// these in screen pixels (origin bottom-left); a headless run uses a painter that draws nothing,
// the window's renderer one that batches quads and glyphs.
class UiPainter {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                         LowerLeft, LowerCenter, LowerRight };

  struct Quad {
    glm::vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right (may be rotated)
    glm::vec4 color{1.f};
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    glm::vec4 uvRect{0.f, 0.f, 1.f, 1.f};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
  };
  struct Label {
    glm::vec2 corners[4];
    std::string text;
    float fontSize = 14.f;
    glm::vec4 color{1.f};
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;
    std::string font;  // face role (FontLibrary); empty = body
    bool bestFit = true;  // shrink until it fits, down to minFontSize
    float minFontSize = 8.f;
    float outline = 0.f;  // pixels
    glm::vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    glm::vec2 shadow{0.f};  // offset in pixels, y up
    glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.5f};
  };

  virtual ~UiPainter() = default;
  virtual void BeginCanvas(int /*sortingOrder*/) {}
  virtual void DrawQuad(const Quad& quad) = 0;
  virtual void DrawLabel(const Label& label) = 0;
  virtual void EndCanvas() {}
};

}  // namespace eng
