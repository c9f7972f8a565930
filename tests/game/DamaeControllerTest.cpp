// Impact dents: where they land, how far they go, and which contacts make none.

#include <cmath>
#include <map>

#include "VehicleTestSupport.h"
#include "engine/app/Platform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "levels/DamaeController.h"
#include "support/ReadText.h"

using namespace vehicletest;

namespace {

// A wall of vertices in the mesh's XY plane, 0.05 apart, facing -z: a contact on it pushes them +z.
std::shared_ptr<eng::Mesh> Panel(int n = 21) {
  // With the default n of 21 the panel runs from -0.5 to 0.5 on both axes. Row 10, column 10 is
  // the centre vertex, so a contact at the panel's origin falls exactly on a vertex.
  auto mesh = std::make_shared<eng::Mesh>("Panel");
  std::vector<glm::vec3> v;
  std::vector<std::uint32_t> t;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) v.emplace_back((x - n / 2) * 0.05f, (y - n / 2) * 0.05f, 0.f);
  for (int y = 0; y + 1 < n; ++y)
    for (int x = 0; x + 1 < n; ++x) {
      // Each cell is split into two triangles, a-c-b and b-c-d. This winding gives normals along
      // -z, so changing the order would turn the panel round.
      const std::uint32_t a = static_cast<std::uint32_t>(y * n + x), b = a + 1, c = a + static_cast<std::uint32_t>(n),
                          d = c + 1;
      t.insert(t.end(), {a, c, b, b, c, d});
    }
  mesh->setVertices(v);
  mesh->setTriangles(t);
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

// Fixture for the dents. It keeps a copy of every panel's starting vertices, so that the tests can
// measure how far each one has moved after hits made by hand.
class Dents : public LevelScene {
 protected:
  Dents() : LevelScene("Level13") {}

  // A car with two panels: "Front" at the origin and "Side", scaled by `sideScale` along x.
  void LoadCar(json fields = json::object(), glm::vec3 sideScale = {1, 1, 1}, json tag = "CarObj") {
    json car = Obj("Car", {0, 0, 0}, {Comp("DamaeController", fields)}, {{"tag", tag}});
    json side = Obj("Side", {5, 0, 0}, {Comp("MeshFilter")});
    side["transform"]["scale"] = {sideScale.x, sideScale.y, sideScale.z};
    car["children"] = json::array({Obj("Front", {0, 0, 0}, {Comp("MeshFilter")}), side});
    json all = Rules();
    all.push_back(car);
    // Prop and Hero only serve as the other side of a contact. Their position plays no part in the
    // hits, because Hit passes the contact points itself.
    all.push_back(Obj("Prop", {0, 0, -3}, json::array(), {{"tag", "LiftableObj"}}));
    all.push_back(Obj("Hero", {0, 0, -3}, json::array(), {{"tag", "Player"}}));
    w.WriteScene(scene_, all);
    ASSERT_TRUE(w.Load(scene_)) << w.engine().scenes().lastError();
    // Each panel gets a mesh of its own, so a dent in one cannot show up in the other. The meshes
    // must be in place before the frame below, because the controller records its starting shapes
    // then.
    for (const char* panel : {"Front", "Side"}) {
      C<eng::MeshFilter>(panel).mesh = Panel();
      start[panel] = C<eng::MeshFilter>(panel).mesh->vertices();
    }
    w.Frames(1);  // set-up takes the starting shapes
  }
  DamaeController& dents() { return C<DamaeController>("Car"); }
  const std::vector<glm::vec3>& Verts(const std::string& panel) { return C<eng::MeshFilter>(panel).mesh->vertices(); }
  // How far the vertex nearest `local` (in the panel's own space) moved from its start.
  glm::vec3 Moved(const std::string& panel, glm::vec3 local) {
    // Looks up the nearest vertex in the starting shape, not the current one, so a vertex already
    // pushed away is still found by where it began.
    size_t best = 0;
    for (size_t j = 0; j < start[panel].size(); ++j)
      if (glm::distance(start[panel][j], local) < glm::distance(start[panel][best], local)) best = j;
    return Verts(panel)[best] - start[panel][best];
  }
  // The largest movement of any vertex in the panel. A value of 0 therefore proves that the whole
  // panel is untouched.
  float MostMoved(const std::string& panel) {
    float most = 0.f;
    for (size_t j = 0; j < start[panel].size(); ++j)
      most = std::max(most, glm::distance(Verts(panel)[j], start[panel][j]));
    return most;
  }
  // Builds one collision with several contacts that share a normal and a velocity. `points` must
  // hold at least one entry, since the first goes into Contact and the rest are added after it.
  void Hit(const std::string& from, std::vector<glm::vec3> points, glm::vec3 normal, glm::vec3 velocity) {
    eng::Collision c = Contact(Get(from), points.front(), normal, velocity);
    for (size_t i = 1; i < points.size(); ++i) {
      eng::ContactPoint p;
      p.point = points[i];
      p.normal = normal;
      c.contacts.push_back(p);
    }
    dents().OnCollisionEnter(c);
  }
  // Turns the random jitter off, so that tests can compare with exact numbers.
  json Exact() { return {{"randomizeVertices", 0}}; }

