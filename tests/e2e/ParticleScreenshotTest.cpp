// An explosion draws: the real executable renders the explosion fixture (the shipped effect
// prefabs beside a scene with one "Explosion"), and the pixels around where the scene puts it are
// bright and warm, while the night sky beside it keeps its colour.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& launcher, const fs::path& assets, const fs::path& shot) {
  const std::string suppressions = (fs::path(SKY_FIXTURES) / ".." / "lsan.supp").lexically_normal().string();
  const std::string cmd = "LSAN_OPTIONS=suppressions=" + suppressions + ":print_suppressions=0 " + launcher + " " +
                          SKY_GAME_BINARY + " --assets " + assets.string() + " --data-dir " +
                          (assets / "data").string() + " --scene ExplosionShot --frames 4 --screenshot " +
                          shot.string() + " >" + (assets / "game.log").string() + " 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

glm::vec3 Pixel(const eng::Texture& png, int x, int y) {
  y = png.height() - 1 - y;  // the file's first row is the top
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(png.width()) + static_cast<size_t>(x)) * 4;
  return glm::vec3(png.pixels()[i], png.pixels()[i + 1], png.pixels()[i + 2]) / 255.f;
}

TEST(ParticleScreenshot, AnExplosionDrawsBrightAndWarmWhereItIs) {
  skytest::TempDir dir;
  fs::copy(fs::path(SKY_FIXTURES) / "fx", dir.path(), fs::copy_options::recursive);
  fs::create_directories(dir.path() / "prefabs");
  fs::copy(fs::path(SKY_DEFAULT_ASSETS) / "prefabs/effects", dir.path() / "prefabs/effects", fs::copy_options::recursive);
  const fs::path shot = dir.path() / "explosion.png";
  if (RunGame("SDL_VIDEODRIVER=offscreen", dir.path(), shot) != 0 &&
      std::system("command -v xvfb-run >/dev/null 2>&1") == 0)
    RunGame("xvfb-run -a", dir.path(), shot);
  if (!fs::exists(shot)) GTEST_SKIP() << "no window with OpenGL 3.3 here";
  const auto png = eng::Texture::Load(shot);
  ASSERT_TRUE(png);

  // Where the explosion lands on screen, from the same scene loaded headless at the shot's size.
  eng::EngineOptions o;
  o.assetsDir = dir.path();
  o.dataDir = dir.path() / "data-headless";
  o.headless = true;
  eng::Engine e(o, eng::RegisterPlatformTypes, eng::PrefStore::InMemory());
  e.input().SetScreenSize(png->width(), png->height());
  e.scenes().LoadBuildList();
  ASSERT_TRUE(e.scenes().LoadNow("ExplosionShot")) << e.scenes().lastError();
  const glm::vec3 at = e.world().Find("Explosion")->transform().position();
  const glm::vec2 centre(eng::Camera::main(e.world())->WorldToScreenPoint(at));

  int warm = 0, total = 0;
  for (int dy = -30; dy <= 30; dy += 3)
    for (int dx = -30; dx <= 30; dx += 3, ++total) {
      const glm::vec3 c = Pixel(*png, static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
      if (c.r > 0.6f && c.r >= c.b) ++warm;  // white flash or orange fire; sky and road are dark
    }
  EXPECT_GT(warm, total / 3) << "fire and flash around (" << centre.x << ", " << centre.y << ")";
  const glm::vec3 sky = Pixel(*png, 40, png->height() - 40);
  EXPECT_NEAR(sky.r, 0.118f, 0.03f);
  EXPECT_NEAR(sky.b, 0.29f, 0.03f);
}

}  // namespace
