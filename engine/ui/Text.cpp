/*
 * Registers the label's fields under the names scene files use.
 */
#include "engine/ui/Text.h"

#include "engine/ui/FontLibrary.h"

namespace eng {

void Text::Describe(ClassBuilder<Text>& c) {
  // The names are separate from the members, so the private text_ appears as "text". The font
  // entry alone also passes a check function, which ties its value to FontLibrary's roles.
  c.Field("text", &Text::text_)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("raycastTarget", &Text::raycastTarget)
      .Field("font", &Text::font, FontLibrary::CheckRole)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field("outline", &Text::outline)
      .Field("outlineColor", &Text::outlineColor)
      .Field("shadow", &Text::shadow)
      .Field("shadowColor", &Text::shadowColor);
}

}  // namespace eng
