// Buildings, road pieces and street furniture. Pivots: the centre of the footprint on the ground
// (road pieces: the centre of their top face at y 0); fronts face +Z.
#include <cstdint>

#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using namespace palette;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
// Storey height. The roof furniture below is placed by plain numbers that rest on it (3 floors put
// the shop's air units at y 9), so a change here means moving those too.
constexpr float kFloor = 3.f;

// Which windows are lit: a fixed hash, so every run lights the same ones.
bool Lit(std::uint32_t seed, int face, int row, int col, float share) {
  // Face, row and column are folded into one number, so each window gets its own draw; the
  // unsigned products wrap, which is well defined.
  std::uint32_t h = seed * 2654435761u ^ static_cast<std::uint32_t>(face * 7919 + row * 104729 + col * 1299709);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The draw runs from 0 to 0.999, so a share of 0 lights no window and a share of 1 lights them
  // all.
  return static_cast<float>(h % 1000u) / 1000.f < share;
}

// The buildings fill this by position, so reordering or inserting a field shifts their values.
// `awning` is read only when `shopFront` is set.
struct BuildingStyle {
  float width, depth;
  int floors;
  glm::vec4 wall, trim;
  float windowW, windowH, spacing;
  float litShare;
  std::uint32_t seed;
  bool shopFront;
  glm::vec4 awning;
};

// One facade's window grid; a face is a side of the box seen from outside, `right` along its width.
void Windows(ModelKit& k, const BuildingStyle& s, int face, glm::vec3 centre, glm::vec3 normal, glm::vec3 right,
             float width, int firstFloor, int floors, float baseY) {
  // Rounds down, so a part column is dropped and the spare width becomes margin: a 10 wide wall at
  // 2.5 spacing takes 4 columns, a 10 deep one at 2.4 also 4.
  const int cols = static_cast<int>(width / s.spacing);
  for (int row = firstFloor; row < floors; ++row)
    for (int col = 0; col < cols; ++col) {
      // Centres the columns on the wall: 4 at 2.5 spacing stand at -3.75, -1.25, 1.25 and 3.75.
      const float along = (static_cast<float>(col) - static_cast<float>(cols - 1) * 0.5f) * s.spacing;
      // Rows count from the ground even when the first is skipped; row 0 is centred at 1.65, row 1
      // at 4.65.
      const glm::vec3 at = centre + right * along + glm::vec3(0, baseY + (static_cast<float>(row) + 0.55f) * kFloor, 0);
      // Frame and pane stand 0.02 and 0.04 off the wall, so neither shares a plane with what is
      // behind it.
      k.Panel(at + normal * 0.02f, normal, kY, s.windowW + 0.2f, s.windowH + 0.2f, s.trim);  // frame
      k.Panel(at + normal * 0.04f, normal, kY, s.windowW, s.windowH,
              Lit(s.seed, face, row, col, s.litShare) ? kLitWindow : kGlass);
      // `right` and `normal` point along negative axes on some faces; `abs` keeps the box size
      // positive. The sill starts at the wall and stands out 0.16.
      k.Box(at + normal * 0.08f - glm::vec3(0, s.windowH * 0.5f + 0.12f, 0), glm::abs(right) * (s.windowW + 0.3f) +
                glm::abs(normal) * 0.16f + glm::vec3(0, 0.08f, 0), s.trim);  // sill
    }
}

