// The mini-map kit: the HUD circle shows the top-down camera's picture; items carry icons on the
// "MiniMap" layer that follow them, show only while the item is active, and go when the hero takes it.

#include "HudTestSupport.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "levels/MiniMapIcon.h"

using herotest::Comp;
using herotest::Obj;
using hudtest::json;

namespace {

// Builds one pick-up as scene JSON: a trigger box to be touched plus the component that owns the
// icon. The tag and the active flag are added at the top level of the object, beside its
// components. Passing active as false loads the item switched off, and that is how the late icon
// of the key is tested.
json Item(const std::string& name, const std::string& tag, const std::string& icon, json position, bool active = true) {
  json o =
      Obj(name, position, {Comp("BoxCollider", {{"isTrigger", true}}), Comp("MiniMapIcon", {{"IconPrefab", icon}})});
  o["tag"] = tag;
  o["active"] = active;
  return o;
}

class MiniMapKit : public hudtest::HudScene {
 protected:
  void LoadItems() {
    // Only the key starts inactive. The other three must have their icons as soon as the scene has
    // loaded.
    Load("Main", json::array(),
         json::array({Item("HealthBox", "Health", "MapIconHealth", {6, 0, 4}),
                      Item("Key", "Key", "MapIconKey", {-5, 1, 9}, false),
                      Item("Goal", "Destination", "MapIconDestination", {0, 0, 30}),
                      Item("Van", "CarObj", "MapIconVehicle", {10, 0, -3})}));
  }
  // Gives null when the item has no icon at the moment. The pointer doesn't keep track of the
  // icon's destruction, so tests that outlive the icon hold an eng::Ref instead.
  eng::GameObject* IconOf(const std::string& item) { return Get(item).GetComponent<MiniMapIcon>()->Icon.get(); }
  eng::Collider& ColliderOf(const std::string& item) { return *Get(item).GetComponent<eng::Collider>(); }
};

TEST_F(MiniMapKit, TheCircleShowsTheTopDownCameraOverTheHero) {
  LoadItems();
  const auto* camera = Get("MiniMapCamera").GetComponent<eng::Camera>();
  ASSERT_NE(camera->targetTexture, nullptr);
  EXPECT_TRUE(camera->orthographic);
  // Each layer is one bit of the mask, so the camera must have the "MiniMap" bit set and the "UI"
  // bit clear.
  EXPECT_NE(camera->cullingMask & (1 << *eng::Layers::NameToLayer("MiniMap")), 0) << "it sees the icons";
  EXPECT_EQ(camera->cullingMask & (1 << *eng::Layers::NameToLayer("UI")), 0);
  EXPECT_NE(Get("MiniMap").GetComponent<eng::Image>()->texture, nullptr);
  // The rig must take over x and z from the hero within one frame. Its height isn't compared.
  Get("Player").transform().setPosition({12, 0, -7});
  w.Frames(1);
  const glm::vec3 rig = Get("MiniMapRig").transform().position();
  EXPECT_FLOAT_EQ(rig.x, 12.f);
  EXPECT_FLOAT_EQ(rig.z, -7.f);
}

TEST_F(MiniMapKit, EveryActiveItemGetsAnIconOnTheMapLayerThatFollowsIt) {
  LoadItems();
  // The key is left out because it loads inactive and has no icon yet.
  for (const char* item : {"HealthBox", "Goal", "Van"}) {
    SCOPED_TRACE(item);
    ASSERT_NE(IconOf(item), nullptr);
    EXPECT_EQ(eng::Layers::LayerToName(IconOf(item)->layer()), "MiniMap");
    const glm::vec3 at = IconOf(item)->transform().position();
    const glm::vec3 below = Get(item).transform().position();
    EXPECT_FLOAT_EQ(at.x, below.x);
    EXPECT_FLOAT_EQ(at.z, below.z);
    EXPECT_GT(at.y, below.y + 10.f) << "above the roofs";
  }
  Get("Van").transform().setPosition({-20, 0, 15});
  w.Frames(1);
  EXPECT_FLOAT_EQ(IconOf("Van")->transform().position().x, -20.f);
  EXPECT_FLOAT_EQ(IconOf("Van")->transform().position().z, 15.f);
}

TEST_F(MiniMapKit, AnItemSwitchedOffShowsNoIconUntilItIsSwitchedOn) {
  LoadItems();
  EXPECT_EQ(IconOf("Key"), nullptr) << "the key waits for its reveal";
  Get("Key").SetActive(true);
  w.Frames(2);
  ASSERT_NE(IconOf("Key"), nullptr);
  EXPECT_TRUE(IconOf("Key")->activeSelf());
  // No frame runs between the switch and the check, so the icon has to follow the item's active
  // state within the SetActive call itself.
  Get("Goal").SetActive(false);
  EXPECT_FALSE(IconOf("Goal")->activeSelf());
  Get("Goal").SetActive(true);
  EXPECT_TRUE(IconOf("Goal")->activeSelf());
}

TEST_F(MiniMapKit, TheHerosPickUpsRemoveTheirIconsAndLeaveTheOthers) {
  LoadItems();
  Get("Key").SetActive(true);
  w.Frames(2);
  for (const char* item : {"HealthBox", "Key"}) {
    SCOPED_TRACE(item);
    // The Ref turns false once the object is gone, which makes the check after the frame possible.
    // A plain pointer would dangle there.
    eng::Ref<eng::GameObject> icon = IconOf(item);
    // Calls the hero's handler directly, so no physics contact is needed. The icon must be marked
    // for destruction before the handler returns, and the next frame removes both icon and item.
    hero().OnTriggerEnter(ColliderOf(item));
    EXPECT_TRUE(icon->destroyPending()) << "the hero drops the icon as it takes the item";
    w.Frames(1);
    EXPECT_FALSE(icon) << "the icon went with the pick-up";
    EXPECT_EQ(w.world().FindAny(item), nullptr);
  }
  EXPECT_NE(IconOf("Goal"), nullptr);
  EXPECT_NE(IconOf("Van"), nullptr);
}

TEST_F(MiniMapKit, RemovingAnIconKeepsTheItemAndNoIconComesBack) {
  LoadItems();
  eng::Ref<eng::GameObject> icon = IconOf("Goal");
  Get("Goal").SendMessage("RemoveIcon");
  w.Frames(1);
  EXPECT_FALSE(icon);
  // Switching the item off and on is what could create the icon anew, so the removal has to be
  // remembered across it.
  Get("Goal").SetActive(false);
  Get("Goal").SetActive(true);
  w.Frames(1);
  EXPECT_EQ(IconOf("Goal"), nullptr);
  EXPECT_TRUE(Get("Goal").activeSelf());
}

TEST_F(MiniMapKit, AnItemDestroyedOtherwiseTakesItsIconAlong) {
  LoadItems();
  eng::Ref<eng::GameObject> icon = IconOf("Van");
  // The hero takes no part here: destroying the item alone must clear the icon within the same
  // frame.
  w.world().Destroy(Get("Van"));
  w.Frames(1);
  EXPECT_FALSE(icon);
}

}  // namespace
