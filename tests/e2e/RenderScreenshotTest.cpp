// The game's window renders the demo scene: a screenshot taken by the real executable shows the
// primitives in their colours, the sun's shadows, the UI (text, a partly filled bar and dial, a
// button with its label) and the mini-map camera's picture in a UI image. Where each thing lands
// on screen comes from the same scene loaded headless, so the checks follow the scene's layout.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"
#include "support/ReadText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDemoAssets = fs::path(SKY_FIXTURES) / "render";

struct GameRun {
  int code = -1;
  std::string log;
};

// Leaks that libdbus and Mesa keep until exit are not ours: the child gets the suite's
// suppressions even when this test runs outside ctest. Every other leak still fails the run.
GameRun RunGame(const std::string& launcher, const fs::path& dir, const fs::path& shot) {
  const fs::path log = dir / "game.log";
  const std::string suppressions = (fs::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal().string();
  const std::string cmd = "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0 " + launcher + " " +
                          SKY_GAME_BINARY + " --assets " + kDemoAssets.string() + " --data-dir " +
                          (dir / "data").string() + " --frames 5 --screenshot " + shot.string() + " >" + log.string() +
                          " 2>&1";
  const int status = std::system(cmd.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, skytest::ReadText(log)};
}

// The game's own line about the failure, without the driver noise around it.
std::string GameError(const std::string& log) {
  const size_t at = log.find("skylinehero: ");
  return at == std::string::npos ? log : log.substr(at, log.find('\n', at) - at);
}

bool HaveXvfbRun() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Pixels of the screenshot as 0..1 colours, addressed like the input model (origin bottom-left),
// each averaged over a 3x3 patch so an edge pixel does not decide a check.
class Picture {
 public:
  explicit Picture(std::shared_ptr<eng::Texture> png) : png_(std::move(png)) {}
  int width() const { return png_->width(); }
  int height() const { return png_->height(); }
  glm::vec3 At(glm::vec2 p) const {
    glm::vec3 sum(0.f);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) sum += Pixel(static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy);
    return sum / 9.f;
  }
  glm::vec3 Pixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(height() - 1 - y, 0, height() - 1);  // the file's first row is the top
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width()) + static_cast<size_t>(x)) * 4;
    const auto& px = png_->pixels();
    return glm::vec3(px[i], px[i + 1], px[i + 2]) / 255.f;
  }
  // Pixels of the rectangle within `tolerance` of `colour`.
  int Count(const eng::ScreenRect& r, glm::vec3 colour, float tolerance) const {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        if (glm::distance(Pixel(x, y), colour) <= tolerance) ++n;
    return n;
  }

 private:
  std::shared_ptr<eng::Texture> png_;
};

float Luma(glm::vec3 c) { return glm::dot(c, glm::vec3(0.299f, 0.587f, 0.114f)); }

