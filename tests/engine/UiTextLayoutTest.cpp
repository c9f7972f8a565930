// Text laid out in its box: a label that does not fit is shrunk to fit, never cut or spilled.
#include <gtest/gtest.h>

#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"

using eng::TextLayout;

namespace {

// Gets the face for a role from one library shared by all tests. The function returns a value, so
// it can use EXPECT but not ASSERT; a missing font is recorded here and each caller stops on the
// null pointer itself.
std::shared_ptr<eng::FontFace> Face(const std::string& role) {
  static eng::FontLibrary fonts;
  auto face = fonts.Get(role);
  EXPECT_TRUE(face) << "scripts/setup.sh installs the fonts";
  return face;
}

}  // namespace

TEST(UiTextLayout, EachRoleHasItsOwnFace) {
  const auto display = Face("display"), body = Face("body"), lettering = Face("lettering");
  ASSERT_TRUE(display && body && lettering);
  EXPECT_NE(display->file(), body->file());
  EXPECT_NE(lettering->file(), body->file());
  EXPECT_EQ(Face("no such role")->file(), body->file()) << "an unknown role reads as body text";
  // The first candidate is the preferred file. Any other would mean the library had to fall back
  // because that one is not installed.
  EXPECT_EQ(display->file(), eng::FontLibrary::Candidates("display").front()) << "the Debian face, not the stand-in";
}

// Fit gets 40 as the size to start from and 8 as the smallest allowed. The same sentence appears
// with two box heights: at 200 it wraps at full size, at 60 it has to shrink.
TEST(UiTextLayout, LabelsShrinkUntilTheyFitTheirBox) {
  struct Case {
    const char* text;
    glm::vec2 box;
    bool wrap;
    bool shrinks;
  } cases[] = {
      {"PLAY", {300, 80}, false, false},
      {"MORE GAMES", {120, 60}, false, true},
      {"Skyline has a hero now. The fight begins!", {300, 200}, true, false},
      {"Skyline has a hero now. The fight begins!", {300, 60}, true, true},
      {"one\ntwo\nthree\nfour", {200, 80}, true, true},
      {"Available", {60, 40}, true, true},  // one word wider than its box is shrunk, not broken
  };
  const auto face = Face("display");
  ASSERT_TRUE(face);
  for (const Case& c : cases) {
    const TextLayout::Block b = TextLayout::Fit(*face, c.text, 40.f, 8.f, c.box, c.wrap);
    EXPECT_TRUE(b.fits) << c.text;
    // Half a pixel of tolerance, used again below so that fitting and overflowing are judged by
    // the same limit.
    EXPECT_LE(b.width(), c.box.x + 0.5f) << c.text;
    EXPECT_LE(b.height(), c.box.y + 0.5f) << c.text;
    EXPECT_EQ(b.pixelSize < 40.f, c.shrinks) << c.text << " at " << b.pixelSize;
    if (c.shrinks) {
      // Lays the text out one pixel larger. It must overflow in width or height, which proves that
      // Fit did not stop shrinking too late.
      const auto bigger = TextLayout::Break(*face, c.text, b.pixelSize + 1.f, c.box.x, c.wrap);
      EXPECT_TRUE(bigger.width() > c.box.x + 0.5f || bigger.height() > c.box.y + 0.5f)
          << c.text << ": the largest size that fits, not just any";
    }
  }
}

// When even the smallest size is too large, Fit still returns a block at that size and clears
// fits, so the caller can tell.
TEST(UiTextLayout, ALabelThatCannotFitAtItsSmallestSizeSaysSo) {
  const auto face = Face("body");
  ASSERT_TRUE(face);
  const TextLayout::Block b = TextLayout::Fit(*face, "A long sentence in a tiny box", 30.f, 12.f, {40, 10}, true);
  EXPECT_FALSE(b.fits);
  EXPECT_FLOAT_EQ(b.pixelSize, 12.f);
}

TEST(UiTextLayout, PlacedLinesSitInsideTheirRectangleAsAligned) {
  const auto face = Face("body");
  ASSERT_TRUE(face);
  // A rectangle 300 wide and 100 high, with its middle at 250, 150.
  const glm::vec2 lo(100, 100), hi(400, 200);
  struct Case {
    eng::UiPainter::TextAlign align;
    // A value of -2 selects the check of the right edge. Both negative values are markers compared
    // exactly and are not used as positions.
    float wantX;  // centre of the ink, or -1 to check the left edge
  } cases[] = {{eng::UiPainter::TextAlign::MiddleCenter, 250.f},
               {eng::UiPainter::TextAlign::UpperLeft, -1.f},
               {eng::UiPainter::TextAlign::LowerRight, -2.f}};
  for (const Case& c : cases) {
    TextLayout::Block b = TextLayout::Fit(*face, "Two lines\nof text", 30.f, 8.f, hi - lo, true);
    // Place moves the lines within the block it is given, which is why b is not const; the extent
    // is read after that.
    TextLayout::Place(b, lo, hi, c.align);
    const auto [inkLo, inkHi] = b.Extent();
    EXPECT_GE(inkLo.x, lo.x - 1.f);
    EXPECT_LE(inkHi.x, hi.x + 1.f);
    EXPECT_GE(inkLo.y, lo.y - 1.f);
    EXPECT_LE(inkHi.y, hi.y + 1.f);
    if (c.wantX > 0) {
      // The middle of the ink is compared, not of the line boxes, hence the wider tolerance:
      // letters do not fill their boxes evenly.
      EXPECT_NEAR((inkLo.x + inkHi.x) * 0.5f, c.wantX, 1.5f);
      EXPECT_NEAR((inkLo.y + inkHi.y) * 0.5f, 150.f, 2.f);
    }
    if (c.wantX == -1.f) {
      EXPECT_NEAR(inkLo.x, lo.x, 1.f);
    }
    if (c.wantX == -2.f) {
      EXPECT_NEAR(inkHi.x, hi.x, 1.f);
    }
  }
}
