// The UI kit: atlases rebuilt from the SVG sources give the same bytes, and sprites carry their
// place and nine-slice border.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so no byte is translated. A file that cannot be opened gives an empty
// string, so callers check first that it exists.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the kit's CMake script in script mode. The -D settings stand before -P because CMake reads
// them in that order and the script needs them. The variable in front turns off leak checking for
// this one command and the tools it starts.
void BuildKit(const fs::path& out) {
  const std::string cmd = std::string("ASAN_OPTIONS=detect_leaks=0 cmake -DKIT_SOURCES=") + SKY_DEFAULT_ASSETS "/ui" +
                          " -DKIT_OUT=" + out.string() + " -DRSVG=" SKY_RSVG_CONVERT " -DPACKER=" SKY_UIKIT_PACKER
                          " -P " SKY_UIKIT_SCRIPT;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace

TEST(UiKit, TwoBuildsFromTheSourcesAreByteForByteTheSame) {
  // The process id keeps test runs that happen side by side out of each other's folders.
  const fs::path root = fs::temp_directory_path() / ("uikit-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, so stale files cannot be
  // compared.
  fs::remove_all(root);
  BuildKit(root / "a");
  BuildKit(root / "b");
  size_t files = 0;
  for (const auto& e : fs::directory_iterator(root / "a")) {
    ++files;
    const fs::path twin = root / "b" / e.path().filename();
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_EQ(Bytes(e.path()), Bytes(twin)) << e.path().filename() << " differs between two runs";
    // The second comparison is with the kit made by the normal build, so the result must not
    // depend on the output folder either.
    EXPECT_EQ(Bytes(e.path()), Bytes(eng::UiKit::BuildDir() / e.path().filename()))
        << e.path().filename() << " differs from the build's kit";
  }
  // Without this, an empty folder would skip the loop and pass.
  EXPECT_GE(files, 2u) << "an index and at least one page";
  fs::remove_all(root);
}

TEST(UiKit, EverySourceIsASpriteWithItsPlaceAndSlices) {
  const auto kit = eng::UiKit::Load(eng::UiKit::BuildDir());
  ASSERT_TRUE(kit);
  size_t sources = 0;
  for (const auto& e : fs::directory_iterator(fs::path(SKY_DEFAULT_ASSETS) / "ui")) {
    if (e.path().extension() != ".svg") continue;
    ++sources;
    // A sprite is named after its source file without the extension, so Panel.svg is found as
    // Panel.
    const auto sprite = kit->Find(e.path().stem().string());
    ASSERT_TRUE(sprite) << e.path().stem();
    const glm::vec4 uv = sprite->uvRect;
    // The rectangle holds its origin in x and y and its size in z and w, hence the sums.
    EXPECT_TRUE(uv.x >= 0 && uv.y >= 0 && uv.x + uv.z <= 1.f && uv.y + uv.w <= 1.f) << e.path().stem();
  }
  // The loop found a sprite for each source. Equal counts then mean the kit holds no extra ones.
  EXPECT_EQ(kit->names().size(), sources);
  const auto panel = kit->Find("Panel"), star = kit->Find("StarFilled");
  EXPECT_TRUE(panel->sliced());
  EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 2.f);
  EXPECT_EQ(panel->pixelSize, glm::ivec2(400, 400)) << "drawn at twice its 200-unit size";
  EXPECT_FALSE(star->sliced());
  EXPECT_FALSE(kit->Find("NoSuchSprite"));
}

TEST(UiKit, NineSlicesKeepTheCornersAndStretchTheMiddle) {
  // No texture is given, because only the geometry and the texture coordinates are looked at.
  eng::Sprite sprite("Panel", nullptr);
  sprite.border = {40, 40, 40, 40};  // 20 canvas units at 2 pixels per unit
  sprite.pixelSize = {100, 100};
  sprite.pixelsPerUnit = 2.f;
  // A corner is 40 / 2 = 20 units times the scale, so 1.5 gives 30. At a width of 30 two corners
  // of 20 do not fit, and each gets half, 15.
  struct Case {
    glm::vec2 size;
    float scale;
    float corner;  // expected corner width on screen
  } cases[] = {{{300, 200}, 1.f, 20.f}, {{300, 200}, 1.5f, 30.f}, {{30, 200}, 1.f, 15.f} /* squeezed: halves meet */};
  for (const Case& c : cases) {
    eng::UiPainter::Quad q;
    // Corners run bottom left, top left, top right, bottom right. The width is therefore corner 3
    // minus corner 0, as measured below.
    q.corners[0] = {0, 0};
    q.corners[1] = {0, c.size.y};
    q.corners[2] = c.size;
    q.corners[3] = {c.size.x, 0};
    const auto parts = eng::UiSystem::NineSlice(q, sprite, glm::vec3(c.scale));
    // A full split has nine parts. In the squeezed case the middle column has no width, which can
    // leave two columns of three.
    ASSERT_GE(parts.size(), 6u);
    const auto& bottomLeft = parts.front();
    EXPECT_NEAR(bottomLeft.corners[3].x - bottomLeft.corners[0].x, c.corner, 1e-3f) << c.size.x;
    // The border is 40 of 100 pixels, so 0.4. Squeezing changes the size on screen but not the
    // part of the picture shown.
    EXPECT_NEAR(bottomLeft.uvRect.z, 0.4f, 1e-5f) << "the corner shows the picture's whole border";
    // The parts end with the top right one, whose outer corner must meet the rectangle's.
    EXPECT_EQ(parts.back().corners[2], c.size) << "the slices cover the rectangle";
  }
}
