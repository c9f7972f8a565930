#include "engine/ui/Text.h"

namespace eng {

void Text::Describe(ClassBuilder<Text>& c) {
  c.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace eng
