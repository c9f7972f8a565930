// The humanoid rig driven by the hero's controllers: punches move a hand forward of the chest and back,
// kicks raise a foot, and the rig prefab matches the builder's bone table.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRigBuilder.h"
#include "engine/app/Platform.h"
#include "engine/scene/Prefab.h"
#include "support/TestWorld.h"
#include "support/ReadText.h"

namespace {

// Reads from the default assets directory, so the tests below run on the project's own controllers
// and prefab instead of made-up ones.
std::string ReadAsset(const std::string& relative) {
  return skytest::ReadText(std::string(SKY_DEFAULT_ASSETS) + "/" + relative);
}

class Hero {
 public:
  // The order matters. The controller file goes into the test world's assets before
  // setRuntimeController asks for it by name, and the skeleton is built before the animator is
  // added, so the bones exist when the controller is set. A failed lookup is only recorded in ok,
  // so a test has to check it.
  explicit Hero(const std::string& controller) : w(eng::RegisterAnimTypes) {
    w.assets().Write("animators/" + controller + ".json", ReadAsset("animators/" + controller + ".json"));
    eng::InstallAnim(w.engine());
    root = w.world().CreateObject("Player");
    root->transform().setEulerAngles({0, 90, 0});  // facing +X, so "forward" is not just world z
    eng::HumanoidRigBuilder::Build(w.engine(), *root);
    animator = root->AddComponent<eng::Animator>();
    ok = animator->setRuntimeController(controller);
  }
  // A bone's position in the character's own space.
  glm::vec3 Local(const char* bone) const {
    // The inverse transform removes the root's position and its 90 degree turn, which leaves z as
    // forward and y as height. The result of Find is used unchecked, so the bone must be in the
    // builder's table.
    return root->transform().InverseTransformPoint(root->transform().Find(BonePath(bone))->position());
  }
  // Builds the path from the top bone down by climbing the parent column: if C has parent B and B
  // has parent A with no parent of its own, the result is "A/B/C". A name that is not in the table
  // comes back unchanged.
  static std::string BonePath(std::string_view bone) {
    std::string path(bone);
    for (std::string_view cur = bone;;) {
      // Declared inside the loop so that it starts empty on every pass; a value kept from the
      // previous bone would hide that the top had been reached.
      std::string_view parent;
      for (const auto& b : eng::HumanoidRigBuilder::bones())
        if (b.name == cur) parent = b.parent;
      if (parent.empty()) return path;
      path = std::string(parent) + "/" + path;
      cur = parent;
    }
  }
  // Plays `state` from its start and runs until its normalised time reaches `t`.
  void PlayUntil(const char* state, float t) {
    animator->Play(state, 0);
    // The loop also ends when the state is left, so returning does not prove that t was reached.
    // Time moves in whole frames, so the clip can stop slightly past t.
    while (animator->GetCurrentAnimatorStateInfo(0).IsName(state) &&
           animator->GetCurrentAnimatorStateInfo(0).normalizedTime < t)
      w.Frames(1);
  }

  // The world is initialised before the constructor body creates anything in it. The raw pointers
  // below point into it and are usable only as long as it lives.
  skytest::TestWorld w;
  eng::GameObject* root = nullptr;
  eng::Animator* animator = nullptr;
  bool ok = false;
};

// The state must be on layer 0, the one PlayUntil drives, and the limb must be a bone name that
// BonePath can resolve.
struct LimbCase {
  const char* controller;
  const char* state;
  const char* limb;
};

}  // namespace

TEST(AnimRig, PunchesReachForwardOfTheChestAtMidClipAndComeBack) {
  for (const LimbCase c :
       {LimbCase{"Player1Animator", "Punch1", "RightHand"}, LimbCase{"Player1Animator", "Punch2", "LeftHand"},
        LimbCase{"Player1Animator", "Punch4", "RightHand"}, LimbCase{"Player5AnimatorWeapon", "Punch1", "RightHand"}}) {
    SCOPED_TRACE(std::string(c.controller) + " " + c.state);
    Hero h(c.controller);
    ASSERT_TRUE(h.ok);
    h.w.Frames(2);
    // Measured against the chest, so a lean or step of the whole body does not count as reach.
    const float rest = h.Local(c.limb).z - h.Local("Chest").z;
    EXPECT_LT(std::abs(rest), 0.1f);
    h.PlayUntil(c.state, 0.5f);
    // PlayUntil may have stopped because the punch was already over, and the reach below would
    // then be measured in the wrong pose.
    ASSERT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName(c.state));
    EXPECT_GT(h.Local(c.limb).z - h.Local("Chest").z, rest + 0.35f);
    h.w.Seconds(1.f);  // the clip ends and the controller fades back to the ground state
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    EXPECT_LT(std::abs(h.Local(c.limb).z - h.Local("Chest").z), 0.1f);
  }
}

