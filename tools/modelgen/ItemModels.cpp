// The shop's items, coloured here (their renderers stay white). Head items are centred on the head
// like the face; weapons run along +Y with the grip 0.3 below their origin (kGrip).
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using namespace palette;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
constexpr float kEyeY = 0.02f, kEyeX = 0.045f, kFront = 0.125f;
// Lets a weapon be written with y = 0 at the hand. The bat, for example, runs from -0.1 to 0.67 in
// grip space, which is -0.4 to 0.37 in the model.
const glm::mat4 kGrip = Move({0, -0.3f, 0});

// Top hat.
void Hat1(ModelKit& k) {
  k.Cylinder({0, 0.085f, -0.01f}, 0.18f, 0.18f, 0.014f, 12, kBlack);
  k.Cylinder({0, 0.095f, -0.01f}, 0.115f, 0.12f, 0.2f, 12, kBlack);
  // The band must stay wider than the crown inside it, which has grown to only about 0.117 at the
  // band's top.
  k.Cylinder({0, 0.1f, -0.01f}, 0.122f, 0.122f, 0.035f, 12, kRed);
}

// Baseball cap, peak forward.
void Hat2(ModelKit& k) {
  k.Ellipsoid({0, 0.06f, -0.005f}, {0.128f, 0.085f, 0.133f}, 10, 4, kRed);
  k.Frustum({0, 0.055f, 0.17f}, {0.17f, 0.1f}, {0.17f, 0.1f}, 0.012f, kRed);
  // The dome peaks at 0.06 + 0.085 = 0.145, so a button starting at 0.14 has its foot sunk in and
  // shows no gap.
  k.Cylinder({0, 0.14f, -0.005f}, 0.015f, 0.015f, 0.012f, 6, kMarkWhite);
  k.Panel({0, 0.1f, 0.118f}, {0, 0.3f, 1}, kY, 0.06f, 0.04f, kMarkWhite);  // badge
}

// Racing helmet with a dark visor and a stripe.
void Hat3(ModelKit& k) {
  k.Ellipsoid({0, 0.02f, -0.005f}, {0.14f, 0.155f, 0.145f}, 10, 6, kBlue);
  k.Frustum({0, 0.12f, -0.02f}, {0.04f, 0.28f}, {0.03f, 0.22f}, 0.05f, kMarkWhite);
  k.Push(Move({0, kEyeY, 0.11f}) * Turn(-12.f, kX));
  k.Box({0, 0, 0}, {0.2f, 0.07f, 0.06f}, kNight);
  k.Pop();
}

// Cowboy hat: wide brim turned up at the sides, pinched crown.
void Hat4(ModelKit& k) {
  const glm::vec4 straw = Hex(0xC8902E), band = Hex(0x5D3A1A);
  k.Frustum({0, 0.08f, 0}, {0.3f, 0.4f}, {0.3f, 0.4f}, 0.012f, straw);
  for (float side : {-1.f, 1.f}) {
    // The box is set off sideways inside the turned frame, so it swings up about a point near its
    // inner end. The angle takes the side's sign to lift both outer edges, to about y = 0.125.
    k.Push(Move({side * 0.17f, 0.085f, 0}) * Turn(side * 35.f, kZ));
    k.Box({side * 0.03f, 0, 0}, {0.08f, 0.012f, 0.34f}, straw);
    k.Pop();
  }
  k.Frustum({0, 0.09f, 0}, {0.2f, 0.24f}, {0.15f, 0.17f}, 0.14f, straw);
  // Starts at the lower crown's top (0.09 + 0.14 = 0.23) with the same section, so the two join;
  // the pinch comes from width shrinking to a third while length keeps most of its size.
  k.Frustum({0, 0.23f, 0}, {0.15f, 0.17f}, {0.05f, 0.12f}, 0.03f, straw);
  k.Frustum({0, 0.09f, 0}, {0.205f, 0.245f}, {0.2f, 0.235f}, 0.03f, band);
}

void Temples(ModelKit& k, glm::vec4 c) {
  // Just outside the head's half width of 0.115, running from z = -0.04 to 0.12. Widening the head
  // means moving these too.
  for (float x : {-0.118f, 0.118f}) k.Box({x, kEyeY + 0.01f, 0.04f}, {0.008f, 0.01f, 0.16f}, c);
}

