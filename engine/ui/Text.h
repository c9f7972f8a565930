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

  static void Describe(ClassBuilder<Text>& c);

 private:
  std::string text_;
};

}  // namespace eng
