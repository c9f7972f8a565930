// The autopilot's finger on the on-screen stick, in the fixture streets with the bare controls and
// with the level HUD: the stick reads the direction the finger holds, and the hero walks that way
// relative to the camera.

#include <gtest/gtest.h>

#include <memory>

#include "GameRun.h"
#include "GameTypes.h"
#include "engine/app/Engine.h"
#include "engine/render/Camera.h"
#include "hero/NewTouch.h"
#include "hero/PlayerController.h"
#include "support/autopilot/AutopilotHands.h"

namespace {

// Filled by the probe while the engine runs and read by the test afterwards. Everything stays zero
// if no hero ever appears, which the check on the stick then reports.
struct Held {
  glm::vec3 stick{0.f};
  glm::vec3 heroFrom{0.f}, heroTo{0.f};
  glm::vec3 cameraForward{0.f}, cameraRight{0.f};
};

// Holds one stick direction from the first frame on; notes the stick and the hero's walk.
class SteerProbe : public eng::EngineSystem {
 public:
  SteerProbe(eng::Engine& engine, glm::vec2 direction, Held& out) : engine_(engine), hands_(engine), direction_(direction), out_(out) {}
  const char* name() const override { return "SteerProbe"; }
  // The finger is steered even in frames without a hero. Such frames return before the counter
  // moves, so the starting position is taken in the first frame that has a hero, while heroTo is
  // overwritten each time and ends as the last position seen.
  void OnEndOfFrame() override {
    hands_.BeginFrame();
    hands_.Steer(direction_);
    PlayerController* hero = PlayerController::Instance.get();
    if (!hero) return;
    if (frames_++ == 0) out_.heroFrom = hero->transform().position();
    out_.heroTo = hero->transform().position();
    out_.stick = NewTouch::InputVector;
    if (const eng::Camera* cam = eng::Camera::main(engine_.world())) {
      out_.cameraForward = cam->transform().forward();
      out_.cameraRight = cam->transform().right();
    }
  }

 private:
  eng::Engine& engine_;
  AutopilotHands hands_;
  glm::vec2 direction_;
  Held& out_;
  int frames_ = 0;
};

struct SteerCase {
  const char* fixture;
  const char* scene;
  glm::vec2 direction;
};

const SteerCase kCases[] = {
    {"levels-rules", "Level1", {0.f, 1.f}},  {"levels-rules", "Level1", {-1.f, 0.f}},
    {"levels-hud", "HudFight", {0.f, 1.f}},  {"levels-hud", "HudFight", {0.f, -1.f}},
    {"levels-hud", "HudFight", {-1.f, 0.f}}, {"levels-hud", "HudFight", {1.f, 0.f}},
};

// Drops the height and scales to length 1: (3, 7, 4) becomes (0.6, 0.8). A vector with no ground
// part has no direction and would give NaN.
glm::vec2 Flat(glm::vec3 v) { return glm::normalize(glm::vec2(v.x, v.z)); }

TEST(AutopilotHands, TheStickReadsWhereTheFingerHoldsItAndTheHeroWalksThatWay) {
  for (const SteerCase& c : kCases) {
    // The stick's value is static and outlives each run, so it is cleared before every case, and
    // once more after the loop for tests that follow in this process.
    NewTouch::InputVector = glm::vec3(0.f);
    // Declared before the run because the probe holds a reference to it for as long as the engine
    // lives.
    Held held;
    e2e::GameRun run(std::filesystem::path(SKY_FIXTURES) / c.fixture);
    run.install = [&](eng::Engine& engine) {
      InstallGameSystems(engine);
      engine.AddSystem(std::make_unique<SteerProbe>(engine, c.direction, held));
    };
    ASSERT_EQ(run.Run({"--scene", c.scene, "--set-int", "SelectedChar=1", "--seconds", "1.5"}), 0);
    const std::string what = std::string(c.scene) + " (" + std::to_string(c.direction.x) + ", " +
                             std::to_string(c.direction.y) + ")";
    EXPECT_GT(glm::dot(glm::vec2(held.stick.x, held.stick.z), c.direction), 0.8f) << what;
    // The stick's y goes along the camera's forward and its x along the camera's right. Forward is
    // flattened to unit length first, so a camera tilted down does not weaken that share. For (0,
    // -1) the result is straight back towards the camera; for (-1, 0) it is the camera's left.
    const glm::vec2 wanted = Flat(c.direction.y * Flat(held.cameraForward).x * glm::vec3(1, 0, 0) +
                                  c.direction.y * Flat(held.cameraForward).y * glm::vec3(0, 0, 1) +
                                  c.direction.x * held.cameraRight);
    const glm::vec3 walked = held.heroTo - held.heroFrom;
    // An ASSERT, because Flat below needs a real distance to normalise; a hero that barely moved
    // would give a meaningless direction.
    ASSERT_GT(glm::length(glm::vec2(walked.x, walked.z)), 1.f) << what << ": the hero walked";
    // Both vectors have length 1, so 0.8 is the cosine of the largest angle allowed, about 37
    // degrees.
    EXPECT_GT(glm::dot(Flat(walked), wanted), 0.8f) << what << ": along the stick, relative to the camera";
  }
  NewTouch::InputVector = glm::vec3(0.f);
}

}  // namespace
