// Bodies, forces, constraints, contact events and queries on small scenes built in code, stepped one fixed step
// (0.02 s) per frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "support/TestWorld.h"

using eng::BoxCollider;
using eng::ForceMode;
using eng::GameObject;
using eng::Rigidbody;
using eng::RigidbodyConstraints;
using eng::SphereCollider;

namespace {

// Expected values below depend on this number: 50 steps make one second, so Steps(150) simulates 3
// s, and a force of 100 on mass 2 adds 100 / 2 * 0.02 = 1 to the velocity.
constexpr float kStep = 0.02f;

// Records every contact callback it receives, as "Kind Other".
class ContactProbe : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& o) override { log.push_back("Enter " + o.name()); }
  void OnTriggerStay(eng::Collider& o) override { log.push_back("Stay " + o.name()); }
  void OnTriggerExit(eng::Collider& o) override { log.push_back("Exit " + o.name()); }
  // The entry uses the name of the Collision's gameObject, where the trigger entries use the
  // collider's own name. The two can differ when a collider sits on a child of the body's object.
  void OnCollisionEnter(const eng::Collision& c) override {
    log.push_back("Collision " + c.gameObject->name());
    // Stored by value because the tests read it long after the callback has returned. The object
    // pointers inside are still plain references, so compare them only while those objects exist.
    collisions.push_back(c);
  }
  // Matches whole entries only: "Enter Mover" does not count a "Stay Mover".
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  // In delivery order, which lets a test check both the sequence and, through back(), that nothing
  // followed an exit.
  std::vector<std::string> log;
  std::vector<eng::Collision> collisions;
};

// Passed to TestWorld to fill its type registry. A new component type used in these tests, apart
// from the screen point test with its own list, is added here.
void Register(eng::TypeRegistry& r) {
  eng::RegisterPhysicsTypes(r);
  r.Add<ContactProbe>("ContactProbe");
}

class PhysicsTest : public ::testing::Test {
 protected:
  // Physics is installed before the empty scene loads, and each test then creates its objects in
  // code. GoogleTest builds a new fixture per test, so changes to gravity or ignored layer pairs
  // on this engine's physics system end with the test.
  PhysicsTest() {
    eng::InstallPhysics(w.engine());
    w.WriteScene("Main", nlohmann::json::array());
    w.Load("Main");
  }

  GameObject* Object(const std::string& name, glm::vec3 position) {
    GameObject* go = w.world().CreateObject(name);
    go->transform().setPosition(position);
    return go;
  }
  // The size is the full edge length, so a box of height 1 reaches 0.5 above and below its
  // position. Without a body the collider is static; with one it falls unless the caller makes it
  // kinematic.
  GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size, bool body = false) {
    GameObject* go = Object(name, position);
    go->AddComponent<BoxCollider>()->size = size;
    if (body) go->AddComponent<Rigidbody>();
    return go;
  }
  // Centred at -0.5 with height 1, the top face lies exactly at y = 0. Resting heights in the
  // tests follow from that: a unit box settles with its centre at 0.5.
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  // A body floating free of gravity, for force bookkeeping.
  Rigidbody* FreeBody(float mass) {
    GameObject* go = Object("Free", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->mass = mass;
    return rb;
  }
  void Steps(int n) { w.Frames(n, kStep); }
  // The pointer is dereferenced unchecked, which relies on the constructor having installed
  // physics.
  eng::PhysicsSystem& physics() { return *w.engine().GetSystem<eng::PhysicsSystem>(); }

  // Its initialiser runs before the constructor body, so the engine already exists when physics is
  // installed into it.
  skytest::TestWorld w{Register};
};

// ---- bodies ----