  std::map<std::string, std::vector<glm::vec3>> start;
};

TEST_F(Dents, AHeadOnHitPushesInwardsFallingOffToNothingAtTheRadius) {
  LoadCar(Exact());
  Hit("Prop", {{0, 0, 0}}, {0, 0, 1}, {0, 0, 10});  // c = 1, localVector = (0, 0, 0.2)
  EXPECT_NEAR(glm::length(dents().localVector - glm::vec3(0, 0, 0.2f)), 0.f, 1e-6f);
  struct Case {
    glm::vec3 at;
    float push;
  };
  // The push falls in a straight line from 0.2 at the contact to 0 at a distance of 0.5. At 0.25
  // that gives 0.2 * (1 - 0.25 / 0.5) = 0.1. The point (0.3, 0.4) is exactly 0.5 away, so the
  // distance is measured across the panel and not along one axis.
  for (const Case c :
       {Case{{0, 0, 0}, 0.2f}, Case{{0.25f, 0, 0}, 0.1f}, Case{{0.3f, 0.4f, 0}, 0.f}, Case{{0.5f, 0, 0}, 0.f}}) {
    SCOPED_TRACE(c.at.x);
    const glm::vec3 m = Moved("Front", c.at);
    EXPECT_NEAR(m.z, c.push, 1e-5f) << "along the impact, linear in the distance";
    EXPECT_NEAR(m.x, 0.f, 1e-6f);
  }
  EXPECT_NEAR(MostMoved("Side"), 0.f, 1e-6f) << "the other panel is out of reach";
}

TEST_F(Dents, NoVertexEverEndsFurtherThanMaximumDamageFromItsStart) {
  LoadCar();  // the defaults, jitter included
  // Thirty strong hits on the same spot would add up to far more than 0.5, so the limit must hold
  // for the total distance from the start and not for each hit alone.
  for (int i = 0; i < 30; ++i) Hit("Prop", {{0, 0, 0}, {0.05f, 0, 0}}, {0, 0, 1}, {0, 0, 40});
  EXPECT_LE(MostMoved("Front"), 0.5f + 1e-5f);
  EXPECT_GT(MostMoved("Front"), 0.49f) << "hard hits reach the bound";
}

TEST_F(Dents, FourContactsOfOneHitAddUpWithinTheBound) {
  LoadCar(json{{"randomizeVertices", 0}, {"maximumDamage", 0.3}});
  // Each contact alone pushes the centre by 0.2, so four ask for 0.8 and the lowered limit of 0.3
  // decides the result.
  Hit("Prop", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 0, 1}, {0, 0, 10});
  EXPECT_NEAR(Moved("Front", {0, 0, 0}).z, 0.3f, 1e-5f) << "0.8 asked for, 0.3 allowed";
}