// Black shades.
void SunGlass1(ModelKit& k) {
  for (float s : {-1.f, 1.f}) {
    k.Frustum({s * kEyeX, kEyeY - 0.025f, kFront}, {0.05f, 0.01f}, {0.07f, 0.01f}, 0.045f, kBlack);
    k.Box({s * kEyeX, kEyeY + 0.022f, kFront + 0.001f}, {0.074f, 0.01f, 0.014f}, kDarkTrim);
  }
  k.Box({0, kEyeY + 0.012f, kFront}, {0.03f, 0.008f, 0.01f}, kDarkTrim);
  Temples(k, kDarkTrim);
}

// Round red-framed glasses.
void SunGlass2(ModelKit& k) {
  const glm::vec4 frame = Hex(0xB71C1C), lens = Hex(0x5A0F16);
  for (float s : {-1.f, 1.f}) {
    // The quarter turn about X points a cylinder's +Y axis forward, so heights below are depths
    // towards the viewer.
    k.Push(Move({s * kEyeX, kEyeY, kFront - 0.004f}) * Turn(90, kX));
    k.Cylinder({0, 0, 0}, 0.031f, 0.031f, 0.008f, 10, frame);
    // The frame is a solid disc, 0.008 thick. The lens starts at 0.0085, in front of it, and its
    // smaller radius leaves a 0.007 rim showing.
    k.Cylinder({0, 0.0085f, 0}, 0.024f, 0.024f, 0.001f, 10, lens);
    k.Pop();
  }
  k.Box({0, kEyeY + 0.008f, kFront}, {0.04f, 0.007f, 0.008f}, frame);
  Temples(k, frame);
}

// One wrap-around visor.
void SunGlass3(ModelKit& k) {
  const glm::vec4 lens = Hex(0x3FA9F5);
  k.Box({0, kEyeY, kFront}, {0.17f, 0.045f, 0.01f}, lens);
  for (float s : {-1.f, 1.f}) {
    // Each side piece turns its outer end back: the inner end tucks into the front pane near x =
    // 0.079, the outer one reaches x = 0.117, beside the temple arm.
    k.Push(Move({s * 0.098f, kEyeY, kFront - 0.025f}) * Turn(s * 50.f, kY));
    k.Box({0, 0, 0}, {0.06f, 0.04f, 0.01f}, lens);
    k.Pop();
  }
  k.Box({0, kEyeY + 0.026f, kFront}, {0.17f, 0.008f, 0.012f}, kNightBlue);
  Temples(k, kNightBlue);
}

// Star-shaped party glasses.
void SunGlass4(ModelKit& k) {
  const float two_pi = glm::two_pi<float>();
  for (float s : {-1.f, 1.f}) {
    // At 1.05 times the eye spacing the stars' side tips, 0.0476 out, just meet over the nose, so
    // no bridge is needed.
    k.Push(Move({s * kEyeX * 1.05f, kEyeY, kFront}));
    for (int i = 0; i < 5; ++i) {
      auto at = [&](float r, float a) { return glm::vec2(r * std::sin(a), r * std::cos(a)); };
      const float a = two_pi * static_cast<float>(i) / 5.f, h = two_pi / 10.f;
      // A star is not convex, so it is built from five kites: centre, notch, tip, notch. Tips are
      // 72 degrees apart and notches 36 either side, so neighbours share a notch; angle 0 points
      // up.
      k.Flat({{0, 0}, at(0.021f, a - h), at(0.05f, a), at(0.021f, a + h)}, 0.f, kGold);
    }
    k.Flat({{-0.015f, -0.012f}, {0.015f, -0.012f}, {0.015f, 0.012f}, {-0.015f, 0.012f}}, 0.002f, kNight);
    k.Pop();
  }
  Temples(k, kGold);
}

