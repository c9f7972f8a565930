// The world fixture through the runner: a humanoid rig walks to a punching bag on the navigation mesh and
// its punch clip swings the hand volume into the bag's trigger. The scene uses engine classes only, so the
// game binary can load it for a screenshot; this program adds a recorder to the bag when the scene loads.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/app/Platform.h"
#include "engine/app/Runner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"
#include "support/ReadText.h"

using nlohmann::json;

namespace {

// Counts the limb volumes entering its trigger while the rig's base layer is in an attack state, the rule
// the game's fighters use, and remembers where the rig stood at the first one.
class HitRecorder : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override {
    eng::GameObject* rig = Find("Rig");
    auto* animator = rig ? rig->GetComponent<eng::Animator>() : nullptr;
    if (!animator) return;
    // During the fade into a punch the source state is still current; the punch is the next one.
    std::string state = animator->GetCurrentAnimatorStateInfo(0).name;
    if (!IsAttack(state)) state = animator->GetNextAnimatorStateInfo(0).name;
    if (!IsAttack(state)) {
      ++missedContacts;
      missedAt = static_cast<float>(time().time());
      return;
    }
    if (hits++ > 0) return;
    limb = other.name();
    attackState = state;
    firstHitAt = static_cast<float>(time().time());
    const glm::vec3 p = rig->transform().position();
    rigDistanceToGoal = glm::length(glm::vec2(p.x, p.z) - glm::vec2(goal.x, goal.z));
  }
  static bool IsAttack(const std::string& state) { return state.rfind("Punch", 0) == 0; }
  int hits = 0;
  int missedContacts = 0;
  float missedAt = -1.f;
  std::string limb;
  std::string attackState;
  float firstHitAt = -1.f;
  float rigDistanceToGoal = -1.f;
  glm::vec3 goal{0.f};

  static void Describe(eng::ClassBuilder<HitRecorder>& c) {
    c.Field("hits", &HitRecorder::hits)
        .Field("missedContacts", &HitRecorder::missedContacts)
        .Field("missedAt", &HitRecorder::missedAt)
        .Field("limb", &HitRecorder::limb)
        .Field("attackState", &HitRecorder::attackState)
        .Field("firstHitAt", &HitRecorder::firstHitAt)
        .Field("rigDistanceToGoal", &HitRecorder::rigDistanceToGoal);
  }
};

eng::RunnerSetup WorldSetup() {
  eng::RunnerSetup s;
  s.registerTypes = [](eng::TypeRegistry& r) {
    eng::RegisterPlatformTypes(r);
    r.Add<HitRecorder>("HitRecorder");
  };
  s.installSystems = [](eng::Engine& engine) {
    eng::InstallPlatformSystems(engine);
    engine.scenes().AddSceneLoaded([&engine](const eng::Scene&) {
      eng::GameObject* target = engine.world().Find("Target");
      eng::GameObject* rig = engine.world().Find("Rig");
      if (!target || !rig) return;
      auto* recorder = target->AddComponent<HitRecorder>();
      recorder->goal = rig->GetComponent<eng::NavMeshAgent>()->destination();
    });
  };
  return s;
}

TEST(WorldFixture, RigWalksToTheBagOnTheNavMeshAndPunchesIt) {
  skytest::TempDir dir;
  const auto trace = dir.path() / "trace.txt";
  const auto fields = dir.path() / "fields.json";
  const std::vector<std::string> dumped = {"Rig/Transform.position",
                                           "Rig/NavMeshAgent.destination",
                                           "Target/HitRecorder.hits",
                                           "Target/HitRecorder.missedContacts",
                                           "Target/HitRecorder.missedAt",
                                           "Target/HitRecorder.limb",
                                           "Target/HitRecorder.attackState",
                                           "Target/HitRecorder.firstHitAt",
                                           "Target/HitRecorder.rigDistanceToGoal"};
  std::vector<std::string> args = {"--headless",
                                   "--assets",
                                   std::string(SKY_FIXTURES) + "/world",
                                   "--data-dir",
                                   dir.path().string(),
                                   "--seconds",
                                   "4",
                                   "--trace-scenes",
                                   trace.string(),
                                   "--dump-fields",
                                   fields.string()};
  for (const std::string& field : dumped) args.insert(args.end(), {"--field", field});
  ASSERT_EQ(eng::Runner::Main(args, WorldSetup()), 0);
  EXPECT_EQ(skytest::ReadText(trace), "0.00 RigPunch\n");

  const json f = json::parse(skytest::ReadText(fields));
  SCOPED_TRACE(f.dump(1));
  const json destination = f["Rig/NavMeshAgent.destination"];
  ASSERT_TRUE(destination.is_array()) << "the scene sets the destination";
  const json at = f["Rig/Transform.position"];
  EXPECT_NEAR(at[0].get<double>(), destination[0].get<double>(), 0.1);
  EXPECT_NEAR(at[2].get<double>(), destination[2].get<double>(), 0.1) << "the rig walked 6 m to its goal";
  EXPECT_NEAR(at[1].get<double>(), 0.0, 0.15) << "on the ground (the mesh sits within a cell of it)";

  EXPECT_GE(f["Target/HitRecorder.hits"].get<int>(), 1);
  EXPECT_EQ(f["Target/HitRecorder.limb"], "RightHandVolume") << "Punch1 swings the right hand";
  EXPECT_EQ(f["Target/HitRecorder.attackState"], "Punch1");
  EXPECT_EQ(f["Target/HitRecorder.missedContacts"], 0) << "running arms never reach the bag";
  EXPECT_LT(f["Target/HitRecorder.rigDistanceToGoal"].get<double>(), 0.1) << "it punched from where it stopped";
  EXPECT_GT(f["Target/HitRecorder.firstHitAt"].get<double>(), 2.45) << "not before the punch begins";
  EXPECT_LT(f["Target/HitRecorder.firstHitAt"].get<double>(), 2.75) << "during the first swing";
}

}  // namespace
