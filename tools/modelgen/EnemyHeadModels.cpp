// The thugs' heads: meaner faces than the heroes' (narrowed eyes under brows that drop to the nose, a
// furrow, a hard mouth), their hair, caps and hoods, shades and beards. Faces and shades carry their
// own colours; the rest is white and takes the renderer's colour. All are centred on the head like the
// heroes' face and hair, and shells sit over the head leaving the face free.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "tools/modelgen/FigureShape.h"
#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using namespace palette;
using figure::FaceZ;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};
constexpr float kMouthY = -0.065f;

// Parts added until the Pop sit on the face at (x, y), `lift` proud of it, turned in its plane.
void OnFace(ModelKit& k, float x, float y, float lift, float degrees = 0.f) {
  k.Push(Move({x, y, FaceZ(x, y) + lift}) * Turn(degrees, kZ));
}

void GlaringEyes(ModelKit& k) {
  for (float side : {-1.f, 1.f}) {
    const float x = side * 0.045f, y = 0.02f;
    OnFace(k, x, y, 0.f);
    k.Box({0, 0, -0.002f}, {0.036f, 0.018f, 0.012f}, kEyeWhite);  // narrowed
    k.Box({-side * 0.005f, -0.001f, 0.004f}, {0.013f, 0.016f, 0.004f}, kInk);  // pupils towards the nose
    k.Pop();
    // Brows drop steeply to the nose and press on the eyes.
    OnFace(k, x, y + 0.021f, 0.001f, side * 20.f);
    k.Box({0, 0, 0}, {0.056f, 0.017f, 0.016f}, kThugBrow);
    k.Pop();
  }
  for (float x : {-0.007f, 0.007f}) {
    OnFace(k, x, 0.05f, 0.f);
    k.Box({0, 0, 0}, {0.003f, 0.014f, 0.006f}, kThugBrow);  // the furrow between the brows
    k.Pop();
  }
}

// Lips with the corners pulled down.
void Frown(ModelKit& k) {
  OnFace(k, 0, kMouthY, 0.f);
  k.Box({0, 0, -0.004f}, {0.05f, 0.012f, 0.014f}, kLips);
  k.Box({0, 0.001f, 0.0025f}, {0.03f, 0.004f, 0.004f}, kInk);
  for (float side : {-1.f, 1.f}) {
    k.Push(Move({side * 0.019f, -0.003f, 0.0025f}) * Turn(side * -35.f, kZ));
    k.Box({0, 0, 0}, {0.014f, 0.004f, 0.004f}, kInk);
    k.Pop();
  }
  k.Pop();
}

// A crooked line, one side lifted off the teeth.
void Sneer(ModelKit& k) {
  OnFace(k, 0, kMouthY, 0.f);
  k.Box({0, 0, -0.004f}, {0.05f, 0.013f, 0.014f}, kLips);
  k.Box({0.011f, 0.0005f, 0.0015f}, {0.016f, 0.006f, 0.004f}, kEyeWhite);
  k.Push(Turn(10.f, kZ));
  k.Box({0, 0, 0.0025f}, {0.042f, 0.004f, 0.004f}, kInk);
  k.Pop();
  k.Pop();
}

// Teeth bared and clenched.
void Gritted(ModelKit& k) {
  OnFace(k, 0, kMouthY, 0.f);
  k.Box({0, 0, -0.004f}, {0.058f, 0.022f, 0.014f}, kLips);
  k.Box({0, 0, 0.004f}, {0.046f, 0.013f, 0.004f}, kEyeWhite);
  k.Box({0, 0, 0.0065f}, {0.046f, 0.002f, 0.002f}, kInk);
  for (float x : {-0.0115f, 0.f, 0.0115f}) k.Box({x, 0, 0.0065f}, {0.0025f, 0.013f, 0.002f}, kInk);
  k.Pop();
}

// An old cut from the brow over the left eye to the cheek, stitched, laid on the face piece by piece.
void Scar(ModelKit& k) {
  const glm::vec2 top{-0.04f, 0.062f}, bottom{-0.066f, -0.028f};
  const float degrees = glm::degrees(std::atan2(top.x - bottom.x, top.y - bottom.y));
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = top + (bottom - top) * ((static_cast<float>(i) + 0.5f) / 4.f);
    OnFace(k, p.x, p.y, 0.01f, -degrees);
    k.Box({0, 0, 0}, {0.008f, 0.026f, 0.004f}, kScar);
    k.Box({0, 0, 0.001f}, {0.02f, 0.003f, 0.004f}, kScar);  // a stitch
    k.Pop();
  }
}

void FaceScowl(ModelKit& k) {
  GlaringEyes(k);
  Frown(k);
}

void FaceSneer(ModelKit& k) {
  GlaringEyes(k);
  Sneer(k);
}

void FaceBoss(ModelKit& k) {
  GlaringEyes(k);
  Gritted(k);
  Scar(k);
}

// A shell over the head tilted back by `degrees`, so its rim runs high over the brow and low at the
// nape; parts added until the Pop are in the shell's frame (its rim in the XZ plane).
void TiltedShell(ModelKit& k, glm::vec3 centre, float degrees, glm::vec3 radii) {
  k.Push(Move(centre) * Turn(-degrees, kX));
  k.Dome({0, 0, 0}, radii, 10, 3, kWhite);
}