// Hockey mask over the whole face, with eye holes and red marks.
void Mask1(ModelKit& k) {
  const glm::vec4 shell = Hex(0xEDEDED);
  k.Ellipsoid({0, -0.01f, 0.04f}, {0.112f, 0.13f, 0.09f}, 10, 6, shell);
  for (float s : {-1.f, 1.f}) {
    // The holes are dark boxes laid on the shell, not cut through it. They turn outwards to follow
    // its curve, which is at about z = 0.12 here.
    k.Push(Move({s * kEyeX, kEyeY, 0.124f}) * Turn(s * 18.f, kY));
    k.Box({0, 0, 0}, {0.04f, 0.026f, 0.01f}, kNight);
    k.Pop();
    k.Push(Move({s * 0.06f, -0.045f, 0.11f}) * Turn(s * 30.f, kY) * Turn(s * 30.f, kZ));
    k.Box({0, 0, 0}, {0.035f, 0.01f, 0.008f}, kAccentRed);
    k.Pop();
  }
  for (int i = 0; i < 3; ++i) k.Box({-0.02f + 0.02f * static_cast<float>(i), -0.085f, 0.112f}, {0.008f, 0.008f, 0.01f}, kNight);
}

// Gas mask: goggles, snout and two filters.
void Mask2(ModelKit& k) {
  const glm::vec4 rubber = Hex(0x3E5B3A), metal = Hex(0x7F8C8D);
  k.Ellipsoid({0, -0.045f, 0.07f}, {0.09f, 0.07f, 0.07f}, 8, 5, rubber);
  k.Push(Move({0, -0.06f, 0.13f}) * Turn(90, kX));
  k.Cylinder({0, 0, 0}, 0.035f, 0.03f, 0.04f, 8, metal);
  k.Pop();
  for (float s : {-1.f, 1.f}) {
    k.Push(Move({s * 0.07f, -0.07f, 0.1f}) * Turn(s * -60.f, kY) * Turn(90, kX));
    k.Cylinder({0, 0, 0}, 0.03f, 0.03f, 0.05f, 8, metal);
    k.Pop();
    k.Push(Move({s * kEyeX, kEyeY, 0.112f}) * Turn(90, kX));
    k.Cylinder({0, 0, 0}, 0.03f, 0.03f, 0.014f, 8, rubber);
    k.Cylinder({0, 0.014f, 0}, 0.024f, 0.024f, 0.001f, 8, Hex(0x9FD3C7));
    k.Pop();
  }
  // One solid box through the head; only what lies outside the head shows as a band. Its half
  // width of 0.124 has to exceed the head's 0.115.
  k.Box({0, kEyeY, -0.005f}, {0.248f, 0.02f, 0.23f}, rubber);  // strap
}

// Domino eye mask, white eye slits.
void Mask3(ModelKit& k) {
  for (float s : {-1.f, 1.f}) {
    k.Push(Move({s * 0.05f, kEyeY + 0.002f, 0.113f}) * Turn(s * 20.f, kY));
    k.Box({0, 0, 0}, {0.075f, 0.045f, 0.014f}, kPurple);
    k.Box({0, 0, 0.0075f}, {0.04f, 0.016f, 0.002f}, kEyeWhite);
    k.Pop();
  }
  k.Box({0, kEyeY + 0.002f, -0.005f}, {0.245f, 0.022f, 0.235f}, kPurple);
}

// Ninja scarf over the nose and mouth, knotted at the back.
void Mask4(ModelKit& k) {
  // Ends at y = -0.015, below the eyes, and is wider than the head there.
  k.Frustum({0, -0.135f, 0.005f}, {0.2f, 0.2f}, {0.242f, 0.252f}, 0.12f, kBlack);
  k.Ellipsoid({0, -0.02f, -0.13f}, {0.03f, 0.025f, 0.02f}, 6, 3, kBlack);
  for (float s : {-1.f, 1.f}) {
    k.Push(Move({s * 0.02f, -0.03f, -0.14f}) * Turn(s * 25.f, kZ));
    // Hung by its top end from the turning point, so the tails spread from the knot instead of
    // spinning about their middles.
    k.Box({0, -0.06f, 0}, {0.025f, 0.12f, 0.008f}, kBlack);
    k.Pop();
  }
}