TEST_F(PhysicsTest, BoxFallsOntoStaticGroundAndComesToRest) {
  Ground();
  GameObject* box = Box("Box", {0, 4, 0}, {1, 1, 1}, true);
  // After 0.2 s the box has dropped only about 0.2 m, so this checks free fall before any contact.
  Steps(10);
  EXPECT_LT(box->transform().position().y, 4.f) << "gravity pulls the body down";
  // The 3.5 m drop takes about 0.85 s, or 42 steps; the remaining steps give the box time to
  // settle.
  Steps(200);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(box->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

// The unit of the vector depends on the mode, and the mass only affects the result for Force and
// Impulse. The Acceleration and VelocityChange rows use masses other than 1 so that a wrong
// division by mass would show.
struct ForceCase {
  ForceMode mode;
  glm::vec3 vector;
  float mass;
  glm::vec3 expectedDeltaV;
};

TEST_F(PhysicsTest, EachForceModeGivesItsVelocityChangeInOneStep) {
  const ForceCase cases[] = {
      {ForceMode::Force, {100, 0, 0}, 2.f, {1.f, 0, 0}},          // F/m·dt
      {ForceMode::Acceleration, {0, 0, 50}, 2.f, {0, 0, 1.f}},    // a·dt
      {ForceMode::Impulse, {0, 0, 20000}, 1000.f, {0, 0, 20.f}},  // J/m: a thrown 1000-mass prop
      {ForceMode::VelocityChange, {0, 3, 0}, 5.f, {0, 3.f, 0}},   // as given
  };
  for (const ForceCase& c : cases) {
    Rigidbody* rb = FreeBody(c.mass);
    // The baseline is read after this step, so whatever velocity the body has picked up by then is
    // subtracted from the result.
    Steps(1);
    const glm::vec3 before = rb->velocity();
    rb->AddForce(c.vector, c.mode);
    Steps(1);
    const glm::vec3 dv = rb->velocity() - before;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(dv[i], c.expectedDeltaV[i], 1e-3f) << "mode " << static_cast<int>(c.mode);
    // No force is added before this step, so a force that was not cleared would change the
    // velocity a second time.
    Steps(1);
    EXPECT_NEAR(glm::length(rb->velocity() - before - dv), 0.f, 1e-4f) << "a force lasts one step only";
    w.world().Destroy(rb->gameObject());
  }
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndFallOnceReleased) {
  GameObject* go = Box("Prop", {0, 10, 0}, {1, 1, 1}, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  // In 0.4 s a dynamic body would fall about 0.8 m, so an unchanged height shows that gravity is
  // not applied.
  Steps(20);
  EXPECT_FLOAT_EQ(go->transform().position().y, 10.f);
  go->transform().setPosition({3, 12, 0});
  Steps(1);
  EXPECT_FLOAT_EQ(rb->position().x, 3.f) << "the body follows the Transform";
  EXPECT_FLOAT_EQ(rb->position().y, 12.f);

  // Release starts from the new height of 12. Ten steps of gravity cover roughly 0.2 m, which
  // takes the box to about 11.8, below the 11.9 limit.
  rb->isKinematic = false;
  Steps(10);
  const float fallen = go->transform().position().y;
  EXPECT_LT(fallen, 11.9f);

  // The box is moving down at nearly 2 m/s here. Exact equality afterwards shows that this speed
  // is not carried into the kinematic state.
  rb->isKinematic = true;
  Steps(10);
  EXPECT_FLOAT_EQ(go->transform().position().y, fallen) << "kinematic again: it stays where it is";
}

// An axis not marked as held is required to move, so each row needs a cause of motion on its free
// axes. Vertical motion comes from gravity, which is why the Y velocity can be zero in the XZ and
// Rotation rows.
struct FreezeCase {
  const char* name;
  RigidbodyConstraints constraints;
  glm::vec3 velocity;
  glm::vec3 angularVelocity;
  glm::bvec3 positionHeld;
  bool rotationHeld;
};

TEST_F(PhysicsTest, FrozenAxesHoldExactlyAndReleasingThemMovesAgain) {
  const FreezeCase cases[] = {
      {"Y", RigidbodyConstraints::FreezePositionY, {2, 0, 1}, {0, 0, 0}, {false, true, false}, false},
      {"XZ",
       RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
       {2, 0, 1},
       {},
       {true, false, true},
       false},
      {"Rotation", RigidbodyConstraints::FreezeRotation, {2, 0, 1}, {3, 2, 1}, {false, false, false}, true},
      {"All", RigidbodyConstraints::FreezeAll, {2, 2, 2}, {3, 2, 1}, {true, true, true}, true},
  };
  for (const FreezeCase& c : cases) {
    GameObject* go = Box(c.name, {0, 20, 0}, {1, 1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->constraints = c.constraints;
    // The reference pose is taken after one simulated step, and the velocities are set after that,
    // so the comparison covers only motion under the constraints.
    Steps(1);
    const glm::vec3 p0 = go->transform().position();
    const glm::quat q0 = go->transform().rotation();
    rb->setVelocity(c.velocity);
    rb->setAngularVelocity(c.angularVelocity);
    Steps(15);
    const glm::vec3 p1 = go->transform().position();
    for (int i = 0; i < 3; ++i) {
      if (c.positionHeld[i]) {
        // Exact comparison is intended: a held axis may not drift even by a rounding error, which
        // a tolerance would hide.
        EXPECT_EQ(p1[i], p0[i]) << c.name << " axis " << i;
      } else {
        EXPECT_NE(p1[i], p0[i]) << c.name << " axis " << i << " should move";
      }
    }
    if (c.rotationHeld) {
      EXPECT_EQ(go->transform().rotation(), q0) << c.name;
    }

    rb->constraints = RigidbodyConstraints::None;  // release all constraints
    // Gravity alone only moves Y. The push along Z adds 5 m/s, about 0.5 m over the next five
    // steps, so the Z check also works for the rows where Z was held.
    rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    Steps(5);
    EXPECT_NE(go->transform().position().y, p1.y) << c.name << ": released, gravity acts again";
    EXPECT_NE(go->transform().position().z, p1.z) << c.name;
    w.world().Destroy(*go);
    // Destroy takes effect at the end of a frame, so one frame has to pass before the next case
    // puts its box at the same spot.
    Steps(1);
  }
}

// A pile of boxes dropped from seeded positions and pushed by seeded forces every step.
std::vector<float> SeededPileRun(std::uint32_t seed) {
  // Each run owns a separate world, so no contacts, bodies or random state carry over from the
  // fixture or from an earlier run.
  skytest::TestWorld tw(Register);
  eng::InstallPhysics(tw.engine());
  tw.WriteScene("Main", nlohmann::json::array());
  tw.Load("Main");
  eng::Random& random = tw.engine().random();
  // Seeding comes before the first draw, because the positions, rotations and pushes all consume
  // the same sequence. Adding, removing or reordering a draw changes the whole pile that follows.
  random.Seed(seed);
  GameObject* ground = tw.world().CreateObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject* b = tw.world().CreateObject(std::string("Box").append(std::to_string(i)));
    // Braced arguments are evaluated left to right, so the X draw precedes the Z draw. Heights run
    // from 0.6 to 12.7 in steps of 1.1, which leaves a gap between neighbours at the start.
    b->transform().setPosition(
        {random.Range(-0.5f, 0.5f), 0.6f + 1.1f * static_cast<float>(i), random.Range(-0.5f, 0.5f)});
    b->transform().setEulerAngles({0, random.Range(0.f, 360.f), 0});
    // Odd indices become boxes and even ones spheres, six of each, so the comparison covers
    // contacts between both shapes.
    if (i % 2) {
      b->AddComponent<BoxCollider>();
    } else {
      b->AddComponent<SphereCollider>()->radius = 0.4f;
    }
    bodies.push_back(b->AddComponent<Rigidbody>());
  }
  for (int frame = 0; frame < 150; ++frame) {
    // The index must stay within 0 to 11, so the upper bound is exclusive and has to change
    // together with the count in the creation loop.
    Rigidbody* pushed = bodies[static_cast<size_t>(random.Range(0, 12))];
    pushed->AddForce({random.Range(-2.f, 2.f), 0.f, random.Range(-2.f, 2.f)}, ForceMode::VelocityChange);
    tw.Frames(1, kStep);
  }
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const glm::vec3 p = rb->transform().position();
    const glm::quat q = rb->transform().rotation();
    const glm::vec3 v = rb->velocity();
    // Ten floats per body, 120 in all. A failing index therefore names its source: value 37 is
    // body 3, offset 7, its X velocity.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z});
  }
  return out;
}

TEST_F(PhysicsTest, SameSeedAndInputsGiveBitIdenticalBodies) {
  const std::vector<float> first = SeededPileRun(7);
  const std::vector<float> second = SeededPileRun(7);
  ASSERT_EQ(first.size(), second.size());
  // Floats are compared without tolerance because the claim is exact repeatability. A NaN would
  // fail too, since it does not equal itself.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
  EXPECT_NE(SeededPileRun(8), first) << "another seed gives another pile, so the comparison means something";
}

TEST_F(PhysicsTest, StaticMeshColliderCarriesABody) {
  auto quad = std::make_shared<eng::Mesh>("Quad");
  // A flat 20 by 20 square in the plane y = 0, so a resting ball of radius 0.5 has its centre at
  // 0.5.
  quad->setVertices({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}});
  // For both triangles the cross product of the first two edges from vertex 0 points along +Y, the
  // side the ball lands on. Swapping two indices would turn that triangle over.
  quad->setTriangles({0, 2, 1, 0, 3, 2});
  GameObject* ground = Object("MeshGround", {0, 0, 0});
  ground->AddComponent<eng::MeshCollider>()->setMesh(quad);
  GameObject* ball = Object("Ball", {0, 3, 0});
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.06f);
}

TEST_F(PhysicsTest, CapsuleStandsOnItsFullHeight) {
  Ground();
  GameObject* hero = Object("Hero", {0, 3, 0});
  auto* capsule = hero->AddComponent<eng::CapsuleCollider>();
  capsule->height = 1.8f;
  capsule->radius = 0.3f;
  // Half the height above the pivot, so the lowest point coincides with the pivot. If the height
  // left out the round caps, the capsule would reach 0.3 lower and the pivot would rest near 0.3,
  // outside the tolerance.
  capsule->center = {0, 0.9f, 0};
  // A tall, narrow capsule could tip over, and the pivot would then no longer be its lowest point.
  hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(150);
  EXPECT_NEAR(hero->transform().position().y, 0.f, 0.06f) << "the pivot at the feet ends on the ground";
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  // The result is dereferenced directly, so both layer names have to exist in the layer table.
  const int ground = *eng::Layers::NameToLayer("Ground");
  const int props = *eng::Layers::NameToLayer("Props");
  // The colliding case runs first as a control: it shows that this same scene does stop the box
  // when the pair is not ignored.
  for (bool ignore : {false, true}) {
    physics().IgnoreLayerCollision(ground, props, ignore);
    // Asked with the layers in the opposite order, so the setting must be symmetric.
    EXPECT_EQ(physics().GetIgnoreLayerCollision(props, ground), ignore);
    GameObject* floor = Ground();
    floor->setLayer(ground);
    GameObject* box = Box("Prop", {0, 2, 0}, {1, 1, 1}, true);
    box->setLayer(props);
    // Two seconds is enough for either outcome: the 1.5 m drop to rest takes about 0.55 s, while a
    // box passing through ends near -17, far below the -1 limit.
    Steps(100);
    if (ignore) {
      EXPECT_LT(box->transform().position().y, -1.f);
    } else {
      EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);
    }
    w.world().Destroy(*floor);
    w.world().Destroy(*box);
    Steps(1);
  }
}

