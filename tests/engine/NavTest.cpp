// Navigation on a small fixture level: a walkable ground, a wall across the middle and a detached island.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeInfo.h"
#include "support/TestWorld.h"
#include "NavTestSupport.h"

using eng::NavMeshAgent;
using eng::NavMeshPathStatus;
using nlohmann::json;

namespace {

using navtest::Agent;
using navtest::Box;
using navtest::Register;

class NavTest : public ::testing::Test {
 protected:
  // Loads the level together with the test's own objects. The ground covers -15 to 15 both ways,
  // the wall x from -0.5 to 0.5 and z from -10 to 6, and the island z from 37 to 43. From z = 0
  // the shorter way round the wall is therefore past its end at z = 6.
  void Build(json extra, int maxAgents = 16) {
    eng::InstallPhysics(w.engine());
    eng::InstallNav(w.engine());
    json objects = json::array({
        {{"name", "Nav"},
         {"components", json::array({{{"type", "NavMeshSettings"}, {"fields", {{"maxAgents", maxAgents}}}}})}},
        Box("Ground", {0, -0.5f, 0}, {30, 1, 30}, true),
        Box("Wall", {0, 1, -2}, {1, 2, 16}, false),
        Box("Island", {0, -0.5f, 40}, {6, 1, 6}, true),
    });
    for (auto& o : extra) objects.push_back(o);
    w.WriteScene("Main", objects);
    ASSERT_TRUE(w.Load("Main"));
    ASSERT_TRUE(w.engine().GetSystem<eng::NavSystem>()->hasNavMesh());
  }
  NavMeshAgent* AgentOf(const std::string& name) { return w.world().Find(name)->GetComponent<NavMeshAgent>(); }
  glm::vec3 Pos(const std::string& name) { return w.world().Find(name)->transform().position(); }
  // Distance in the ground plane, so that a small offset in height between mesh and floor does not
  // count.
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

  skytest::TestWorld w{Register};
};

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
  Build(json::array({Agent("A", {-5, 0, 0}, 0.5f)}));
  NavMeshAgent* a = AgentOf("A");
  w.Frames(1);
  ASSERT_TRUE(a->isOnNavMesh());
  const glm::vec3 goal{5, 0, 0};
  ASSERT_TRUE(a->SetDestination(goal));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
  // The straight line is 10 m. The way round the wall's end at z = 6 is at least 16 m: 7.5 m to
  // the corner, 1 m past the wall and 7.5 m on.
  EXPECT_GT(a->remainingDistance(), 10.f) << "around the wall, not through it";
  bool crossedWall = false;
  // Fifteen seconds at 60 frames, looked at frame by frame so that a quick cut through the wall
  // cannot slip by.
  for (int i = 0; i < 60 * 15; ++i) {
    w.Frames(1);
    const glm::vec3 p = Pos("A");
    if (std::fabs(p.x) < 0.5f && p.z < 6.f) crossedWall = true;
  }
  EXPECT_FALSE(crossedWall);
  EXPECT_LE(Flat(Pos("A"), goal), 0.5f + 0.05f);
  EXPECT_LT(glm::length(a->velocity()), 0.1f);
}

TEST_F(NavTest, DestinationSetInTheSceneIsWalkedToFromTheStart) {
  json walker = Agent("Walker", {-5, 0, 10});
  walker["components"][0]["fields"]["destination"] = {5, 0, 10};
  Build(json::array({walker, Agent("Idle", {-5, 0, -10})}));
  NavMeshAgent* a = AgentOf("Walker");
  const eng::FieldInfo* field = a->typeInfo()->FindField("destination");
  ASSERT_NE(field, nullptr);
  // write turns the field's current value into JSON, so an agent with no destination gives null
  // and not the origin.
  EXPECT_EQ(field->write(*a), json({5.0, 0.0, 10.0}));
  EXPECT_TRUE(field->write(*AgentOf("Idle")).is_null()) << "an agent without one has none";
  w.Seconds(5.0);
  EXPECT_LT(Flat(Pos("Walker"), {5, 0, 10}), 0.3f) << "no code asked it to go";
  EXPECT_LT(Flat(Pos("Idle"), {-5, 0, -10}), 0.01f);
}