// Aluminium bat.
void Weapon1(ModelKit& k) {
  k.Push(kGrip);
  k.Cylinder({0, -0.1f, 0}, 0.024f, 0.024f, 0.012f, 8, kChrome);
  k.Cylinder({0, -0.09f, 0}, 0.017f, 0.017f, 0.2f, 8, kBlack);
  // Each section starts where the last one ends, with the same radius: 0.11 + 0.42 = 0.53.
  k.Cylinder({0, 0.11f, 0}, 0.017f, 0.038f, 0.42f, 8, kChrome);
  k.Cylinder({0, 0.53f, 0}, 0.038f, 0.032f, 0.14f, 8, kChrome);
  k.Cylinder({0, 0.4f, 0}, 0.035f, 0.036f, 0.04f, 8, kRed);
}

// Sword.
void Weapon2(ModelKit& k) {
  k.Push(kGrip);
  k.Ellipsoid({0, -0.1f, 0}, {0.025f, 0.025f, 0.025f}, 6, 4, kGold);
  k.Cylinder({0, -0.09f, 0}, 0.016f, 0.016f, 0.17f, 6, kWood);
  k.Box({0, 0.09f, 0}, {0.19f, 0.025f, 0.035f}, kGold);
  k.Frustum({0, 0.1f, 0}, {0.06f, 0.012f}, {0.05f, 0.006f}, 0.62f, Hex(0xD9DEE6));
  k.Frustum({0, 0.72f, 0}, {0.05f, 0.006f}, {0.f, 0.f}, 0.1f, Hex(0xD9DEE6));
}

// Spiked club.
void Weapon3(ModelKit& k) {
  k.Push(kGrip);
  k.Cylinder({0, -0.08f, 0}, 0.022f, 0.03f, 0.3f, 7, kWood);
  k.Ellipsoid({0, 0.33f, 0}, {0.065f, 0.11f, 0.065f}, 8, 5, Hex(0x7A4E2D));
  for (int i = 0; i < 10; ++i) {
    // Two rings of five spikes, the upper one turned half a step to fill the gaps: i = 7 gives 504
    // + 36 = 540, the same as 180 degrees.
    const float a = static_cast<float>(i) * 72.f + (i >= 5 ? 36.f : 0.f);
    k.Push(Move({0, i >= 5 ? 0.37f : 0.29f, 0}) * Turn(a, kY) * Turn(90, kX));
    // Rooted 0.055 from the axis, inside the club's head (about 0.06 there), so no spike floats.
    k.Cylinder({0, 0.055f, 0}, 0.014f, 0.f, 0.04f, 4, kChrome);
    k.Pop();
  }
}

// Fire axe.
void Weapon4(ModelKit& k) {
  k.Push(kGrip);
  k.Cylinder({0, -0.1f, 0}, 0.02f, 0.02f, 0.72f, 7, kRed);
  k.Box({0, 0.55f, 0.0f}, {0.03f, 0.12f, 0.06f}, kDarkTrim);
  k.Push(Move({0, 0.55f, 0.03f}) * Turn(-90, kX));
  k.Frustum({0, 0, -0.06f}, {0.026f, 0.11f}, {0.008f, 0.2f}, 0.16f, kChrome);  // blade forward
  k.Pop();
  k.Push(Move({0, 0.55f, -0.03f}) * Turn(90, kX));
  k.Frustum({0, 0, 0}, {0.026f, 0.05f}, {0.01f, 0.01f}, 0.09f, kDarkTrim);  // pick behind
  k.Pop();
}

}  // namespace

// Appends to the list, keeping what is already in it. The builders are private to this file, so a
// new item can be reached only through an entry here. Temples has none, being a part shared by the
// glasses.
void AddItemModels(RecipeList& out) {
  out.insert(out.end(), {{"Hat1", Hat1},           {"Hat2", Hat2},           {"Hat3", Hat3},
                         {"Hat4", Hat4},           {"SunGlass1", SunGlass1}, {"SunGlass2", SunGlass2},
                         {"SunGlass3", SunGlass3}, {"SunGlass4", SunGlass4}, {"Mask1", Mask1},
                         {"Mask2", Mask2},         {"Mask3", Mask3},         {"Mask4", Mask4},
                         {"Weapon1", Weapon1},     {"Weapon2", Weapon2},     {"Weapon3", Weapon3},
                         {"Weapon4", Weapon4}});
}

}  // namespace modelgen