// ---- events ----

TEST_F(PhysicsTest, TriggerEnterStayExitArriveInOrderOnBothSides) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneProbe = zone->AddComponent<ContactProbe>();
  GameObject* mover = Box("Mover", {-5, 0, 0}, {1, 1, 1}, true);
  // Kinematic, so the mover goes only where the test places it, yet it still supplies the body
  // that trigger events need.
  mover->GetComponent<Rigidbody>()->isKinematic = true;
  auto* moverProbe = mover->AddComponent<ContactProbe>();
  Steps(2);
  EXPECT_TRUE(zoneProbe->log.empty());

  mover->transform().setPosition({0, 0, 0});
  // Three steps inside give one enter followed by two stays; the step that delivers the enter
  // delivers no stay.
  Steps(3);
  mover->transform().setPosition({5, 0, 0});
  // The first step delivers the exit and the second must add nothing, which the full log
  // comparisons check.
  Steps(2);
  const std::vector<std::string> expectZone = {"Enter Mover", "Stay Mover", "Stay Mover", "Exit Mover"};
  const std::vector<std::string> expectMover = {"Enter Zone", "Stay Zone", "Stay Zone", "Exit Zone"};
  EXPECT_EQ(zoneProbe->log, expectZone);
  EXPECT_EQ(moverProbe->log, expectMover);
}