TEST(AnimRig, KicksRaiseTheFootAtMidClip) {
  for (const LimbCase c :
       {LimbCase{"Player1Animator", "Kick1", "RightFoot"}, LimbCase{"Player2Animator", "Kick2", "LeftFoot"},
        LimbCase{"Player3AnimatorWeapon", "Kick3", "RightFoot"}}) {
    SCOPED_TRACE(std::string(c.controller) + " " + c.state);
    Hero h(c.controller);
    ASSERT_TRUE(h.ok);
    h.w.Frames(2);
    // Height is taken in the root's space, so the foot is compared with its own standing height
    // and not with another bone.
    const float rest = h.Local(c.limb).y;
    EXPECT_LT(rest, 0.2f);
    h.PlayUntil(c.state, 0.5f);
    EXPECT_GT(h.Local(c.limb).y, rest + 0.5f);
    h.w.Seconds(1.2f);
    EXPECT_LT(h.Local(c.limb).y, rest + 0.1f);
  }
}

TEST(AnimRig, ALimbVolumeUnderTheHandMovesWithIt) {
  Hero h("Player1Animator");
  eng::Transform* hand = h.root->transform().Find(Hero::BonePath("RightHand"));
  eng::GameObject* volume = h.w.world().CreateObject("RightHandVolume");
  // Passing false keeps the volume's local placement under the new parent, so it sits at the
  // hand's origin. The last check of this test depends on that.
  volume->transform().SetParent(hand, false);
  h.w.Frames(2);
  const glm::vec3 before = volume->transform().position();
  h.PlayUntil("Punch1", 0.5f);
  EXPECT_GT(glm::length(volume->transform().position() - before), 0.35f);
  EXPECT_NEAR(glm::length(volume->transform().position() - hand->position()), 0.f, 1e-4f);
}

TEST(AnimRig, CrossFadeBlendsTheArmBetweenPoses) {
  Hero h("Player1Animator");
  h.w.Frames(2);
  const float rest = h.Local("RightHand").z;
  h.animator->Play("Punch1", 0, 0.4f);  // in the held, fully extended part
  // Play only selects the state; a frame has to run before the bones take the pose.
  h.w.Frames(1);
  const float extended = h.Local("RightHand").z;
  // Back to the ground pose first, so the fade below really starts from the resting arm.
  h.animator->Play("Grounded", 0);
  h.w.Frames(1);
  h.animator->CrossFade("Punch1", 0.16f, 0, 0.32f);
  // 0.08 s of a 0.16 s fade is about half the blend, so the hand must be clearly away from both
  // end poses.
  h.w.Seconds(0.08f);
  ASSERT_TRUE(h.animator->IsInTransition(0));
  const float halfway = h.Local("RightHand").z;
  EXPECT_GT(halfway, rest + 0.15f);
  EXPECT_LT(halfway, extended - 0.1f);
}

TEST(AnimRig, PrefabHasTheBuildersBonesVisualPartsAndLimbVolumes) {
  // The prefab holds mesh components as well as bones, so the render types are registered
  // alongside the animation types before it is instantiated.
  skytest::TestWorld w([](eng::TypeRegistry& r) {
    eng::RegisterAnimTypes(r);
    eng::RegisterRenderTypes(r);
  });
  w.assets().Write("prefabs/rig/HumanoidRig.json", ReadAsset("prefabs/rig/HumanoidRig.json"));
  eng::GameObject* rig = w.engine().scenes().Instantiate(w.engine().resources().LoadPrefab("HumanoidRig"));
  ASSERT_NE(rig, nullptr);
  for (const auto& b : eng::HumanoidRigBuilder::bones()) {
    SCOPED_TRACE(std::string(b.name));
    eng::Transform* t = rig->transform().Find(Hero::BonePath(b.name));
    ASSERT_NE(t, nullptr);
    // Compares local positions, so a wrong offset is reported at the bone that has it and not at
    // all of its children too.
    EXPECT_NEAR(glm::length(t->localPosition() - b.offset), 0.f, 1e-5f);
    // Each bone carries its own visible part, so the figure moves with its bones.
    eng::Transform* part = t->Find(std::string(b.name) + "Mesh");
    ASSERT_NE(part, nullptr);
    EXPECT_NE(part->gameObject().GetComponent("MeshFilter"), nullptr);
    EXPECT_NE(part->gameObject().GetComponent("MeshRenderer"), nullptr);
    EXPECT_GT(part->localScale().x, 0.05f);
  }
  // The hand volumes hang under the hands and the leg volumes under the feet; the path lookup
  // fails if one is attached to another bone.
  for (const auto& [bone, volume, tag] :
       {std::tuple{"RightHand", "RightHandVolume", "Hand"}, std::tuple{"LeftHand", "LeftHandVolume", "Hand"},
        std::tuple{"RightFoot", "RightLegVolume", "Leg"}, std::tuple{"LeftFoot", "LeftLegVolume", "Leg"}}) {
    eng::Transform* v = rig->transform().Find(Hero::BonePath(bone) + "/" + volume);
    ASSERT_NE(v, nullptr) << volume;
    EXPECT_EQ(v->gameObject().tag(), tag);
  }
}