TEST(NavTiles, PathsRunAcrossTheTilesOfALargeLevel) {
  skytest::TestWorld w(Register);
  eng::InstallPhysics(w.engine());
  eng::InstallNav(w.engine());
  // 130 m of street at 0.2 m cells spans three 256-cell tiles; a wall in the middle tile forces a detour.
  json agent = Agent("Runner", {-60, 0, 0});
  agent["components"][0]["fields"]["speed"] = 25;
  agent["components"][0]["fields"]["acceleration"] = 60;
  w.WriteScene("Main", json::array({Box("Street", {0, -0.5f, 0}, {130, 1, 12}, true),
                                    Box("Wall", {0, 1, -1}, {1, 2, 10}, false), agent}));
  ASSERT_TRUE(w.Load("Main"));
  ASSERT_TRUE(w.engine().GetSystem<eng::NavSystem>()->hasNavMesh());
  auto* a = w.world().Find("Runner")->GetComponent<NavMeshAgent>();
  w.Frames(1);
  ASSERT_TRUE(a->SetDestination({60, 0, -4}));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete) << "the tiles are joined";
  // The wall covers z from -6 to 4 of a street that ends at 6, so the way leads past z = 4. A
  // straight line would be 120.07 m and the bend round the wall makes it at least 120.66 m; the
  // limit lies between the two.
  EXPECT_GT(a->remainingDistance(), 120.5f) << "around the wall";
  w.Seconds(8.0);
  const glm::vec3 p = w.world().Find("Runner")->transform().position();
  EXPECT_LT(glm::length(glm::vec2(p.x - 60.f, p.z + 4.f)), 0.5f);
}

TEST_F(NavTest, StoppedAgentHoldsAndResumes) {
  Build(json::array({Agent("A", {-5, 0, 10})}));
  NavMeshAgent* a = AgentOf("A");
  w.Frames(1);
  a->SetDestination({5, 0, 10});
  w.Seconds(1.0);
  // isStopped keeps the destination, so Resume below goes on without a new SetDestination.
  a->isStopped = true;
  w.Seconds(1.0);  // brakes within this second
  const glm::vec3 held = Pos("A");
  w.Seconds(1.0);
  EXPECT_LT(Flat(Pos("A"), held), 0.01f);
  // Shows that the agent had set off; without that, holding still would prove nothing.
  EXPECT_GT(Flat(held, {-5, 0, 10}), 1.f);
  a->Resume();
  w.Seconds(6.0);
  EXPECT_LT(Flat(Pos("A"), {5, 0, 10}), 0.3f);
}

TEST_F(NavTest, CrossingAgentsKeepApart) {
  // The 0.2 m offset in z keeps the two from meeting exactly head-on.
  Build(json::array({Agent("A", {-6, 0, 10}), Agent("B", {6, 0, 10.2f})}));
  w.Frames(1);
  AgentOf("A")->SetDestination({6, 0, 10});
  AgentOf("B")->SetDestination({-6, 0, 10});
  float closest = 1e9f;
  for (int i = 0; i < 60 * 8; ++i) {
    w.Frames(1);
    // The smallest distance over the whole crossing counts, not the one at the end.
    closest = std::min(closest, Flat(Pos("A"), Pos("B")));
  }
  EXPECT_GT(closest, 0.8f) << "two radii of 0.5 may touch but not overlap much";
  EXPECT_LT(Flat(Pos("A"), {6, 0, 10}), 0.5f);
  EXPECT_LT(Flat(Pos("B"), {-6, 0, 10}), 0.5f);
}

TEST_F(NavTest, KnockedBackAgentFollowsItsBodyThenReattaches) {
  json enemy = Agent("Enemy", {-5, 0, 10});
  enemy["components"].push_back(
      {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"constraints", 112}, {"mass", 100}}}});
  enemy["components"].push_back(
      {{"type", "CapsuleCollider"}, {"fields", {{"center", {0, 1, 0}}, {"radius", 0.4}, {"height", 2}}}});
  Build(json::array({enemy}));
  NavMeshAgent* a = AgentOf("Enemy");
  auto* rb = w.world().Find("Enemy")->GetComponent<eng::Rigidbody>();
  w.Frames(1);
  a->SetDestination({5, 0, 10});
  w.Seconds(0.5);
  ASSERT_TRUE(a->isOnNavMesh());

  // A body that is no longer kinematic takes the object over from the agent. The impulse on 100 kg
  // gives 4 m/s up and -6 m/s along z, so after 0.3 s of ordinary gravity the object is near y =
  // 0.76 and z = 8.2, clear of both limits.
  rb->isKinematic = false;
  rb->AddForce({0, 400, -600}, eng::ForceMode::Impulse);
  w.Seconds(0.3);
  EXPECT_FALSE(a->isOnNavMesh()) << "a free body leaves the mesh";
  EXPECT_GT(Pos("Enemy").y, 0.3f) << "and the object goes where physics throws it";
  EXPECT_LT(Pos("Enemy").z, 9.f);
  w.Seconds(1.5);

  // The agent takes over again, and the destination from before the knock still holds: the test
  // does not set it a second time.
  rb->isKinematic = true;
  w.Frames(2);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(Pos("Enemy").y, 0.f, 0.3f) << "back on the mesh surface";
  w.Seconds(8.0);
  EXPECT_LT(Flat(Pos("Enemy"), {5, 0, 10}), 0.3f) << "it carries on to its destination";
}