TEST_F(PhysicsTest, StaticTriggerIgnoresStaticColliders) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* probe = zone->AddComponent<ContactProbe>();
  // The wall lies entirely inside the zone, so the empty log cannot be explained by a missing
  // overlap.
  Box("Wall", {0, 0, 0}, {1, 1, 1});
  Steps(3);
  EXPECT_TRUE(probe->log.empty()) << "a trigger needs a body on one side";
}

// The first two act on the mover and the last on the zone, which decides whose probe is expected
// to receive the exit.
enum class Leave { DisableCollider, DeactivateObject, DeactivateTrigger };

TEST_F(PhysicsTest, LeavingByDisableOrDeactivationDeliversExitToTheOtherSide) {
  for (Leave how : {Leave::DisableCollider, Leave::DeactivateObject, Leave::DeactivateTrigger}) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, true);
    mover->GetComponent<Rigidbody>()->isKinematic = true;
    auto* moverProbe = mover->AddComponent<ContactProbe>();
    Steps(2);
    // The overlap has to be established first, otherwise there would be nothing to exit from.
    ASSERT_EQ(zoneProbe->Count("Enter Mover"), 1);
    if (how == Leave::DisableCollider) mover->GetComponent<BoxCollider>()->setEnabled(false);
    if (how == Leave::DeactivateObject) mover->SetActive(false);
    if (how == Leave::DeactivateTrigger) zone->SetActive(false);
    Steps(3);
    // With the zone inactive, the mover is the side left to be told, so its log is the one
    // checked.
    if (how == Leave::DeactivateTrigger) {
      EXPECT_EQ(moverProbe->Count("Exit Zone"), 1);
      EXPECT_EQ(moverProbe->log.back(), "Exit Zone");
    } else {
      EXPECT_EQ(zoneProbe->Count("Exit Mover"), 1);
      EXPECT_EQ(zoneProbe->log.back(), "Exit Mover") << "no stay after the exit";
    }
    // Coming back enters again.
    mover->GetComponent<BoxCollider>()->setEnabled(true);
    // All three switches are turned back on whichever one was used, so the same re-entry check
    // serves each case. The probes are new in each round, hence the total of exactly two enters.
    mover->SetActive(true);
    zone->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneProbe->Count("Enter Mover"), 2) << static_cast<int>(how);
    w.world().Destroy(*zone);
    w.world().Destroy(*mover);
    Steps(1);
  }
}