// Dresses the ground floor of the +Z face, the row of windows `Building` leaves out there. Each
// layer stands a little further out than the one it covers.
void ShopFront(ModelKit& k, const BuildingStyle& s) {
  const float z = s.depth * 0.5f;
  k.Panel({0, 1.35f, z + 0.03f}, kZ, kY, s.width - 1.6f, 2.3f, kLitWindow);
  k.Panel({0, 1.35f, z + 0.05f}, kZ, kY, 0.12f, 2.3f, s.trim);
  // Reaches from 2.55 to 3.15, over the floor band at y 3, which stands out 0.03; at 0.05 the
  // board stays in front of it.
  k.Panel({0, 2.85f, z + 0.05f}, kZ, kY, s.width - 1.2f, 0.6f, kNight);  // sign board
  k.Panel({0, 2.85f, z + 0.07f}, kZ, kY, s.width - 2.6f, 0.3f, kGold);
  // About one stripe per unit of width, then stretched to fill the awning exactly: a 10 wide shop
  // gets 9 stripes of 1. Below a width of 2 there are none.
  const int stripes = static_cast<int>(s.width - 1.f);
  const float w = (s.width - 1.f) / static_cast<float>(stripes);
  // The top edge is 0.3 deep against 1.5 at the bottom and shifted back by 0.6, which keeps the
  // rear of each stripe flush with the wall.
  for (int i = 0; i < stripes; ++i)  // the awning slopes out over the pavement
    k.Frustum({-(s.width - 1.f) * 0.5f + (static_cast<float>(i) + 0.5f) * w, 3.25f, z + 0.75f}, {w, 1.5f}, {w, 0.3f},
              0.45f, i % 2 ? kMarkWhite : s.awning, {0, -0.6f});
}

// `top` is the height of the wall box. The parapet is 0.3 thick and set in by half of that, so its
// outer sides line up with the walls, and it rises 0.8.
void Roof(ModelKit& k, const BuildingStyle& s, float top) {
  const float hw = s.width * 0.5f, hd = s.depth * 0.5f;
  k.Box({0, top + 0.01f, 0}, {s.width - 0.1f, 0.02f, s.depth - 0.1f}, kSlate);
  for (float x : {-hw + 0.15f, hw - 0.15f}) k.Box({x, top + 0.4f, 0}, {0.3f, 0.8f, s.depth}, s.trim);
  for (float z : {-hd + 0.15f, hd - 0.15f}) k.Box({0, top + 0.4f, z}, {s.width, 0.8f, 0.3f}, s.trim);
}

void Building(ModelKit& k, const BuildingStyle& s) {
  const float height = static_cast<float>(s.floors) * kFloor;
  k.Box({0, height * 0.5f, 0}, {s.width, height, s.depth}, s.wall);
  k.Box({0, 0.3f, 0}, {s.width + 0.1f, 0.6f, s.depth + 0.1f}, s.trim);  // plinth
  // Starts at 1 and stops below the roof: the plinth marks the ground and the parapet the top.
  for (int f = 1; f < s.floors; ++f)  // floor bands
    k.Box({0, static_cast<float>(f) * kFloor, 0}, {s.width + 0.06f, 0.12f, s.depth + 0.06f}, s.trim);
  const float hw = s.width * 0.5f, hd = s.depth * 0.5f;
  // The shop front replaces the ground-floor windows on the front alone; the other three faces
  // keep theirs.
  const int first = s.shopFront ? 1 : 0;
  // The face number goes into the lighting hash, so the sides of one building differ. The two side
  // faces are as wide as the building is deep.
  Windows(k, s, 0, {0, 0, hd}, kZ, kX, s.width, first, s.floors, 0);
  Windows(k, s, 1, {0, 0, -hd}, -kZ, -kX, s.width, 0, s.floors, 0);
  Windows(k, s, 2, {hw, 0, 0}, kX, -kZ, s.depth, 0, s.floors, 0);
  Windows(k, s, 3, {-hw, 0, 0}, -kX, kZ, s.depth, 0, s.floors, 0);
  if (s.shopFront) ShopFront(k, s);
  Roof(k, s, height);
}