TEST_F(Dents, HitsFromAboveGrazingHitsAndTheHeroLeaveNoDent) {
  struct Case {
    const char* what;
    const char* from;
    glm::vec3 normal, velocity;
  };
  // In the sideways and grazing rows the velocity is at right angles to the normal, so the cosine
  // is 0. The hero row repeats the head-on hit that moves a vertex by 0.2 elsewhere, so who makes
  // the contact is the one difference.
  for (const Case c :
       {Case{"from above", "Prop", {0, 1, 0}, {0, -10, 0}},
        Case{"from below, pushed sideways", "Prop", {0, -1, 0}, {0, 0, 10}},
        Case{"grazing", "Prop", {0, 0, 1}, {10, 0, 0}}, Case{"the hero", "Hero", {0, 0, 1}, {0, 0, 10}}}) {
    SCOPED_TRACE(c.what);
    // Loading again for each row gives fresh panels, so a dent from one row cannot be blamed on
    // the next.
    LoadCar(Exact());
    Hit(c.from, {{0, 0, 0}}, c.normal, c.velocity);
    EXPECT_NEAR(MostMoved("Front"), 0.f, 1e-6f);
  }
}

TEST_F(Dents, TheHeroesContactsNeverDentEvenWithJitter) {
  LoadCar();
  Hit("Hero", {{0, 0, 0}}, {0, 0, 1}, {0, 0, 10});
  // Compared exactly, without a tolerance: jitter is on here, and even a tiny random shift would
  // show that the hit had been processed.
  EXPECT_EQ(MostMoved("Front"), 0.f);
  EXPECT_EQ(dents().localVector, glm::vec3(0.f)) << "the hit is not even measured";
}

TEST_F(Dents, AMeshScaledByTwoAlongXTakesHalfThePush) {
  // The side panel is stretched along x while the push runs along z. The push is still halved,
  // from 0.2 to 0.1, because the x scale is applied to the whole vector.
  LoadCar(Exact(), {2, 1, 1});
  Hit("Prop", {{5, 0, 0}}, {0, 0, 1}, {0, 0, 10});  // on the side panel's centre vertex
  EXPECT_NEAR(Moved("Side", {0, 0, 0}).z, 0.1f, 1e-5f) << "0.2 divided by the world x scale";
}

TEST_F(Dents, ASlantedHitIsWeakenedByItsAngleToTheNormal) {
  LoadCar(Exact());
  // The velocity (10, 0, 10) becomes a push of (0.2, 0, 0.2), which is then multiplied by cos 45,
  // about 0.707. Both parts end near 0.141.
  Hit("Prop", {{0, 0, 0}}, {0, 0, 1}, {10, 0, 10});  // 45 degrees: c = cos 45
  const float c = std::sqrt(0.5f);
  const glm::vec3 m = Moved("Front", {0, 0, 0});
  EXPECT_NEAR(m.z, 0.2f * c, 1e-5f);
  EXPECT_NEAR(m.x, 0.2f * c, 1e-5f) << "the push keeps the impact's direction";
}

TEST_F(Dents, WithoutJitterTheSameHitGivesTheSameShape) {
  LoadCar(json{{"randomizeVertices", 0}, {"rot", {0, 90, 0}}});
  Hit("Prop", {{0.1f, 0, 0}, {-0.1f, 0.05f, 0}}, {0, 0, 1}, {3, 1, 12});
  // This has to be a copy: the second LoadCar replaces the panel's mesh, and a reference into the
  // old one would no longer be valid.
  const std::vector<glm::vec3> first = Verts("Front");
  LoadCar(json{{"randomizeVertices", 0}, {"rot", {0, 90, 0}}});
  Hit("Prop", {{0.1f, 0, 0}, {-0.1f, 0.05f, 0}}, {0, 0, 1}, {3, 1, 12});
  EXPECT_EQ(Verts("Front"), first);
  // The velocity is mostly along z, so without `rot` the sideways movement would be small. A
  // quarter turn about y sends that large z part into x.
  EXPECT_GT(std::fabs(Moved("Front", {0.1f, 0, 0}).x), 0.05f) << "rot turns the push (about y here)";
}

TEST_F(Dents, NormalsAndBoundsFollowTheDent) {
  LoadCar(Exact());
  const eng::Bounds before = C<eng::MeshFilter>("Front").mesh->bounds();
  Hit("Prop", {{0, 0, 0}}, {0, 0, 1}, {0, 0, 10});
  const eng::Mesh& mesh = *C<eng::MeshFilter>("Front").mesh;
  EXPECT_NEAR(mesh.bounds().max().z - before.max().z, 0.2f, 1e-5f);
  // Row 10, column 13 is the vertex at x = 0.15, on the slope of the dent. The centre vertex would
  // not do, because the slopes around it balance and its normal keeps pointing along z.
  const glm::vec3 slope = mesh.normals()[static_cast<size_t>(10 * 21 + 13)];
  EXPECT_GT(std::fabs(slope.x), 0.1f) << "the dent's sides face sideways now";
}