TEST_F(PhysicsTest, DestroyedColliderNeverCallsBackNorIsReported) {
  GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneProbe = zone->AddComponent<ContactProbe>();
  GameObject* mover = Box("Mover", {0, 0, 0}, {1, 1, 1}, true);
  mover->GetComponent<Rigidbody>()->isKinematic = true;
  mover->AddComponent<ContactProbe>();
  Steps(2);
  const size_t before = zoneProbe->log.size();
  w.world().Destroy(*mover);
  Steps(3);  // the destroy lands at the end of the first frame
  ASSERT_EQ(w.world().FindAny("Mover"), nullptr);
  EXPECT_LE(zoneProbe->log.size(), before + 1) << "at most the stay of the frame it was destroyed in";
  // The extra entry may only be a stay. Destroying the mover delivers no exit, unlike disabling or
  // deactivating it in the test above.
  for (size_t i = before; i < zoneProbe->log.size(); ++i) EXPECT_EQ(zoneProbe->log[i], "Stay Mover");
}

TEST_F(PhysicsTest, CollisionEnterReachesBothObjectsWithRelativeVelocity) {
  GameObject* ground = Ground();
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  GameObject* box = Box("Box", {0, 2.5f, 0}, {1, 1, 1}, true);
  auto* boxProbe = box->AddComponent<ContactProbe>();
  // The 2 m fall ends after about 32 steps; the rest of the 120 are spent lying on the ground,
  // where a repeated enter would show up as a second record.
  Steps(120);
  ASSERT_EQ(boxProbe->collisions.size(), 1u) << "one enter for the whole rest";
  ASSERT_EQ(groundProbe->collisions.size(), 1u);
  // These refer to elements of the probes' vectors, so do not step the world while they are in
  // use: another collision could reallocate them.
  const eng::Collision& onBox = boxProbe->collisions[0];
  const eng::Collision& onGround = groundProbe->collisions[0];
  EXPECT_EQ(onBox.gameObject, ground);
  EXPECT_EQ(onGround.gameObject, box);
  EXPECT_EQ(onGround.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_EQ(onBox.rigidbody, nullptr);
  // Fell about 2 m: impact speed near sqrt(2·9.81·2) ≈ 6.3.
  EXPECT_NEAR(onBox.relativeVelocity.y, 6.3f, 0.6f) << "the ground comes up at the box";
  EXPECT_NEAR(onGround.relativeVelocity.y, -6.3f, 0.6f);
  ASSERT_GT(onBox.contactCount(), 0);
  EXPECT_GT(onBox.GetContact(0).normal.y, 0.9f) << "normal points at the receiver";
  EXPECT_LT(onGround.GetContact(0).normal.y, -0.9f);
  EXPECT_NEAR(onBox.GetContact(0).point.y, 0.f, 0.1f);
}

struct ImpactCase {
  const char* name;
  float offsetZ;  // of the moving ball's path from the resting ball's centre; radii sum to 1
};

TEST_F(PhysicsTest, HeadOnAndGrazingImpactsGiveTheirContactPointsNormalsAndRelativeVelocity) {
  // The centres are 1 apart at the touch. Head-on the ball is then at x = -1 after 2 m, or 20
  // steps; with offset 0.8 it is at x = -0.6 after 2.4 m, or 24 steps. Both fall within the 40
  // steps below.
  for (const ImpactCase c : {ImpactCase{"head-on", 0.f}, ImpactCase{"grazing", 0.8f}}) {
    SCOPED_TRACE(c.name);
    // Without gravity the ball keeps a straight path at y = 5, so the offset along Z alone decides
    // the angle of the impact.
    physics().setGravity({0, 0, 0});
    GameObject* target = Object("Target", {0, 5, 0});
    target->AddComponent<SphereCollider>();
    auto* targetProbe = target->AddComponent<ContactProbe>();
    GameObject* ball = Object("Ball", {-3, 5, c.offsetZ});
    ball->AddComponent<SphereCollider>();
    auto* ballProbe = ball->AddComponent<ContactProbe>();
    auto* rb = ball->AddComponent<Rigidbody>();
    Steps(1);
    rb->setVelocity({5, 0, 0});
    Steps(40);
    ASSERT_EQ(ballProbe->collisions.size(), 1u);
    ASSERT_EQ(targetProbe->collisions.size(), 1u);
    const eng::Collision& onBall = ballProbe->collisions[0];
    const eng::Collision& onTarget = targetProbe->collisions[0];
    ASSERT_GT(onBall.contactCount(), 0);
    ASSERT_GT(onTarget.contactCount(), 0);

    // Between two spheres the touch lies on the line of centres, one radius out from the target, and the
    // normal runs along that line.
    const eng::ContactPoint& cp = onBall.GetContact(0);
    const glm::vec3 out = cp.point - target->transform().position();
    const glm::vec3 n = glm::normalize(out);
    EXPECT_NEAR(glm::length(out), 0.5f, 0.06f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(cp.normal[i], n[i], 0.02f) << "axis " << i;
    EXPECT_NEAR(cp.point.y, 5.f, 1e-3f);
    EXPECT_NEAR(glm::dot(onTarget.GetContact(0).normal, cp.normal), -1.f, 1e-4f) << "each side's normal faces it";
    EXPECT_NEAR(n.z, c.offsetZ, 0.1f) << "grazing tilts the normal towards the offset";

    // Relative velocity is the approach speed, whatever the angle; what differs is its part along the normal.
    EXPECT_NEAR(onBall.relativeVelocity.x, -5.f, 0.05f);
    EXPECT_NEAR(onTarget.relativeVelocity.x, 5.f, 0.05f);
    // The normal points at the ball. With offset 0.8 it is (-0.6, 0, 0.8), and its dot product
    // with (-5, 0, 0) is 3, equal to 5 * sqrt(1 - 0.64). Head-on the result is the full 5.
    const float closing = glm::dot(onBall.relativeVelocity, cp.normal);
    EXPECT_NEAR(closing, 5.f * std::sqrt(1.f - c.offsetZ * c.offsetZ), 0.5f);
    if (c.offsetZ == 0.f) {
      EXPECT_LT(rb->velocity().x, 1.f) << "head-on stops the ball";
    } else {
      // Removing just the closing part of 3 along the normal from (5, 0, 0) leaves (3.2, 0, 2.4).
      // The limits here and below sit well under those values to allow for friction and solver
      // error.
      EXPECT_GT(rb->velocity().x, 2.f) << "a grazing ball keeps going";
      EXPECT_GT(rb->velocity().z, 0.5f) << "deflected away from the target";
    }
    w.world().Destroy(*target);
    w.world().Destroy(*ball);
    Steps(1);
  }
}

TEST_F(PhysicsTest, ChildCollidersReportToTheirObjectAndTheBodysObject) {
  Ground();
  GameObject* hero = Object("Hero", {0, 3, 0});
  auto* heroProbe = hero->AddComponent<ContactProbe>();
  // The hero has a body but no collider of its own, so its contacts come from the colliders on its
  // children.
  hero->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  GameObject* feet = w.world().CreateObject("Feet");
  feet->transform().SetParent(&hero->transform(), false);
  // The unit box is centred 0.5 above the hero's pivot, so its underside is level with the pivot
  // and the hero comes to rest at y = 0.
  feet->transform().setLocalPosition({0, 0.5f, 0});
  feet->AddComponent<BoxCollider>();
  GameObject* hand = w.world().CreateObject("Hand");
  hand->transform().SetParent(&hero->transform(), false);
  hand->transform().setLocalPosition({1.5f, 1.f, 0});
  auto* handVolume = hand->AddComponent<SphereCollider>();
  handVolume->isTrigger = true;
  handVolume->radius = 0.3f;
  auto* handProbe = hand->AddComponent<ContactProbe>();
  // Placed where the hand ends up once the hero stands at y = 0. The hand starts 3 m higher, so
  // the enter happens during the fall, and the feet, reaching only to x = 0.5, miss this box,
  // which begins at 1.25.
  GameObject* enemy = Box("Enemy", {1.5f, 1.f, 0}, {0.5f, 0.5f, 0.5f});

  Steps(150);
  EXPECT_NEAR(hero->transform().position().y, 0.f, 0.06f) << "the child box carries the body";
  EXPECT_EQ(heroProbe->Count("Collision Ground"), 1);
  EXPECT_EQ(handProbe->Count("Enter Enemy"), 1);
  EXPECT_EQ(heroProbe->Count("Enter Enemy"), 1) << "the body's object hears its children";
  EXPECT_EQ(handProbe->Count("Collision Ground"), 0) << "the hand did not touch the ground";
  (void)enemy;
}

// ---- queries ----

class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Runs after the base constructor, so physics is already installed. The boxes form a row along
  // +Z with near faces at 2.5, 4.5 and 9.5, the source of the distances in the tables below. No
  // query test steps the world, so colliders must be found as soon as they are created.
  void SetUp() override {
    GameObject* sensor = Box("Sensor", {0, 0, 3}, {1, 1, 1});
    sensor->GetComponent<BoxCollider>()->isTrigger = true;
    Box("Near", {0, 0, 5}, {1, 1, 1});
    GameObject* far = Box("Far", {0, 0, 10}, {1, 1, 1}, true);
    far->GetComponent<Rigidbody>()->isKinematic = true;
    far->setLayer(*eng::Layers::NameToLayer("Enemy"));
  }
};

// Shared by the ray and sphere tables. A mask of -1 has all bits set and so accepts each layer.
// The sphere test does not read the distance, and its rows hold a placeholder there.
struct RayCase {
  const char* name;
  int mask;
  eng::QueryTriggerInteraction triggers;
  float maxDistance;
  const char* expected;  // nullptr = no hit
  float distance;
};

TEST_F(PhysicsQueryTest, RaycastReturnsTheFirstAcceptedHit) {
  using Q = eng::QueryTriggerInteraction;
  const float inf = eng::Physics::kInfinity;
  const RayCase cases[] = {
      {"triggers by default", -1, Q::UseGlobal, inf, "Sensor", 2.5f},
      {"triggers ignored", -1, Q::Ignore, inf, "Near", 4.5f},
      {"enemy layer only", eng::Layers::GetMask({"Enemy"}), Q::UseGlobal, inf, "Far", 9.5f},
      {"default and enemy, no triggers", eng::Layers::GetMask({"Default", "Enemy"}), Q::Ignore, inf, "Near", 4.5f},
      {"ground layer has nothing", eng::Layers::GetMask({"Ground"}), Q::UseGlobal, inf, nullptr, 0.f},
      {"too short", -1, Q::Ignore, 4.f, nullptr, 0.f},
  };
  for (const RayCase& c : cases) {
    eng::RaycastHit hit;
    // The direction has length 2 on purpose: distances must still come out in world units, 2.5 to
    // the sensor and not 1.25. With the origin at z = 0 the hit point's Z equals the distance.
    const bool got = eng::Physics::Raycast(w.engine(), {0, 0, 0}, {0, 0, 2}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr) << c.name;
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 5e-3f) << c.name;
    EXPECT_NEAR(hit.point.z, c.distance, 5e-3f) << c.name;
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.name;
  }
}