// `at` is the point on the roof under the tank's middle. Legs reach 1.2, the barrel 2.8 and the
// cone 3.4 above it.
void WaterTank(ModelKit& k, glm::vec3 at) {
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.6f, 0.6f}) k.Box(at + glm::vec3(x, 0.6f, z), {0.12f, 1.2f, 0.12f}, kDarkTrim);
  k.Cylinder(at + glm::vec3(0, 1.2f, 0), 1.0f, 1.0f, 1.6f, 10, kWood);
  k.Cylinder(at + glm::vec3(0, 2.8f, 0), 1.05f, 0.f, 0.6f, 10, kBark);
}

// `at` is the base of the first unit; the rest follow along +X every 1.6, leaving gaps of 0.4.
void AirUnits(ModelKit& k, glm::vec3 at, int count) {
  for (int i = 0; i < count; ++i) {
    const glm::vec3 p = at + glm::vec3(static_cast<float>(i) * 1.6f, 0, 0);
    k.Box(p + glm::vec3(0, 0.45f, 0), {1.2f, 0.9f, 1.0f}, kConcrete);
    k.Cylinder(p + glm::vec3(0, 0.9f, 0), 0.35f, 0.35f, 0.04f, 8, kDarkTrim);
  }
}

void BuildingShop(ModelKit& k) {
  Building(k, {10, 10, 3, kSand, kBrick, 1.2f, 1.4f, 2.5f, 0.45f, 11, true, kRed});
  AirUnits(k, {-2.5f, 9.f, -2.f}, 2);
}

void BuildingApartment(ModelKit& k) {
  Building(k, {12, 10, 6, kBrick, kSand, 1.1f, 1.5f, 2.4f, 0.35f, 23, true, kGreen});
  WaterTank(k, {2.5f, 18.f, -1.5f});
  // A box is placed by its centre, so a 2 high hut on the roof at 18 sits at 19.
  k.Box({-3.f, 19.f, 2.f}, {2.f, 2.f, 2.f}, kBrick);  // stair hut
}

void BuildingOffice(ModelKit& k) {
  Building(k, {14, 14, 9, kSteel, kNightBlue, 2.0f, 1.6f, 2.8f, 0.3f, 37, false, kBlue});
  AirUnits(k, {-4.f, 27.f, 3.f}, 3);
  k.Box({3.f, 28.f, -3.f}, {3.f, 2.f, 3.f}, kSteel);
}

void BuildingTower(ModelKit& k) {
  Building(k, {12, 12, 12, kConcrete, kSteel, 1.6f, 2.0f, 2.0f, 0.25f, 51, false, kBlue});
  // The upper block is built as if on the ground and lifted to the roof at 36. Its 2 floors end at
  // 42, where the antenna starts; the pop must come first, or the antenna would be lifted as well.
  k.Push(Move({0, 36.f, 0}));
  Building(k, {8, 8, 2, kConcrete, kSteel, 1.6f, 2.0f, 2.0f, 0.4f, 52, false, kBlue});
  k.Pop();
  k.Cylinder({0, 42.f, 0}, 0.15f, 0.05f, 6.f, 6, kChrome);  // antenna
  k.Box({0, 48.1f, 0}, {0.25f, 0.25f, 0.25f}, kTailLight);
}

// Road tiles: 10 x 10, the road running along Z, top face at y 0.
void Asphalt(ModelKit& k) { k.Box({0, -0.05f, 0}, {10.f, 0.1f, 10.f}, kAsphalt); }

// `w` runs across the road and `l` along it. The paint lies 0.005 above the asphalt to keep the
// two surfaces apart.
void Mark(ModelKit& k, float x, float z, float w, float l, glm::vec4 c) { k.Panel({x, 0.005f, z}, kY, kZ, w, l, c); }

void RoadStraight(ModelKit& k) {
  Asphalt(k);
  // Each dash spans 1.2 to 3.8 from the middle, so the gap is 2.4 both within a tile and across
  // the joint to the next one.
  for (float z : {-2.5f, 2.5f}) Mark(k, 0, z, 0.18f, 2.6f, kMarkYellow);
  for (float x : {-4.6f, 4.6f}) Mark(k, x, 0, 0.14f, 10.f, kMarkWhite);
}

