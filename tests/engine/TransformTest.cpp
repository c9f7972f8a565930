// Transform maths: Euler conventions, hierarchy, direction and point conversions, LookAt.

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "support/TestWorld.h"

namespace {

// Compares component by component, but prints both whole vectors so a failure shows the complete
// result.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, eps) << glm::to_string(a) << " vs " << glm::to_string(b);
}

struct EulerCase {
  glm::vec3 euler;
  glm::vec3 forward;  // where +Z ends up
};

// The last check tells the orders apart: roll takes +X to +Y, and yaw about Y leaves it there.
// With yaw first, +X would go to -Z, which roll cannot move.
TEST(Euler, AxesFollowTheYUpZForwardConvention) {
  const std::vector<EulerCase> cases = {
      {{0, 90, 0}, {1, 0, 0}},    // yaw right
      {{0, -90, 0}, {-1, 0, 0}},  // yaw left
      {{90, 0, 0}, {0, -1, 0}},   // pitch down
      {{0, 180, 0}, {0, 0, -1}},
      {{0, 0, 90}, {0, 0, 1}},  // roll keeps forward
  };
  for (const auto& c : cases) ExpectNear(eng::Euler::ToQuat(c.euler) * glm::vec3(0, 0, 1), c.forward);
  // Roll is applied first, then pitch, then yaw.
  ExpectNear(eng::Euler::ToQuat({0, 90, 90}) * glm::vec3(1, 0, 0), glm::vec3(0, 1, 0));
}

TEST(Euler, RoundTripsIntoZeroTo360) {
  // The list includes angles close to the wrap at 360 and a steep pitch of 80 combined with two
  // large turns.
  const std::vector<glm::vec3> angles = {{10, 20, 30}, {350, 270, 5}, {45, 0, 0}, {0, 359, 0}, {80, 100, 200}};
  for (glm::vec3 e : angles) {
    // One rotation can be written as more than one Euler triple, so the results are turned back
    // into quaternions and compared by the angle between them, not number by number.
    const glm::vec3 back = eng::Euler::FromQuat(eng::Euler::ToQuat(e));
    const glm::quat a = eng::Euler::ToQuat(e), b = eng::Euler::ToQuat(back);
    EXPECT_NEAR(eng::Mathf::Angle(a, b), 0.f, 0.05f) << glm::to_string(e) << " -> " << glm::to_string(back);
    for (int i = 0; i < 3; ++i) {
      // The range is half open: 0 is allowed and 360 is not.
      EXPECT_GE(back[i], 0.f);
      EXPECT_LT(back[i], 360.f);
    }
  }
  // A pitch of -10 comes back as 350. The tolerance is in degrees here, and wider than the
  // helper's default.
  ExpectNear(eng::Euler::FromQuat(eng::Euler::ToQuat({-10, 0, 0})), {350, 0, 0}, 1e-3f);
}

