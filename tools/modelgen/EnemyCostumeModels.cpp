// The thugs' costumes, worn over the Torso model: the shirt showing in a jacket's, suit's or coat's
// opening and its lapels, collars, a tie, a chain, buttons, a hoodie's pocket and strings (on the chest
// part), and a long coat's skirt (on the Hips bone). All white, taking the renderer's colour; the
// chest pieces lie on the chest's front, following its slope.
#include <array>

#include "tools/modelgen/FigureShape.h"
#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using palette::kWhite;
using figure::ChestZ;
using figure::kShoulderY;
using figure::kWaistY;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// A raised patch on the chest: the convex outline (x, y) lifted `lift` off the chest, `thick` deep.
void Relief(ModelKit& k, const std::vector<glm::vec2>& outline, float lift, float thick) {
  auto at = [](glm::vec2 p, float dz) { return glm::vec3(p.x, p.y, ChestZ(p.y) + dz); };
  glm::vec2 centre(0.f);
  for (const auto& p : outline) centre += p / static_cast<float>(outline.size());
  std::vector<glm::vec3> front;
  for (const auto& p : outline) front.push_back(at(p, lift + thick));
  k.Face(front, kWhite, {0, ChestZ(0.f) - ChestZ(1.f), 1});
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 out = (a + b) * 0.5f - centre;
    k.Face({at(a, lift), at(b, lift), at(b, lift + thick), at(a, lift + thick)}, kWhite, {out.x, out.y, 0});
  }
}

// The front opening of a jacket, suit or coat: half as wide as `top` at the shoulders' front and
// `bottom` at `lowY`; lapels `lapel` wide fold back along it down to `lapelEndY`.
struct Opening {
  float top, bottom, lowY, lapel, lapelEndY;
  float Edge(float y) const { return bottom + (top - bottom) * (y - lowY) / (kShoulderY - lowY); }
};

constexpr Opening kJacket{0.065f, 0.045f, kWaistY, 0.05f, 0.0f};
constexpr Opening kSuit{0.06f, 0.f, -0.07f, 0.045f, -0.07f};
constexpr Opening kCoat{0.085f, 0.f, -0.12f, 0.065f, -0.12f};

void Shirt(ModelKit& k, const Opening& o) {
  std::vector<glm::vec2> v{{-o.top, kShoulderY}, {o.top, kShoulderY}, {o.bottom, o.lowY}};
  if (o.bottom > 0.f) v.push_back({-o.bottom, o.lowY});
  Relief(k, v, 0.f, 0.003f);
}

void Lapels(ModelKit& k, const Opening& o) {
  constexpr float kBand = 0.014f;  // the front edge below the lapels
  for (float s : {-1.f, 1.f}) {
    const float e = o.Edge(o.lapelEndY);
    Relief(k, {{s * o.top, kShoulderY}, {s * (o.top + o.lapel), kShoulderY - 0.002f}, {s * (e + kBand), o.lapelEndY},
               {s * e, o.lapelEndY}},
           0.003f, 0.012f);
    if (o.lapelEndY > o.lowY)
      Relief(k, {{s * e, o.lapelEndY}, {s * (e + kBand), o.lapelEndY}, {s * (o.bottom + kBand), o.lowY},
                 {s * o.bottom, o.lowY}},
             0.003f, 0.008f);
  }
}

// A shirt's band round the neck and its two points on the chest.
void ShirtCollar(ModelKit& k) {
  k.Box({0, 0.185f, -0.005f}, {0.13f, 0.07f, 0.125f}, kWhite);
  for (float s : {-1.f, 1.f}) Relief(k, {{s * 0.01f, 0.125f}, {s * 0.065f, 0.125f}, {s * 0.03f, 0.068f}}, 0.004f, 0.008f);
}

// Turned up behind the neck and at its sides.
void PoppedCollar(ModelKit& k) {
  k.Push(Move({0, 0.215f, -0.078f}) * Turn(-15.f, kX));
  k.Box({0, 0, 0}, {0.21f, 0.09f, 0.025f}, kWhite);
  k.Pop();
  for (float s : {-1.f, 1.f}) {
    k.Push(Move({s * 0.1f, 0.205f, -0.012f}) * Turn(s * -10.f, kY) * Turn(s * -12.f, kZ));
    k.Box({0, 0, 0}, {0.025f, 0.08f, 0.12f}, kWhite);
    k.Pop();
  }
}