TEST_F(Dents, OnlyTheListedMeshesDentAndUnusedOnesAreLeftAlone) {
  LoadCar(json{{"randomizeVertices", 0}, {"deformableMeshFilters", {"#Side"}}});
  EXPECT_EQ(dents().originalMeshData.size(), 1u);
  // One hit touches the centres of both panels, so Front stays flat because it is not listed and
  // not because it is out of reach.
  Hit("Prop", {{0, 0, 0}, {5, 0, 0}}, {0, 0, 1}, {0, 0, 10});
  EXPECT_NEAR(MostMoved("Front"), 0.f, 1e-6f);
  EXPECT_GT(MostMoved("Side"), 0.19f);
}

TEST_F(Dents, WithUseDamageOffNothingMoves) {
  // Jitter stays at its default here, so the exact zero below also shows that no random shift is
  // applied while damage is off.
  LoadCar(json{{"useDamage", false}});
  Hit("Prop", {{0, 0, 0}}, {0, 0, 1}, {0, 0, 10});
  EXPECT_EQ(MostMoved("Front"), 0.f);
}

// Two cars from the shipped prefab: a prop thrown at one dents that one only, inwards where it hit.
class ShippedCarDents : public LevelScene {
 protected:
  ShippedCarDents() : LevelScene("Level13") {
    eng::InstallPhysics(w.engine());
    UseShippedPrefabs();
  }
};

TEST_F(ShippedCarDents, AThrownPropDentsTheCarItHitsAndNoOther) {
  json objects = json::array(
      {Obj("Ground", {0, -0.5, 0}, {Comp("BoxCollider", {{"size", {60, 1, 60}}})}, {{"tag", "Road"}}),
       {{"prefab", "DestructibleCar"}, {"id", "car1"}, {"name", "Car1"}, {"transform", {{"position", {0, 0, 0}}}}},
       {{"prefab", "DestructibleCar"}, {"id", "car2"}, {"name", "Car2"}, {"transform", {{"position", {8, 0, 0}}}}},
       Obj("Prop", {-4, 0.9, 0},
           {Comp("Rigidbody", {{"mass", 300}, {"useGravity", false}}), Comp("SphereCollider", {{"radius", 0.4}})},
           {{"tag", "LiftableObj"}})});
  Load(objects);
  // The starting shapes are copied after this wait, so whatever the landing does to the bodies is
  // not counted as part of the hit.
  w.Seconds(0.5);  // the cars settle on the road (landing only jitters)
  auto body = [&](const std::string& car) {
    return Get(car).transform().Find("CarBody")->gameObject().GetComponent<eng::MeshFilter>();
  };
  const std::vector<glm::vec3> before1 = body("Car1")->mesh->vertices(), before2 = body("Car2")->mesh->vertices();
  // An impulse of 300 * 15 on a mass of 300 gives 15 units per second along +x. Over the 0.6 s
  // below that is up to 9 units, enough to cover the 4 to the first car.
  Get("Prop").GetComponent<eng::Rigidbody>()->AddForce({300.f * 15.f, 0, 0}, eng::ForceMode::Impulse);
  w.Seconds(0.6);
  const auto& after1 = body("Car1")->mesh->vertices();
  float inward = 0.f, other = 0.f;
  // Keeps the sign, so just movement towards +x counts as inward. The check on the second car uses
  // the full distance instead, since movement in any direction would be wrong there.
  for (size_t j = 0; j < before1.size(); ++j) inward = std::max(inward, after1[j].x - before1[j].x);
  for (size_t j = 0; j < before2.size(); ++j)
    other = std::max(other, glm::distance(body("Car2")->mesh->vertices()[j], before2[j]));
  EXPECT_GT(inward, 0.02f) << "the hit side is pushed in, towards +x";
  EXPECT_LT(other, 0.01f) << "the second car keeps its own mesh";
}

}  // namespace