TEST_F(PhysicsQueryTest, RaycastAllLinecastAndHitBodies) {
  // The order is checked by index, so the results have to arrive nearest first.
  const auto all = physics().RaycastAll({0, 0, 0}, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject()->name(), "Sensor");
  EXPECT_EQ(all[1].gameObject()->name(), "Near");
  EXPECT_EQ(all[2].gameObject()->name(), "Far");
  EXPECT_EQ(all[2].rigidbody(), w.world().Find("Far")->GetComponent<Rigidbody>());
  EXPECT_EQ(all[1].rigidbody(), nullptr);

  eng::RaycastHit hit;
  // This segment lies in the gap between the back of Near at 5.5 and the front of Far at 9.5; the
  // next one extends to 12 and crosses that front face.
  EXPECT_FALSE(eng::Physics::Linecast(w.engine(), {0, 0, 6}, {0, 0, 9}, hit));
  ASSERT_TRUE(eng::Physics::Linecast(w.engine(), {0, 0, 6}, {0, 0, 12}, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  EXPECT_FALSE(eng::Physics::Raycast(w.engine(), {0, 0, 0}, {0, 0, -1})) << "nothing behind";
}

TEST_F(PhysicsQueryTest, SphereCastCatchesWhatARayMissesAndKeepsTheFirstAcceptedHit) {
  // The boxes reach x = 0.5, so a ray at 1.2 misses them by 0.7, while a sphere of radius 1
  // overlaps their sides by 0.3.
  const glm::vec3 beside{1.2f, 0, 0};
  eng::RaycastHit hit;
  EXPECT_FALSE(physics().Raycast(beside, {0, 0, 1}, hit)) << "a ray beside the row passes it";
  using Q = eng::QueryTriggerInteraction;
  const float inf = eng::Physics::kInfinity;
  // Sphere of radius 1 one unit beside the row: it touches each box's near face corner region first.
  const RayCase cases[] = {
      {"triggers by default", -1, Q::UseGlobal, inf, "Sensor", -1.f},
      {"triggers ignored", -1, Q::Ignore, inf, "Near", -1.f},
      {"enemy layer only", eng::Layers::GetMask({"Enemy"}), Q::UseGlobal, inf, "Far", -1.f},
      {"ground layer has nothing", eng::Layers::GetMask({"Ground"}), Q::UseGlobal, inf, nullptr, 0.f},
      {"too short for the first solid", -1, Q::Ignore, 2.f, nullptr, 0.f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    const bool got =
        eng::Physics::SphereCast(w.engine(), beside, 1.f, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
    ASSERT_EQ(got, c.expected != nullptr);
    if (!got) continue;
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    const float face = w.world().Find(c.expected)->transform().position().z - 0.5f;
    // The sphere meets the box edge 0.7 to its side, so its centre is then sqrt(1 - 0.49), about
    // 0.71, before the face. For the sensor that is a distance near 1.79, between the limits of
    // 1.5 and 2.5.
    EXPECT_GT(hit.distance, face - 1.f) << "not before the sphere can reach the face";
    EXPECT_LT(hit.distance, face) << "the sphere's side touches before its centre line does";
    EXPECT_NEAR(hit.point.z, face, 0.02f) << "the touch is on the near face (within the collision margin)";
  }
  const auto all = physics().SphereCastAll(beside, 1.f, {0, 0, 1});
  ASSERT_EQ(all.size(), 3u) << "every collider along the sweep, nearest first";
  EXPECT_EQ(all[0].gameObject()->name(), "Sensor");
  EXPECT_EQ(all[2].gameObject()->name(), "Far");
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersByMask) {
  auto names = [](const std::vector<eng::Collider*>& found) {
    std::vector<std::string> out;
    for (auto* c : found) out.push_back(c->name());
    return out;
  };
  // The sphere spans z from 3 to 5 and reaches into both boxes. Their facing sides are each 0.5
  // from its centre, so distance does not settle the order, yet the comparison requires Sensor
  // before Near.
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 4}, 1.f)), (std::vector<std::string>{"Sensor", "Near"}));
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 4}, 1.f, -1, eng::QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"Near"}));
  EXPECT_EQ(names(physics().OverlapSphere({0, 0, 8}, 2.f, eng::Layers::GetMask({"Enemy"}))),
            (std::vector<std::string>{"Far"}));
  // Spanning z from 7 to 8, the sphere fits in the empty stretch between 5.5 and 9.5.
  EXPECT_TRUE(physics().OverlapSphere({0, 0, 7.5f}, 0.5f).empty());
}