void Tie(ModelKit& k) {
  Relief(k, {{-0.016f, 0.118f}, {0.016f, 0.118f}, {0.011f, 0.09f}, {-0.011f, 0.09f}}, 0.003f, 0.012f);  // knot
  Relief(k, {{-0.01f, 0.09f}, {0.01f, 0.09f}, {0.022f, -0.04f}, {0, -0.065f}, {-0.022f, -0.04f}}, 0.003f, 0.008f);
}

// Heavy links hanging in a U from the neck, and a medallion.
void Chain(ModelKit& k) {
  constexpr int kLinks = 11;
  constexpr float kHalf = 0.055f, kLow = 0.005f;
  for (int i = 0; i < kLinks; ++i) {
    const float x = -kHalf + 2.f * kHalf * static_cast<float>(i) / (kLinks - 1);
    const float y = kLow + (kShoulderY - 0.005f - kLow) * (x / kHalf) * (x / kHalf);
    k.Push(Move({x, y, ChestZ(y) + 0.012f}) * Turn(45.f, kZ));
    k.Box({0, 0, 0}, {0.011f, 0.011f, 0.006f}, kWhite);
    k.Pop();
  }
  k.Push(Move({0, -0.018f, ChestZ(-0.018f) + 0.014f}) * Turn(45.f, kZ));
  k.Box({0, 0, 0}, {0.03f, 0.03f, 0.007f}, kWhite);
  k.Pop();
}

void ShirtButtons(ModelKit& k) {
  for (float y : {0.07f, 0.0f, -0.07f, -0.14f}) k.Box({0, y, ChestZ(y) + 0.002f}, {0.018f, 0.018f, 0.006f}, kWhite);
}

void HoodiePocket(ModelKit& k) {
  Relief(k, {{-0.1f, -0.175f}, {0.1f, -0.175f}, {0.075f, -0.07f}, {-0.075f, -0.07f}}, 0.002f, 0.012f);
}

void Drawstrings(ModelKit& k) {
  for (float s : {-1.f, 1.f}) {
    k.Box({s * 0.03f, 0.065f, ChestZ(0.065f) + 0.006f}, {0.008f, 0.09f, 0.006f}, kWhite);
    k.Box({s * 0.03f, 0.014f, ChestZ(0.014f) + 0.007f}, {0.013f, 0.018f, 0.01f}, kWhite);  // the tips
  }
}

// A long coat's skirt from the hips to above the knees, open at the front so the legs swing free:
// a back panel flaring out and a flap at each side, clear of the thighs (0.18 out at the hips).
void CoatTails(ModelKit& k) {
  k.Frustum({0, -0.42f, -0.145f}, {0.44f, 0.03f}, {0.32f, 0.03f}, 0.5f, kWhite, {0, -0.02f});
  for (float s : {-1.f, 1.f}) k.Frustum({s * 0.22f, -0.42f, -0.02f}, {0.03f, 0.24f}, {0.03f, 0.2f}, 0.5f, kWhite, {s * -0.05f, -0.01f});
}

}  // namespace

void AddEnemyCostumeModels(RecipeList& out) {
  const std::array<std::pair<const char*, const Opening*>, 3> openings{
      {{"Jacket", &kJacket}, {"Suit", &kSuit}, {"Coat", &kCoat}}};
  for (const auto& [name, opening] : openings) {
    const Opening o = *opening;
    out.push_back({std::string(name) + "Shirt", [o](ModelKit& k) { Shirt(k, o); }});
    out.push_back({std::string(name) + "Lapels", [o](ModelKit& k) { Lapels(k, o); }});
  }
  out.insert(out.end(), {{"ShirtCollar", ShirtCollar},
                         {"PoppedCollar", PoppedCollar},
                         {"Tie", Tie},
                         {"Chain", Chain},
                         {"ShirtButtons", ShirtButtons},
                         {"HoodiePocket", HoodiePocket},
                         {"Drawstrings", Drawstrings},
                         {"CoatTails", CoatTails}});
}

}  // namespace modelgen