void RoadCrossing(ModelKit& k) {
  Asphalt(k);
  // Eight bars from -3.85 to 3.85 end at 4.15, inside the edge lines.
  for (int i = 0; i < 8; ++i) Mark(k, -3.85f + static_cast<float>(i) * 1.1f, 0, 0.6f, 3.f, kMarkWhite);  // zebra
  for (float z : {-2.2f, 2.2f}) Mark(k, 0, z, 9.2f, 0.3f, kMarkWhite);                                    // stop lines
  for (float x : {-4.6f, 4.6f}) Mark(k, x, 0, 0.14f, 10.f, kMarkWhite);
  Mark(k, 0, 3.6f, 0.18f, 2.5f, kMarkYellow);
  Mark(k, 0, -3.6f, 0.18f, 2.5f, kMarkYellow);
}

void RoadJunction(ModelKit& k) {
  Asphalt(k);
  // Sunk into the road with its lid at 0.01, just proud of the asphalt.
  k.Cylinder({2.5f, -0.09f, 2.5f}, 0.4f, 0.4f, 0.1f, 10, kDarkTrim);  // manhole
  for (int i = 0; i < 4; ++i) {  // a dashed box marks the junction
    // One side of the box is drawn at z 4 and turned a quarter each time; the pop stops the turns
    // from adding up.
    k.Push(Turn(90.f * static_cast<float>(i), kY));
    for (int d = 0; d < 4; ++d) Mark(k, -3.f + static_cast<float>(d) * 2.f, 4.f, 1.f, 0.14f, kMarkYellow);
    k.Pop();
  }
}

// A pavement slab 3 wide (X) and 10 long, 0.15 high, the kerb on its +X side.
void Pavement(ModelKit& k) {
  k.Box({0, 0.075f, 0}, {3.f, 0.15f, 10.f}, kPavement);
  // The kerb's top is at 0.16, 0.01 above the slab it overlaps, so the two do not share a plane.
  k.Box({1.4f, 0.08f, 0}, {0.2f, 0.16f, 10.f}, kConcrete);
  for (int i = 1; i < 7; ++i) k.Panel({-0.1f, 0.152f, -5.f + static_cast<float>(i) * 10.f / 7.f}, kY, kX, 2.8f, 0.04f,
                                      kSand);
}

void Lamp(ModelKit& k) {
  k.Cylinder({0, 0, 0}, 0.2f, 0.16f, 0.4f, 8, kSlate);
  k.Cylinder({0, 0.4f, 0}, 0.08f, 0.06f, 4.8f, 8, kSlate);
  k.Box({0, 5.1f, 0.55f}, {0.1f, 0.1f, 1.2f}, kSlate);
  k.Frustum({0, 4.86f, 1.15f}, {0.5f, 0.36f}, {0.3f, 0.24f}, 0.24f, kSlate);
  // Faces down from just under the lamp head, whose base is at 4.86.
  k.Panel({0, 4.85f, 1.15f}, -kY, kZ, 0.46f, 0.32f, kLampGlow);
}

void Hydrant(ModelKit& k) {
  k.Cylinder({0, 0, 0}, 0.2f, 0.2f, 0.08f, 8, kRed);
  k.Cylinder({0, 0.08f, 0}, 0.14f, 0.14f, 0.5f, 8, kRed);
  k.Cylinder({0, 0.58f, 0}, 0.17f, 0.17f, 0.05f, 8, kMarkYellow);
  k.Ellipsoid({0, 0.63f, 0}, {0.14f, 0.12f, 0.14f}, 8, 4, kRed);
  k.Cylinder({0, 0.74f, 0}, 0.04f, 0.04f, 0.06f, 6, kMarkYellow);
  k.Push(Turn(90, kZ));
  // In the turned frame x becomes height: the pipe lies across the barrel at y 0.4, from 0.22 to
  // -0.22, and shows as an outlet on both sides.
  k.Cylinder({0.4f, -0.22f, 0}, 0.06f, 0.06f, 0.44f, 6, kMarkYellow);
  k.Pop();
  k.Push(Turn(90, kX));
  // Here -z becomes height, so this outlet sits at y 0.36 and points to the front.
  k.Cylinder({0, 0, -0.36f}, 0.07f, 0.07f, 0.24f, 6, kRed);
  k.Pop();
}