testing::AssertionResult Near(glm::vec3 got, glm::vec3 want, float tolerance = 0.08f) {
  const float d = glm::distance(got, want);
  if (d <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "colour (" << got.r << ", " << got.g << ", " << got.b << ") is " << d
                                     << " from (" << want.r << ", " << want.g << ", " << want.b << ")";
}

testing::AssertionResult Dominant(glm::vec3 c, int channel, float factor = 1.6f) {
  for (int k = 0; k < 3; ++k)
    if (k != channel && !(c[channel] > factor * c[k] + 0.03f))
      return testing::AssertionFailure() << "colour (" << c.r << ", " << c.g << ", " << c.b
                                         << ") is not mostly channel " << channel;
  return testing::AssertionSuccess();
}

class DemoScreenshot : public ::testing::Test {
 protected:
  // One game run for the whole suite: it is the slow part.
  struct Suite {
    skytest::TempDir dir;
    std::string log;
    std::shared_ptr<eng::Texture> shot;
    bool noWindow = false;
  };
  static void SetUpTestSuite() {
    suite_ = std::make_unique<Suite>();
    const fs::path shot = suite_->dir.path() / "demo.png";
    // SDL's offscreen driver needs no X server; xvfb-run is the fallback.
    GameRun run = RunGame("SDL_VIDEODRIVER=offscreen", suite_->dir.path(), shot);
    if (run.code != 0 && HaveXvfbRun()) run = RunGame("xvfb-run -a", suite_->dir.path(), shot);
    suite_->log = run.log;
    if (run.code == 0 && fs::exists(shot)) suite_->shot = eng::Texture::Load(shot);
    suite_->noWindow = run.code == 1 && (run.log.find("cannot open a window") != std::string::npos ||
                                         run.log.find("no display") != std::string::npos);
  }
  static void TearDownTestSuite() { suite_.reset(); }

  void SetUp() override {
    // On a developer's machine without GL the pixels cannot be checked; CI must check them.
    if (suite_->noWindow && std::getenv("CI") != nullptr)
      FAIL() << "CI is set but no window with OpenGL 3.3 could be made: " << GameError(suite_->log);
    if (suite_->noWindow) GTEST_SKIP() << "no window with OpenGL 3.3 here: " << GameError(suite_->log);
    ASSERT_TRUE(suite_->shot) << "the game did not write its screenshot:\n" << suite_->log;
    picture_.emplace(suite_->shot);
    eng::EngineOptions o;
    o.assetsDir = kDemoAssets;
    o.dataDir = suite_->dir.path() / "headless";
    engine_ = std::make_unique<eng::Engine>(o, eng::RegisterPlatformTypes, eng::PrefStore::InMemory());
    eng::InstallPlatformSystems(*engine_);
    engine_->scenes().LoadBuildList();
    ASSERT_TRUE(engine_->scenes().LoadNow("Demo")) << engine_->scenes().lastError();
    engine_->input().SetScreenSize(picture_->width(), picture_->height());
    engine_->Frame(1.f / 60.f);
  }

  eng::GameObject& Object(const char* name) {
    eng::GameObject* go = engine_->world().FindAny(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  eng::ScreenRect RectOf(const char* name) {
    auto r = engine_->GetSystem<eng::UiSystem>()->ScreenRectOf(Object(name));
    EXPECT_TRUE(r.has_value()) << name;
    return r.value_or(eng::ScreenRect{});
  }
  // A point of the rectangle given in 0..1 of its width and height.
  static glm::vec2 Inside(const eng::ScreenRect& r, float u, float v) { return {r.x + u * r.w, r.y + v * r.h}; }
  glm::vec2 OnScreen(glm::vec3 world) {
    return glm::vec2(eng::Camera::main(engine_->world())->WorldToScreenPoint(world));
  }

  static inline std::unique_ptr<Suite> suite_;
  std::optional<Picture> picture_;
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(DemoScreenshot, PrimitivesShowTheirOwnColours) {
  // Light and fog change how bright a surface is, hardly its hue.
  struct Case {
    const char* object;
    glm::vec3 material;
  };
  for (const Case c : {Case{"RedBox", {0.9f, 0.2f, 0.2f}}, Case{"BlueTower", {0.2f, 0.35f, 0.9f}},
                       Case{"Pill", {0.7f, 0.3f, 0.8f}}, Case{"Ball", {0.95f, 0.95f, 0.95f}}}) {
    SCOPED_TRACE(c.object);
    const glm::vec3 seen = picture_->At(OnScreen(Object(c.object).transform().position()));
    EXPECT_GT(glm::dot(glm::normalize(seen), glm::normalize(c.material)), 0.97f)
        << "seen (" << seen.r << ", " << seen.g << ", " << seen.b << ")";
    EXPECT_GT(Luma(seen), 0.2f);
  }
  const glm::vec3 sign = picture_->At(OnScreen(Object("Billboard").transform().position()));
  EXPECT_TRUE(Near(sign, {0.1f, 0.85f, 0.9f})) << "the 2D sprite, unlit";
}

TEST_F(DemoScreenshot, TheSunCastsTheBallsShadowOnTheGround) {
  const glm::vec3 sun = Object("Sun").transform().forward();
  ASSERT_LT(sun.y, -0.2f);
  const glm::vec3 ball = Object("Ball").transform().position();
  const glm::vec3 shadow = ball + sun * (ball.y / -sun.y);
  // Beside the shadow, across the light's direction.
  const glm::vec3 across = glm::normalize(glm::vec3(-sun.z, 0.f, sun.x));
  const glm::vec3 inShadow = picture_->At(OnScreen(shadow));
  const glm::vec3 inSun = picture_->At(OnScreen(shadow + across * 1.5f));
  EXPECT_TRUE(Dominant(inSun, 1, 1.2f)) << "ground";
  EXPECT_LT(Luma(inShadow), 0.8f * Luma(inSun)) << "shadow " << Luma(inShadow) << " vs sunlit " << Luma(inSun);
  EXPECT_GT(Luma(inShadow), 0.1f) << "ambient light still reaches the shadow";
}

TEST_F(DemoScreenshot, TheUiShowsFillsTextAndTheButton) {
  const glm::vec3 green(0.2f, 0.85f, 0.25f), frame(0.08f, 0.08f, 0.1f);
  const auto bar = RectOf("HealthBar");
  EXPECT_TRUE(Near(picture_->At(Inside(bar, 0.3f, 0.5f)), green)) << "filled part";
  EXPECT_TRUE(Near(picture_->At(Inside(bar, 0.57f, 0.5f)), green)) << "still inside 0.6";
  EXPECT_LT(Luma(picture_->At(Inside(bar, 0.63f, 0.5f))), 0.25f) << "past 0.6: the dark frame";
  EXPECT_LT(Luma(picture_->At(Inside(bar, 0.9f, 0.5f))), 0.25f);

  // Radial from the top, clockwise, 0.6 of a turn: the right half is filled, the upper left is not.
  const glm::vec3 gold(1.f, 0.75f, 0.1f);
  const auto dial = RectOf("PowerDial");
  EXPECT_TRUE(Near(picture_->At(Inside(dial, 0.8f, 0.8f)), gold));
  EXPECT_TRUE(Near(picture_->At(Inside(dial, 0.8f, 0.2f)), gold));
  EXPECT_TRUE(Near(picture_->At(Inside(dial, 0.3f, 0.15f)), gold)) << "just past half a turn";
  EXPECT_LT(Luma(picture_->At(Inside(dial, 0.2f, 0.8f))), 0.25f) << "the unfilled quarter";
  EXPECT_TRUE(Near(picture_->At(Inside(dial, 0.2f, 0.8f)), frame, 0.15f));

  const auto button = RectOf("PlayButton");
  EXPECT_TRUE(Near(picture_->At(Inside(button, 0.08f, 0.15f)), {0.95f, 0.45f, 0.1f})) << "button colour";
  const int labelPixels = picture_->Count(RectOf("PlayLabel"), glm::vec3(1.f), 0.1f);
  EXPECT_GT(labelPixels, 150) << "white glyphs of \"Play\" on the button";
  EXPECT_LT(labelPixels, static_cast<int>(button.w * button.h) / 3) << "glyphs, not a white box";
  EXPECT_GT(picture_->Count(RectOf("Title"), glm::vec3(1.f), 0.1f), 300) << "the title's glyphs";
}

TEST_F(DemoScreenshot, TheMiniMapImageShowsTheTextureCamerasPicture) {
  const auto frame = RectOf("MiniMapFrame");
  EXPECT_TRUE(Near(picture_->At(Inside(frame, 0.5f, 0.f) + glm::vec2(0, 2)), glm::vec3(1.f))) << "white border";
  const auto map = RectOf("MiniMap");
  const auto* cam = Object("MiniMapCam").GetComponent<eng::Camera>();
  ASSERT_NE(cam->targetTexture, nullptr);
  // Where the camera sees the tower (from above) is where the image shows it: not mirrored or flipped.
  const glm::vec3 tower = cam->WorldToViewportPoint(Object("BlueTower").transform().position());
  EXPECT_TRUE(Dominant(picture_->At(Inside(map, tower.x, tower.y)), 2)) << "the tower seen from above";
  const glm::vec3 box = cam->WorldToViewportPoint(Object("YellowBox").transform().position());
  const glm::vec3 yellow = picture_->At(Inside(map, box.x, box.y - 0.01f));
  EXPECT_GT(std::min(yellow.r, yellow.g), 1.5f * yellow.b) << "the yellow box near the map's top edge";
  EXPECT_TRUE(Dominant(picture_->At(Inside(map, 0.25f, 0.5f)), 1, 1.05f)) << "ground from above";
}

}  // namespace