// Gives the tests a parent with one child already attached. The objects are made through w's
// world, and the fixture keeps plain pointers to them that it never deletes.
class TransformTest : public ::testing::Test {
 protected:
  // The registration callback is empty because these tests add no components of their own.
  TransformTest() : w([](eng::TypeRegistry&) {}) {
    parent = w.world().CreateObject("Parent");
    child = w.world().CreateObject("Child");
    child->transform().SetParent(&parent->transform(), false);
  }
  skytest::TestWorld w;
  eng::GameObject* parent;
  eng::GameObject* child;
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
  eng::Transform& p = parent->transform();
  eng::Transform& c = child->transform();
  p.setPosition({10, 0, 0});
  p.setEulerAngles({0, 90, 0});
  p.setLocalScale({2, 2, 2});
  c.setLocalPosition({0, 0, 1});
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by the
  // parent's 10 to x = 12.
  ExpectNear(c.position(), {12, 0, 0});
  ExpectNear(c.forward(), {1, 0, 0});
  ExpectNear(c.lossyScale(), {2, 2, 2});
  ExpectNear(p.InverseTransformPoint(c.position()), {0, 0, 1});
  ExpectNear(p.TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(p.InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  // TransformVector applies the parent's scale and so gives length 2, where TransformDirection
  // above kept length 1.
  ExpectNear(p.TransformVector({0, 0, 1}), {2, 0, 0});
  c.setPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0). Yaw leaves it alone and the scale of 2 halves
  // it.
  ExpectNear(c.localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  eng::Transform& p = parent->transform();
  eng::GameObject* other = w.world().CreateObject("Other");
  p.setPosition({5, 0, 0});
  p.setEulerAngles({0, 45, 0});
  child->transform().setLocalPosition({1, 0, 0});
  // Copied before the move, as the pose to compare with: about (5.71, 0, -0.71), from the parent's
  // 45 degree yaw.
  const glm::vec3 before = child->transform().position();
  const glm::quat rot = child->transform().rotation();
  // With true, the local values are worked out again so that the world pose stays put under the
  // new parent.
  child->transform().SetParent(&other->transform(), true);
  ExpectNear(child->transform().position(), before);
  EXPECT_NEAR(eng::Mathf::Angle(child->transform().rotation(), rot), 0.f, 0.05f);
  child->transform().SetParent(nullptr, false);
  // Without a parent, local and world space are the same, so both positions must agree.
  ExpectNear(child->transform().position(), child->transform().localPosition());
  // The first parent must have dropped the child from its list when the child moved to another
  // one.
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  eng::Transform& t = parent->transform();
  t.setEulerAngles({0, 90, 0});
  // Without a space argument the move follows the object's own axes, so 2 forward after a 90
  // degree yaw is 2 along world X.
  t.Translate({0, 0, 2});
  ExpectNear(t.position(), {2, 0, 0});
  t.Translate({0, 0, 1}, eng::Space::World);
  ExpectNear(t.position(), {2, 0, 1});
  // This turn adds to the yaw already there, 90 + 90 = 180, so forward points to -Z.
  t.Rotate({0, 90, 0});
  ExpectNear(t.forward(), {0, 0, -1});
  // The object stands at (2, 0, 1), so this target is 10 units straight ahead on Z. LookAt takes a
  // point, not a direction.
  t.LookAt(glm::vec3(2, 0, 11));
  ExpectNear(t.forward(), {0, 0, 1});
  t.LookAt(glm::vec3(2, 10, 1));  // straight up: still a valid rotation
  ExpectNear(t.forward(), {0, 1, 0});
  // A look direction parallel to up can yield a zero or NaN quaternion. Unit length rules out
  // both.
  EXPECT_NEAR(glm::length(t.rotation()), 1.f, 1e-4f);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsAncestors) {
  parent->SetActive(false);
  // Only the parent was switched off. The child's own flag stays true, so it comes back by itself
  // when the parent does.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
}

TEST(Random, IntegerRangeExcludesTheUpperBoundAndSeedsRepeat) {
  // Two generators with the same seed must stay in step, so b draws once for each draw of a inside
  // the loop.
  eng::Random a(42), b(42);
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 4000; ++i) {
    const int v = a.Range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 5);
    ++seen[static_cast<size_t>(v - 1)];
    EXPECT_EQ(v, b.Range(1, 5));
  }
  // 4000 draws over four values average 1000 each, and 800 leaves room for chance. The seed is
  // fixed, so the counts repeat from run to run.
  for (int n : seen) EXPECT_GT(n, 800) << "every value in the range turns up";
  EXPECT_EQ(a.Range(3, 3), 3) << "an empty range gives its lower bound";
  for (int i = 0; i < 100; ++i) {
    const float f = a.Range(-1.f, 1.f);
    EXPECT_GE(f, -1.f);
    // The float range may reach its upper bound, unlike the integer one.
    EXPECT_LE(f, 1.f);
  }
}

}  // namespace
