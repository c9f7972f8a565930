// Body parts of the jointed figures. Shapes are white so each character's renderers give the suit,
// skin, hair and accent colours; only the face carries its own colours. The head parts are centred on
// the head (0.1 above the Head bone), facing +Z, about 0.24 wide and 0.26 high.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/FigureShape.h"
#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using namespace palette;
using figure::FaceZ;
using figure::kHead;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Unit capsule (2 high, 1 across, along Y) in eight facets: the same frame as the engine's capsule,
// so a limb part keeps its transform.
void Limb(ModelKit& k) {
  k.Cylinder({0, -0.5f, 0}, 0.5f, 0.5f, 1.f, 8, kWhite);
  for (float y : {-0.5f, 0.5f}) k.Ellipsoid({0, y, 0}, {0.5f, 0.5f, 0.5f}, 8, 4, kWhite);
}

void Head(ModelKit& k) {
  k.Ellipsoid({0, 0, 0}, kHead, 10, 7, kWhite);
  k.Frustum({0, -0.13f, 0.02f}, {0.09f, 0.08f}, {0.17f, 0.15f}, 0.08f, kWhite);  // jaw
  k.Frustum({0, -0.02f, FaceZ(0, -0.02f) - 0.01f}, {0.03f, 0.03f}, {0.02f, 0.01f}, 0.045f, kWhite,
            {0, 0.012f});  // nose
  for (float x : {-0.115f, 0.115f}) k.Ellipsoid({x, 0.0f, -0.005f}, {0.018f, 0.035f, 0.025f}, 6, 3, kWhite);
}

void Face(ModelKit& k) {
  for (float side : {-1.f, 1.f}) {
    const float x = side * 0.045f, y = 0.02f;
    const float z = FaceZ(x, y);
    k.Box({x, y, z - 0.002f}, {0.038f, 0.03f, 0.012f}, kEyeWhite);
    k.Box({x + side * 0.004f, y - 0.002f, z + 0.004f}, {0.018f, 0.022f, 0.004f}, kInk);
    k.Box({x - side * 0.002f, y + 0.004f, z + 0.0065f}, {0.006f, 0.006f, 0.002f}, kEyeWhite);  // glint
    k.Push(Move({x, y + 0.032f, FaceZ(x, y + 0.032f)}) * Turn(side * -8.f, kZ));
    k.Box({0, 0, 0}, {0.048f, 0.011f, 0.014f}, kBrow);
    k.Pop();
  }
  const float my = -0.06f;
  k.Box({0, my, FaceZ(0, my) - 0.004f}, {0.05f, 0.012f, 0.014f}, kLips);
  k.Box({0, my - 0.002f, FaceZ(0, my) + 0.0025f}, {0.036f, 0.004f, 0.004f}, kInk);
}

// Hair shells sit just outside the head and leave the face free.
void Cap(ModelKit& k, float lowFront, float lowBack) {
  const glm::vec3 r = kHead + glm::vec3(0.012f);
  k.Push(Move({0, 0.005f, -0.01f}));
  k.Ellipsoid({0, 0.035f, 0}, {r.x, r.y * 0.75f, r.z}, 10, 4, kWhite);
  k.Pop();
  k.Frustum({0, lowBack, -0.075f}, {0.2f, 0.07f}, {0.23f, 0.09f}, 0.1f - lowBack, kWhite);  // back of the head
  k.Frustum({0, lowFront, 0.06f}, {0.2f, 0.03f}, {0.21f, 0.04f}, 0.09f - lowFront, kWhite, {0, -0.02f});  // fringe
}

void HairShort(ModelKit& k) { Cap(k, 0.07f, -0.07f); }

void HairSpiky(ModelKit& k) {
  Cap(k, 0.07f, -0.06f);
  for (int i = 0; i < 7; ++i) {
    const float a = -60.f + static_cast<float>(i) * 20.f;
    k.Push(Turn(a, kY) * Turn(-35.f + static_cast<float>(i % 2) * 15.f, kX));
    k.Cylinder({0, 0.1f, 0}, 0.04f, 0.f, 0.11f, 5, kWhite);
    k.Pop();
  }
}

void HairLong(ModelKit& k) {
  Cap(k, 0.065f, -0.1f);
  k.Frustum({0, -0.3f, -0.09f}, {0.24f, 0.06f}, {0.25f, 0.08f}, 0.32f, kWhite, {0, 0.01f});  // down the back
  for (float x : {-0.12f, 0.12f}) k.Frustum({x, -0.16f, 0.01f}, {0.035f, 0.08f}, {0.04f, 0.12f}, 0.22f, kWhite);
}

void HairMohawk(ModelKit& k) {
  k.Frustum({0, 0.08f, -0.02f}, {0.05f, 0.26f}, {0.02f, 0.2f}, 0.1f, kWhite, {0, -0.01f});
  k.Frustum({0, -0.05f, -0.11f}, {0.05f, 0.03f}, {0.05f, 0.05f}, 0.15f, kWhite);
}

void HairPonytail(ModelKit& k) {
  Cap(k, 0.07f, -0.08f);
  k.Ellipsoid({0, 0.06f, -0.14f}, {0.045f, 0.045f, 0.04f}, 6, 4, kWhite);
  k.Push(Move({0, 0.06f, -0.17f}) * Turn(160.f, kX));
  k.Cylinder({0, 0, 0}, 0.04f, 0.01f, 0.24f, 6, kWhite);
  k.Pop();
}

