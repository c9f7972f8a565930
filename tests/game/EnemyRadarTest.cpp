// The mini-map radar: icons and edge markers, switched exactly at `SwitchDistance`.

#include "EnemyTestSupport.h"
#include "enemies/MapEnemyPos.h"
#include "engine/core/Layers.h"

using enemytest::Comp;
using enemytest::Obj;
using nlohmann::json;

namespace {

// Watches one tracked object from a radar centre at the origin and checks which of its two markers
// is visible. Visibility is read from the layer, "EnemyIcon" or "Invisible", as both markers exist
// all the time. `SetUp` writes the marker prefab before the load that spawns from it, and places
// the thug exactly on the switch distance of 10.
class Radar : public enemytest::EnemyScene {
 protected:
  void SetUp() override {
    w.WritePrefab("Marker", Obj("Marker"));
    Load(json::array({Obj("Thug", {0, 0, 10}), Obj("Aim"),
                      Obj("Centre", {0, 0, 0},
                          {Comp("MapEnemyPos", {{"trackedObjects1", {"#Thug"}},
                                                {"radarprefab1", "Marker"},
                                                {"SwitchDistance", 10},
                                                {"HelpTransform", "#Aim"},
                                                {"AiParentCar1", "#Thug"}})})}));
  }
  MapEnemyPos& radar() { return C<MapEnemyPos>("Centre"); }
  eng::GameObject& icon() { return *radar().radarObject1.at(0); }
  eng::GameObject& edge() { return *radar().borderobject1.at(0); }
  std::string LayerOf(const eng::GameObject& go) { return eng::Layers::LayerToName(go.layer()); }
  // The radar reacts in its frame update, so a move is followed by one frame before anything is
  // read.
  void MoveThug(glm::vec3 p) {
    Get("Thug").transform().setPosition(p);
    w.Frames(1);
  }
};

TEST_F(Radar, EveryTrackedObjectGetsAnIconRidingWithItAndALooseEdgeMarker) {
  ASSERT_EQ(radar().radarObject1.size(), 1u);
  ASSERT_EQ(radar().borderobject1.size(), 1u);
  EXPECT_EQ(icon().transform().parent(), &Get("Thug").transform());
  EXPECT_EQ(edge().transform().parent(), nullptr);
  MoveThug({0, 0, 6});
  EXPECT_EQ(icon().transform().position(), glm::vec3(0, 0, 6));
}

TEST_F(Radar, ExactlyAtTheSwitchDistanceTheIconShowsAndPastItTheEdgeMarker) {
  EXPECT_EQ(LayerOf(icon()), "EnemyIcon") << "at 10 of 10";
  EXPECT_EQ(LayerOf(edge()), "Invisible");
  MoveThug({0, 0, 10.01f});
  EXPECT_EQ(LayerOf(icon()), "Invisible");
  EXPECT_EQ(LayerOf(edge()), "EnemyIcon");
  // The thug is 50 away (30, 40, 50), so the marker is drawn in to a fifth, (6, 0, 8): length 10
  // and the same ratio of 0.75.
  MoveThug({30, 0, 40});
  const glm::vec3 e = edge().transform().position();
  EXPECT_NEAR(glm::length(e), 10.f, 1e-4f) << "on the rim";
  EXPECT_NEAR(e.x / e.z, 0.75f, 1e-4f) << "in the tracked object's direction";
}

TEST_F(Radar, AHiddenEdgeMarkerKeepsItsLastPlace) {
  // At 20 to the left the marker sits on the rim at x = -10, a place the later move to -3 must not
  // change.
  MoveThug({-20, 0, 0});
  const glm::vec3 rim = edge().transform().position();
  EXPECT_NEAR(rim.x, -10.f, 1e-4f);
  MoveThug({-3, 0, 0});
  EXPECT_EQ(LayerOf(edge()), "Invisible");
  EXPECT_EQ(LayerOf(icon()), "EnemyIcon");
  EXPECT_EQ(edge().transform().position(), rim) << "only invisible, never moved back";
}

}  // namespace