void Drum(ModelKit& k) {
  k.Cylinder({0, 0, 0}, 0.3f, 0.3f, 0.9f, 10, kBlue);
  for (float y : {0.28f, 0.6f}) k.Cylinder({0, y, 0}, 0.315f, 0.315f, 0.04f, 10, kNightBlue);
  k.Cylinder({0, 0.9f, 0}, 0.29f, 0.29f, 0.02f, 10, kChrome);
  k.Cylinder({0.12f, 0.92f, 0.08f}, 0.04f, 0.04f, 0.03f, 6, kDarkTrim);
  // Sits between the two hoops and just clear of the drum's 0.3 radius.
  k.Panel({0, 0.45f, 0.306f}, kZ, kY, 0.24f, 0.16f, kMarkYellow);  // warning label
}

void Bench(ModelKit& k) {
  for (float x : {-0.75f, 0.75f}) {
    k.Box({x, 0.22f, 0}, {0.06f, 0.44f, 0.45f}, kDarkTrim);
    k.Box({x, 0.65f, -0.22f}, {0.06f, 0.5f, 0.06f}, kDarkTrim);
  }
  // The slats' undersides are at 0.44, the top of the legs.
  for (int i = 0; i < 3; ++i) k.Box({0, 0.46f, -0.16f + static_cast<float>(i) * 0.16f}, {1.8f, 0.04f, 0.12f}, kWood);
  for (int i = 0; i < 2; ++i) k.Box({0, 0.62f + static_cast<float>(i) * 0.2f, -0.24f}, {1.8f, 0.12f, 0.04f}, kWood);
}

void Tree(ModelKit& k) {
  k.Box({0, 0.2f, 0}, {1.2f, 0.4f, 1.2f}, kConcrete);  // planter
  k.Box({0, 0.41f, 0}, {1.0f, 0.02f, 1.0f}, kBark);
  k.Cylinder({0, 0.4f, 0}, 0.16f, 0.1f, 2.4f, 7, kBark);
  // The crown's blobs overlap one another and hide the trunk's end at 2.8.
  k.Ellipsoid({0, 3.4f, 0}, {1.3f, 1.2f, 1.3f}, 8, 5, kLeaf);
  k.Ellipsoid({0.6f, 2.8f, 0.3f}, {0.8f, 0.7f, 0.8f}, 7, 4, kLeafDark);
  k.Ellipsoid({-0.5f, 3.0f, -0.5f}, {0.8f, 0.7f, 0.8f}, 7, 4, kLeafDark);
  k.Ellipsoid({0, 4.3f, 0}, {0.75f, 0.6f, 0.75f}, 7, 4, kLeaf);
}

}  // namespace

// The builders above are private to this file, so a new one reaches the generator through an entry
// here. Entries are appended, leaving earlier groups in place.
void AddCityModels(RecipeList& out) {
  out.insert(out.end(), {{"BuildingShop", BuildingShop},
                         {"BuildingApartment", BuildingApartment},
                         {"BuildingOffice", BuildingOffice},
                         {"BuildingTower", BuildingTower},
                         {"RoadStraight", RoadStraight},
                         {"RoadCrossing", RoadCrossing},
                         {"RoadJunction", RoadJunction},
                         {"Pavement", Pavement},
                         {"Lamp", Lamp},
                         {"Hydrant", Hydrant},
                         {"Drum", Drum},
                         {"Bench", Bench},
                         {"Tree", Tree}});
}

}  // namespace modelgen