// A knitted cap pulled down to the brows: a folded cuff and a knob on top.
void Beanie(ModelKit& k) {
  TiltedShell(k, {0, 0.035f, -0.005f}, 22.f, {0.127f, 0.13f, 0.135f});
  k.Push(glm::scale(glm::mat4(1.f), {1.f, 1.f, 1.04f}));
  k.Cylinder({0, -0.005f, 0}, 0.131f, 0.129f, 0.036f, 12, kWhite);
  k.Pop();
  k.Ellipsoid({0, 0.128f, 0}, {0.026f, 0.022f, 0.026f}, 6, 3, kWhite);
  k.Pop();
}

// A hoodie's hood up: a shell open to the face, a rolled rim, and the cloth falling to the shoulders.
void Hood(ModelKit& k) {
  const glm::vec3 radii{0.15f, 0.165f, 0.16f};
  TiltedShell(k, {0, 0.f, -0.01f}, 50.f, radii);
  constexpr int kPieces = 12;
  for (int i = 0; i < kPieces; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kPieces;
    const glm::vec3 at{radii.x * std::cos(a), 0.006f, radii.z * std::sin(a)};
    const glm::vec2 tangent{-radii.x * std::sin(a), radii.z * std::cos(a)};
    k.Push(Move(at) * Turn(glm::degrees(std::atan2(-tangent.y, tangent.x)), kY));
    k.Box({0, 0, 0}, {0.086f, 0.022f, 0.026f}, kWhite);
    k.Pop();
  }
  k.Pop();
  k.Frustum({0, -0.17f, -0.1f}, {0.27f, 0.08f}, {0.2f, 0.1f}, 0.13f, kWhite, {0, 0.01f});
}

// Combed straight back from a high, thick hair line, with sideburns.
void HairSlick(ModelKit& k) {
  TiltedShell(k, {0, 0.03f, -0.012f}, 24.f, {0.125f, 0.125f, 0.137f});
  k.Pop();
  for (float x : {-0.113f, 0.113f}) k.Box({x, 0.03f, 0.0f}, {0.014f, 0.05f, 0.035f}, kWhite);
}

// Cropped close at the sides with a flat block on top.
void HairFlatTop(ModelKit& k) {
  TiltedShell(k, {0, 0.03f, -0.008f}, 15.f, {0.122f, 0.11f, 0.13f});
  k.Pop();
  k.Frustum({0, 0.09f, -0.01f}, {0.2f, 0.21f}, {0.185f, 0.2f}, 0.07f, kWhite);
}

// Dark lenses slanted like the brows above them, a bridge and arms back to the ears.
void Shades(ModelKit& k) {
  const float y = 0.022f, lift = 0.011f;
  for (float side : {-1.f, 1.f}) {
    const float x = side * 0.046f;
    OnFace(k, x, y, lift, side * 12.f);
    k.Box({0, 0, 0}, {0.05f, 0.026f, 0.006f}, kGlass);
    k.Box({0, 0.013f, 0}, {0.054f, 0.007f, 0.008f}, kBlack);
    k.Box({-side * 0.012f, 0.006f, 0.0035f}, {0.012f, 0.004f, 0.002f}, kChrome);  // glint
    k.Pop();
    const glm::vec3 hinge{side * 0.071f, y + 0.006f, FaceZ(x, y) + lift - 0.002f}, ear{side * 0.118f, y + 0.008f, -0.005f};
    const glm::vec3 arm = ear - hinge;
    k.Push(Move((hinge + ear) * 0.5f) * Turn(glm::degrees(std::atan2(-arm.x, -arm.z)), kY));
    k.Box({0, 0, 0}, {0.006f, 0.007f, glm::length(arm)}, kBlack);
    k.Pop();
  }
  OnFace(k, 0, 0.03f, 0.006f);
  k.Box({0, 0, 0}, {0.024f, 0.006f, 0.006f}, kBlack);
  k.Pop();
}

// Under the nose; the beards below follow the head's jaw (0.17 x 0.15 at its top, 0.08 lower 0.09 x 0.08).
void Moustache(ModelKit& k, float width) {
  OnFace(k, 0, -0.047f, -0.002f);
  k.Box({0, 0, 0}, {width, 0.011f, 0.01f}, kWhite);
  k.Pop();
}

// Over the jaw below the lips, so its top stays under the mouth.
void Stubble(ModelKit& k) {
  k.Frustum({0, -0.136f, 0.02f}, {0.098f, 0.088f}, {0.15f, 0.134f}, 0.058f, kWhite);
  Moustache(k, 0.048f);
}

void Goatee(ModelKit& k) {
  Moustache(k, 0.058f);
  for (float side : {-1.f, 1.f}) {
    OnFace(k, side * 0.03f, -0.08f, -0.002f);
    k.Box({0, 0, 0}, {0.01f, 0.04f, 0.01f}, kWhite);
    k.Pop();
  }
  k.Frustum({0, -0.145f, 0.07f}, {0.03f, 0.02f}, {0.05f, 0.026f}, 0.055f, kWhite);
}

}  // namespace

void AddEnemyHeadModels(RecipeList& out) {
  out.insert(out.end(), {{"FaceScowl", FaceScowl},
                         {"FaceSneer", FaceSneer},
                         {"FaceBoss", FaceBoss},
                         {"Beanie", Beanie},
                         {"Hood", Hood},
                         {"HairSlick", HairSlick},
                         {"HairFlatTop", HairFlatTop},
                         {"Shades", Shades},
                         {"Stubble", Stubble},
                         {"Goatee", Goatee}});
}

}  // namespace modelgen
