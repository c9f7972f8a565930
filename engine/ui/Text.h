#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/UiPainter.h"

namespace eng {

// A text label laid out in its rectangle.
class Text : public Behaviour {
 public:
  using Alignment = UiPainter::TextAlign;

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }

  int fontSize = 14;
  glm::vec4 color{0.196f, 0.196f, 0.196f, 1.f};
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;
  bool raycastTarget = true;
  // Face role: "display", "body" or "lettering" (FontLibrary).
  std::string font = "body";
  // A label that does not fit its rectangle is drawn smaller, down to this size (canvas units).
  bool bestFit = true;
  int minFontSize = 10;
  // Outline width and drop-shadow offset in canvas units, for text over pictures.
  float outline = 0.f;
  glm::vec4 outlineColor{0.078f, 0.106f, 0.2f, 1.f};
  glm::vec2 shadow{0.f};
  glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.5f};

  static void Describe(ClassBuilder<Text>& c);

 private:
  std::string text_;
};

}  // namespace eng
