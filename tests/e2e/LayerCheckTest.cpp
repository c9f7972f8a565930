// The layer checker (scripts/check_layers.py) on the small tree in fixtures/layers: clean it passes;
// with one forbidden include planted in a copy it fails and names the file and the line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

#include "support/ReadText.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs the layer checker as a separate process on a throwaway copy of a small source tree and
// judges it by exit code and printed text. The fixture makes the copy, Plant edits one file in it,
// and Run returns an Outcome with stdout and stderr together. The codes expected are 0 for a tree
// that passes, 1 for a forbidden include and 2 for a root that cannot be checked. The
// parameterized test plants one include per case, so each failure can be tied to a single line.
struct Outcome {
  int code;
  std::string out;
};

class LayerCheck : public ::testing::Test {
 protected:
  // `dir` is initialised before this body runs, so tree() is already usable here. Working on a
  // copy lets Plant rewrite files without touching the shared fixture.
  LayerCheck() { fs::copy(fs::path(SKY_FIXTURES) / "layers", tree(), fs::copy_options::recursive); }

  fs::path tree() const { return dir.path() / "tree"; }

  Outcome Run(const fs::path& root) const {
    // The output file lies beside the tree, not in it, so the checker does not find its own output
    // among the files it scans.
    const fs::path out = dir.path() / "checker.txt";
    const std::string cmd = std::string(SKY_PYTHON) + " " + SKY_LAYER_CHECKER + " " + root.string() + " >" +
                            out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code itself. -1 stands for a checker that
    // did not exit normally, for instance one killed by a signal, and matches none of the expected
    // codes.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, skytest::ReadText(out)};
  }

  // Puts `line` after the first line of `file`, so it becomes line 2.
  void Plant(const std::string& file, const std::string& line) const {
    const fs::path path = tree() / file;
    std::string text = skytest::ReadText(path);
    // Stops a misspelt or missing path from being written as a new file that holds only the
    // planted line. The assertion leaves Plant alone; the calling test carries on.
    ASSERT_FALSE(text.empty()) << path;
    text.insert(text.find('\n') + 1, line + "\n");
    // The unnamed stream truncates the file and closes it at the end of this statement, so the
    // text is on disk before the checker starts.
    std::ofstream(path) << text;
  }

  skytest::TempDir dir;
};

TEST_F(LayerCheck, CleanTreePasses) {
  // The fixture holds the near misses: engine folders named like game ones, a local "state/" header,
  // a commented-out include, engine code on SDL and Bullet, and a server under apps/ on SQLite.
  const Outcome o = Run(tree());
  EXPECT_EQ(o.code, 0) << o.out;
}

TEST_F(LayerCheck, RootWithoutEngineIsAnError) {
  // This path is never created. Expecting 2 rather than 1 keeps a bad root distinct from a tree
  // with violations, and the message must name the path.
  const Outcome o = Run(dir.path() / "nowhere");
  EXPECT_EQ(o.code, 2) << o.out;
  EXPECT_NE(o.out.find("nowhere"), std::string::npos) << o.out;
}

struct Planted {
  const char* what;
  std::string file;
  std::string include;
  std::string mentions;
  // GoogleTest finds this through argument-dependent lookup and prints the case's description
  // instead of the struct's raw bytes.
  friend void PrintTo(const Planted& p, std::ostream* os) { *os << p.what; }
};

class PlantedInclude : public LayerCheck, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedInclude, FailsNamingFileAndLine) {
  const Planted& p = GetParam();
  Plant(p.file, p.include);
  const Outcome o = Run(tree());
  EXPECT_EQ(o.code, 1) << o.out;
  const std::string where = p.file + ":2: ";
  const size_t at = o.out.find(where);
  ASSERT_NE(at, std::string::npos) << o.out;
  // Cuts out just the reported line, so `mentions` must appear beside its own file and line and
  // not somewhere else in the output. If no newline follows, substr stops at the end of the text.
  const std::string line = o.out.substr(at, o.out.find('\n', at) - at);
  EXPECT_NE(line.find(p.mentions), std::string::npos) << line;
  EXPECT_NE(o.out.find("1 forbidden include"), std::string::npos) << "only the planted line: " << o.out;
}

// The fields are the description, the file to edit, the include to plant and the wording expected
// on the reported line. The last case reaches Bullet through a second engine header, so its
// wording must also name the header in between.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedInclude,
    ::testing::Values(
        Planted{"engine names game/", "engine/core/Widget.cpp", R"(#include "game/GameTypes.h")", "game header"},
        Planted{"engine names a game folder", "engine/core/Widget.h", R"(#include "hero/Hero.h")", "game header"},
        Planted{"engine names a game file its own folder lacks", "engine/ui/Panel.cpp", R"(#include "state/Flow.h")",
                "game header"},
        Planted{"sdk names a file of the game root", "sdk/ads/Ads.cpp", R"(#include "GameTypes.h")", "game header"},
        Planted{"engine names sdk/", "engine/core/Widget.cpp", R"(#include "sdk/ads/Ads.h")", "sdk header"},
        Planted{"game on SDL", "game/hero/Hero.cpp", "#include <SDL.h>", "SDL"},
        Planted{"game on SDL, quoted", "game/hero/Hero.cpp", R"(#include "SDL.h")", "SDL"},
        Planted{"game on SDL_mixer", "game/state/Flow.h", "#include <SDL2/SDL_mixer.h>", "SDL"},
        Planted{"game on Bullet", "game/hero/Hero.h", "#include <btBulletDynamicsCommon.h>", "Bullet"},
        Planted{"game on a Bullet folder", "game/hero/Hero.h",
                "#include <BulletCollision/CollisionShapes/btBoxShape.h>", "Bullet"},
        Planted{"game on DetourCrowd", "game/hero/Hero.cpp", "#include <DetourCrowd.h>", "Recast/Detour"},
        Planted{"game on Recast", "game/hero/Hero.cpp", "#include <Recast.h>", "Recast/Detour"},
        Planted{"sdk on SQLite", "sdk/ads/Ads.cpp", "#include <sqlite3.h>", "SQLite"},
        Planted{"sdk on curl", "sdk/ads/Ads.h", "#include <curl/curl.h>", "curl"},
        Planted{"game on GL", "game/hero/Hero.cpp", "#include <GL/gl.h>", "GL"},
        Planted{"game on epoxy", "game/hero/Hero.cpp", "#include <epoxy/gl.h>", "GL"},
        Planted{"game on GLES", "game/hero/Hero.cpp", "#include <GLES3/gl3.h>", "GL"},
        Planted{"the game's program on CLI11", "apps/skylinehero/main.cpp", "#include <CLI/CLI.hpp>", "CLI11"},
        Planted{"game on an engine header holding Bullet", "game/hero/Hero.h", R"(#include "engine/physics/World.h")",
                "engine-internal header exposing Bullet"},
        Planted{"game on an engine header holding Bullet inside", "game/state/Flow.h",
                R"(#include "engine/physics/Contacts.h")", "exposing Bullet (through engine/physics/World.h)"}));

}  // namespace