// ---- screen points ----

struct ScreenCase {
  // A negative expected X marks a row without exact pixels; such a row is only checked for lying
  // right of and above the screen centre.
  const char* name;
  glm::vec3 objectPosition;
  bool colliderOnChild;
  bool collider;
  bool camera;
  bool expectPoint;
  glm::vec2 expected;
};

TEST(PhysicsScreenPoint, ATapLandsOnTheColliderCentreSeenByTheMainCamera) {
  const ScreenCase cases[] = {
      {"straight ahead: screen centre", {0, 0, 10}, false, true, true, true, {640, 360}},
      {"right and up of the view", {2, 1, 10}, false, true, true, true, {-1, -1}},
      {"collider on a child", {0, 0, 10}, true, true, true, true, {640, 360}},
      {"behind the camera", {0, 0, -10}, false, true, true, false, {}},
      {"no collider", {0, 0, 10}, false, false, true, false, {}},
      {"no main camera", {0, 0, 10}, false, true, false, false, {}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    // This test builds its own world per case because it also needs the render types, which the
    // fixture does not register.
    skytest::TestWorld w([](eng::TypeRegistry& r) {
      eng::RegisterPhysicsTypes(r);
      eng::RegisterRenderTypes(r);
    });
    eng::InstallPhysics(w.engine());
    w.WriteScene("Main", nlohmann::json::array());
    ASSERT_TRUE(w.Load("Main"));
    // Stays null in the row without a camera. That row expects no point, so the loop moves on
    // before the pointer is used.
    eng::Camera* camera = nullptr;
    if (c.camera) {
      GameObject* cam = w.world().CreateObject("Main Camera");
      cam->setTag("MainCamera");
      camera = cam->AddComponent<eng::Camera>();
    }
    GameObject* target = w.world().CreateObject("Target");
    target->transform().setPosition(c.objectPosition);
    GameObject* holder = target;
    if (c.colliderOnChild) {
      holder = w.world().CreateObject("Part");
      holder->transform().SetParent(&target->transform(), false);
    }
    // The centre is shifted off the pivot so that aiming at the pivot would give a different
    // screen point.
    if (c.collider) holder->AddComponent<BoxCollider>()->center = {0, 0.5f, 0};
    const auto point = w.engine().GetSystem<eng::PhysicsSystem>()->ScreenPointOf(*target);
    ASSERT_EQ(point.has_value(), c.expectPoint);
    if (!point) continue;
    // The child is never moved from its parent's origin, so the same sum gives the collider centre
    // whether it sits on the target or on the child.
    const glm::vec3 aim = c.objectPosition + glm::vec3(0, 0.5f, 0);
    const glm::vec3 seen = camera->WorldToScreenPoint(aim);
    EXPECT_NEAR(point->x, seen.x, 1e-3f);
    EXPECT_NEAR(point->y, seen.y, 1e-3f) << "it aims at the collider's centre, not the pivot";
    if (c.expected.x >= 0.f) {
      EXPECT_NEAR(point->x, c.expected.x, 1e-2f);
    } else {
      EXPECT_GT(point->x, 640.f);
      EXPECT_GT(point->y, 360.f);
    }
  }
}

}  // namespace