TEST_F(NavTest, WarpMovesToTheMeshAndClearsThePath) {
  Build(json::array({Agent("A", {-5, 0, 10})}));
  NavMeshAgent* a = AgentOf("A");
  w.Frames(1);
  a->SetDestination({5, 0, 10});
  // The target is on the other side of the wall and half a metre up; Warp puts the agent on the
  // mesh there without walking.
  ASSERT_TRUE(a->Warp({8, 0.5f, -8}));
  EXPECT_LT(Flat(Pos("A"), {8, 0, -8}), 0.01f);
  EXPECT_NEAR(Pos("A").y, 0.f, 0.2f);
  EXPECT_FALSE(a->hasPath());
  w.Seconds(1.0);
  EXPECT_LT(Flat(Pos("A"), {8, 0, -8}), 0.01f) << "no path, no walking";
  EXPECT_FALSE(a->Warp({100, 0, 100})) << "nowhere near the mesh";
}

TEST_F(NavTest, RemovingAnAgentFreesItsCrowdSlot) {
  // The crowd has one slot. B is kept waiting, not refused for good, so it joins by itself once
  // A's agent component is destroyed.
  Build(json::array({Agent("A", {-5, 0, 10})}), 1);
  w.Frames(1);
  ASSERT_TRUE(AgentOf("A")->isOnNavMesh());
  eng::GameObject* b = w.world().CreateObject("B");
  b->transform().setPosition({5, 0, 10});
  auto* agentB = b->AddComponent<NavMeshAgent>();
  w.Frames(3);
  EXPECT_FALSE(agentB->isOnNavMesh()) << "the only slot is taken";
  w.world().Destroy(*AgentOf("A"));
  w.Frames(2);
  EXPECT_TRUE(agentB->isOnNavMesh());
}

TEST_F(NavTest, UnreachableDestinationsGivePartialOrInvalidPaths) {
  Build(json::array({Agent("A", {-5, 0, 10})}));
  NavMeshAgent* a = AgentOf("A");
  w.Frames(1);
  EXPECT_FALSE(a->SetDestination({100, 0, 100}));
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
  EXPECT_FALSE(a->hasPath());
  w.Seconds(1.0);
  EXPECT_LT(Flat(Pos("A"), {-5, 0, 10}), 0.01f);

  // The island has its own piece of mesh, so a target on it is accepted with a partial path,
  // unlike the point before, which is near no mesh.
  ASSERT_TRUE(a->SetDestination({0, 0, 40})) << "the island is on the mesh";
  EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
  w.Seconds(8.0);
  EXPECT_GT(Pos("A").z, 13.f) << "it goes to the edge nearest the island";
}

// A path query walks around the wall corner by corner; toward the island it stops at the edge nearest it.
TEST_F(NavTest, CalculatedPathsGoAroundObstaclesAndEndAtTheNearestReachablePoint) {
  Build(json::array());
  const eng::NavSystem& nav = *w.engine().GetSystem<eng::NavSystem>();
  struct Case {
    const char* what;
    glm::vec3 from, to;
    float minLength;    // walked along the corners
    glm::vec3 end;      // where the last corner lies
    float endTolerance;
  };
  // The wall case asks for 14 m, where the straight line has 10 and the way round at least 16.
  // Toward the island the path can get no farther than the ground's edge at z = 15, so there the
  // expected end differs from the target.
  const Case cases[] = {
      {"open ground", {-5, 0, 10}, {5, 0, 10}, 9.9f, {5, 0, 10}, 0.3f},
      {"around the wall", {-5, 0, 0}, {5, 0, 0}, 14.f, {5, 0, 0}, 0.3f},
      {"toward the island", {0, 0, 10}, {0, 0, 40}, 4.f, {0, 0, 15}, 1.f},
  };
  for (const Case& c : cases) {
    const std::vector<glm::vec3> path = nav.CalculatePath(c.from, c.to);
    ASSERT_GE(path.size(), 2u) << c.what;
    EXPECT_LT(Flat(path.front(), c.from), 0.3f) << c.what;
    EXPECT_LT(Flat(path.back(), c.end), c.endTolerance) << c.what;
    float length = 0.f;
    for (std::size_t i = 1; i < path.size(); ++i) length += Flat(path[i], path[i - 1]);
    EXPECT_GT(length, c.minLength) << c.what;
    // This looks at the corners alone; a segment straight through the wall would show up as a
    // length too short for its case.
    for (const glm::vec3& p : path)
      EXPECT_FALSE(std::fabs(p.x) < 0.5f && p.z > -10.f && p.z < 6.f) << c.what << ": a corner inside the wall";
  }
  EXPECT_TRUE(nav.CalculatePath({0, 0, 100}, {0, 0, 0}).empty()) << "a start far off the mesh has no path";
}

}  // namespace