// Open-faced: a shell over the hair line, guards over the ears and a crest.
void Helmet(ModelKit& k) {
  Cap(k, 0.075f, -0.1f);
  for (float x : {-0.125f, 0.125f}) k.Box({x, -0.01f, -0.01f}, {0.03f, 0.1f, 0.09f}, kWhite);
  k.Frustum({0, 0.12f, -0.04f}, {0.03f, 0.24f}, {0.02f, 0.16f}, 0.06f, kWhite);
}

// Upper body, 0.42 across the shoulders, centred on the chest part (0.1 above the Chest bone).
void Torso(ModelKit& k) {
  using namespace figure;
  k.Frustum({0, kWaistY, 0}, {0.3f, kWaistDepth}, {0.42f, kShoulderDepth}, kShoulderY - kWaistY, kWhite);
  k.Frustum({0, 0.12f, 0}, {0.42f, 0.24f}, {0.26f, 0.18f}, 0.07f, kWhite);
  for (float x : {-0.2f, 0.2f}) k.Ellipsoid({x, 0.12f, 0}, {0.08f, 0.07f, 0.09f}, 8, 4, kWhite);
}

// Emblems lie in the XY plane facing +Z, about 0.14 across, centred on their object.
std::vector<glm::vec2> Ring(int n, float r, float phase = 0.f) {
  std::vector<glm::vec2> p;
  for (int i = 0; i < n; ++i) {
    const float a = phase + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({r * std::sin(a), r * std::cos(a)});
  }
  return p;
}

void EmblemStar(ModelKit& k) {
  const auto outer = Ring(5, 0.075f), inner = Ring(5, 0.032f, glm::pi<float>() / 5.f);
  for (int i = 0; i < 5; ++i) k.Flat({{0, 0}, inner[(i + 4) % 5], outer[i], inner[i]}, 0.004f, kWhite);
}

void EmblemBolt(ModelKit& k) {
  k.Flat({{0.02f, 0.075f}, {0.055f, 0.075f}, {0.01f, 0.005f}, {-0.03f, 0.005f}}, 0.004f, kWhite);
  k.Flat({{-0.03f, 0.005f}, {0.04f, 0.005f}, {-0.04f, -0.08f}}, 0.004f, kWhite);
}

void EmblemDiamond(ModelKit& k) {
  k.Flat({{0, 0.075f}, {0.06f, 0}, {0, -0.075f}, {-0.06f, 0}}, 0.004f, kWhite);
}

void EmblemShield(ModelKit& k) {
  k.Flat({{-0.06f, 0.07f}, {0.06f, 0.07f}, {0.06f, -0.01f}, {0, -0.08f}, {-0.06f, -0.01f}}, 0.004f, kWhite);
}

void EmblemCircle(ModelKit& k) {
  const auto o = Ring(12, 0.07f), i = Ring(12, 0.045f);
  for (int n = 0; n < 12; ++n) k.Flat({o[n], o[(n + 1) % 12], i[(n + 1) % 12], i[n]}, 0.004f, kWhite);
  k.Flat(Ring(6, 0.02f), 0.004f, kWhite);
}

// Chunky fist around the hand part's centre (0.05 below the Hand bone), knuckles forward.
void Fist(ModelKit& k) {
  k.Frustum({0, -0.06f, 0}, {0.1f, 0.11f}, {0.11f, 0.1f}, 0.12f, kWhite);
  k.Box({0, -0.03f, 0.055f}, {0.105f, 0.07f, 0.03f}, kWhite);  // knuckles
  k.Push(Move({-0.06f, -0.0f, 0.03f}) * Turn(20.f, kZ));
  k.Box({0, 0, 0}, {0.035f, 0.07f, 0.04f}, kWhite);  // thumb
  k.Pop();
}

// Boot around the foot part's centre, toe forward, sole at the ground.
void Boot(ModelKit& k) {
  k.Frustum({0, -0.05f, 0}, {0.13f, 0.28f}, {0.11f, 0.22f}, 0.07f, kWhite, {0, -0.02f});
  k.Frustum({0, 0.02f, -0.05f}, {0.11f, 0.12f}, {0.12f, 0.13f}, 0.06f, kWhite);
}

// Hangs from the back of the shoulders (the object's origin) to the knees, flaring.
void Cape(ModelKit& k) {
  k.Frustum({0, -0.95f, -0.16f}, {0.64f, 0.025f}, {0.36f, 0.025f}, 0.95f, kWhite, {0, 0.16f});
  k.Box({0, -0.01f, 0.02f}, {0.38f, 0.04f, 0.06f}, kWhite);  // collar
}

}  // namespace

void AddCharacterModels(RecipeList& out) {
  out.insert(out.end(), {{"Limb", Limb},
                         {"Head", Head},
                         {"Face", Face},
                         {"HairShort", HairShort},
                         {"HairSpiky", HairSpiky},
                         {"HairLong", HairLong},
                         {"HairMohawk", HairMohawk},
                         {"HairPonytail", HairPonytail},
                         {"Helmet", Helmet},
                         {"Torso", Torso},
                         {"EmblemStar", EmblemStar},
                         {"EmblemBolt", EmblemBolt},
                         {"EmblemDiamond", EmblemDiamond},
                         {"EmblemShield", EmblemShield},
                         {"EmblemCircle", EmblemCircle},
                         {"Fist", Fist},
                         {"Boot", Boot},
                         {"Cape", Cape}});
}

}  // namespace modelgen
