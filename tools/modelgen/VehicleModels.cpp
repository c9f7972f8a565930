// Cars, the truck and the helicopter. Paint ("Shell", "Cab", "Body") is white so each prefab tints it;
// glass, lights, bumpers and wheels are coloured here ("Trim"). Front is +Z, pivots on the ground.
#include "tools/modelgen/ModelRecipe.h"
#include "tools/modelgen/Palette.h"

namespace modelgen {

namespace {

using namespace palette;
constexpr glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

void SedanShell(ModelKit& k) {
  k.Frustum({0, 0.32f, 0}, {1.9f, 4.2f}, {1.84f, 4.0f}, 0.56f, kWhite);           // body
  k.Frustum({0, 0.88f, 1.45f}, {1.8f, 1.2f}, {1.76f, 1.1f}, 0.05f, kWhite, {0, -0.02f});  // bonnet lip
  k.Box({0, 1.46f, -0.25f}, {1.44f, 0.06f, 1.5f}, kWhite);                      // roof
  k.Box({0, 1.16f, -0.2f}, {1.52f, 0.56f, 0.12f}, kWhite);                      // door pillar
}

// Glass cabin, lamps, bumpers, plates, mirrors and the dark underbody every car kind shares.
void SedanTrimBase(ModelKit& k) {
  k.Frustum({0, 0.88f, -0.2f}, {1.7f, 2.3f}, {1.42f, 1.5f}, 0.55f, kGlass, {0, -0.05f});
  k.Box({0, 0.22f, 0}, {1.6f, 0.2f, 3.6f}, kDarkTrim);
  for (float z : {2.12f, -2.12f}) k.Box({0, 0.36f, z}, {1.94f, 0.16f, 0.12f}, kDarkTrim);
  for (float x : {-0.68f, 0.68f}) {
    k.Panel({x, 0.7f, 2.1f}, kZ, kY, 0.34f, 0.14f, kHeadlight);
    k.Panel({x, 0.72f, -2.1f}, -kZ, kY, 0.34f, 0.12f, kTailLight);
    k.Box({x * 1.32f, 1.02f, 0.75f}, {0.1f, 0.08f, 0.14f}, kDarkTrim);  // mirrors
  }
  k.Panel({0, 0.62f, 2.1f}, kZ, kY, 0.8f, 0.16f, kDarkTrim);  // grille
  k.Panel({0, 0.4f, 2.185f}, kZ, kY, 0.5f, 0.12f, kMarkWhite);
  k.Panel({0, 0.4f, -2.185f}, -kZ, kY, 0.5f, 0.12f, kMarkWhite);
  for (float x : {-0.951f, 0.951f})
    for (float z : {0.35f, -0.75f}) k.Panel({x, 0.72f, z}, {x, 0, 0}, kY, 0.16f, 0.04f, kDarkTrim);  // handles
}

void TaxiTrim(ModelKit& k) {
  SedanTrimBase(k);
  k.Box({0, 1.58f, -0.25f}, {0.7f, 0.18f, 0.3f}, kMarkYellow);
  for (float z : {-0.401f, 0.401f}) k.Panel({0, 1.58f, z - 0.25f}, {0, 0, z}, kY, 0.56f, 0.08f, kInk);
  for (float x : {-0.952f, 0.952f})  // chequered stripe along the doors
    for (int i = 0; i < 8; ++i)
      k.Panel({x, 0.56f + (i % 2) * 0.08f, -1.2f + i * 0.3f}, {x, 0, 0}, kY, 0.3f, 0.08f, kInk);
}

void PoliceTrim(ModelKit& k) {
  SedanTrimBase(k);
  k.Box({0, 1.51f, -0.25f}, {1.1f, 0.06f, 0.26f}, kDarkTrim);
  k.Box({-0.3f, 1.6f, -0.25f}, {0.46f, 0.12f, 0.24f}, kRed);
  k.Box({0.3f, 1.6f, -0.25f}, {0.46f, 0.12f, 0.24f}, kBlue);
  for (float x : {-0.952f, 0.952f}) k.Panel({x, 0.6f, -0.1f}, {x, 0, 0}, kY, 3.2f, 0.14f, kBlue);
  k.Panel({0, 0.86f, 2.06f}, kZ, kY, 1.6f, 0.05f, kBlue);
}

void SedanTrim(ModelKit& k) { SedanTrimBase(k); }

// Radius 0.34, width 0.24, turning about X; the crossed spokes show the turn.
void Wheel(ModelKit& k) {
  k.Push(Turn(90, kZ));
  k.Cylinder({0, -0.12f, 0}, 0.34f, 0.34f, 0.24f, 12, kRubber);
  k.Cylinder({0, -0.125f, 0}, 0.2f, 0.2f, 0.25f, 10, kChrome);
  k.Pop();
  for (float a : {0.f, 60.f, 120.f}) {
    k.Push(Turn(a, kX));
    k.Box({0, 0, 0}, {0.26f, 0.34f, 0.05f}, kDarkTrim);
    k.Pop();
  }
  k.Push(Turn(90, kZ));
  k.Cylinder({0, -0.13f, 0}, 0.06f, 0.06f, 0.26f, 6, kChrome);
  k.Pop();
}

// Truck: 2.4 wide, 7 long, 3.3 high; cab at the front.
void TruckCab(ModelKit& k) {
  k.Box({0, 1.35f, 2.75f}, {2.3f, 1.5f, 1.5f}, kWhite);
  k.Frustum({0, 2.1f, 2.7f}, {2.3f, 1.4f}, {2.2f, 1.0f}, 0.45f, kWhite, {0, -0.15f});
  k.Frustum({0, 2.55f, 2.55f}, {1.6f, 0.8f}, {1.3f, 0.6f}, 0.35f, kWhite, {0, -0.05f});  // air deflector
}

void TruckTrim(ModelKit& k) {
  k.Box({0, 2.0f, -1.0f}, {2.4f, 2.6f, 4.6f}, kSand);                  // cargo box
  for (float x : {-1.201f, 1.201f}) {
    k.Panel({x, 1.55f, -1.0f}, {x, 0, 0}, kY, 4.4f, 0.3f, kRed);
    k.Panel({x, 2.0f, -1.0f}, {x, 0, 0}, kY, 4.4f, 0.12f, kGold);
    k.Panel({x, 2.35f, 2.85f}, {x, 0, 0}, kY, 0.9f, 0.55f, kGlass);   // cab side windows
  }
  k.Panel({0, 2.4f, -3.301f}, -kZ, kY, 2.2f, 0.1f, kDarkTrim);
  k.Panel({0, 1.9f, -3.301f}, -kZ, kY, 0.06f, 2.3f, kDarkTrim);  // rear doors
  k.Frustum({0, 2.12f, 3.43f}, {2.1f, 0.08f}, {2.0f, 0.08f}, 0.42f, kGlass, {0, -0.1f});  // windscreen
  k.Box({0, 0.5f, 0}, {1.4f, 0.4f, 6.6f}, kDarkTrim);                 // chassis
  k.Box({0, 0.55f, 3.56f}, {2.4f, 0.3f, 0.16f}, kChrome);             // bumper
  k.Panel({0, 1.1f, 3.501f}, kZ, kY, 1.3f, 0.6f, kDarkTrim);          // grille
  for (float x : {-0.9f, 0.9f}) {
    k.Panel({x, 0.95f, 3.501f}, kZ, kY, 0.3f, 0.2f, kHeadlight);
    k.Panel({x, 0.8f, -3.301f}, -kZ, kY, 0.3f, 0.18f, kTailLight);
    k.Push(Turn(90, kX));
    k.Cylinder({x * 1.05f, 0.9f, -0.75f}, 0.22f, 0.22f, 0.8f, 8, kChrome);  // fuel tanks
    k.Pop();
  }
  k.Cylinder({1.05f, 1.5f, 1.85f}, 0.07f, 0.07f, 1.9f, 8, kChrome);    // exhaust stack
}

// Helicopter: fuselage 1.9 wide, 6.5 long with the boom; main rotor mast top at 2.55.
void HeliBody(ModelKit& k) {
  k.Ellipsoid({0, 1.45f, 0.4f}, {0.95f, 0.85f, 1.9f}, 10, 6, kWhite);
  k.Push(Move({0, 1.6f, -1.2f}) * Turn(-90, kX));
  k.Cylinder({0, 0, 0}, 0.28f, 0.12f, 4.0f, 8, kWhite);  // tail boom towards -Z
  k.Pop();
  k.Frustum({0, 1.6f, -5.0f}, {0.08f, 0.6f}, {0.06f, 0.35f}, 1.0f, kWhite, {0, -0.3f});  // fin
  k.Box({0, 1.7f, -4.6f}, {1.3f, 0.05f, 0.35f}, kWhite);                              // stabiliser
  k.Box({0, 2.28f, 0.1f}, {0.8f, 0.22f, 1.4f}, kWhite);                               // engine cowling
}

void HeliTrim(ModelKit& k) {
  k.Ellipsoid({0, 1.5f, 1.15f}, {0.82f, 0.7f, 1.25f}, 10, 6, kGlass);  // canopy
  for (float x : {-0.75f, 0.75f}) {
    k.Box({x, 0.08f, 0.3f}, {0.08f, 0.08f, 3.6f}, kDarkTrim);         // skids
    for (float z : {-0.6f, 1.2f}) k.Box({x * 0.85f, 0.4f, z}, {0.07f, 0.7f, 0.07f}, kDarkTrim);
    k.Panel({x * 1.27f, 1.3f, -0.45f}, {x, 0, 0}, kY, 1.0f, 0.12f, kRed);  // door stripe
  }
  k.Cylinder({0, 2.38f, 0.2f}, 0.09f, 0.09f, 0.2f, 8, kDarkTrim);  // mast
  k.Box({0, 1.1f, 2.25f}, {0.12f, 0.12f, 0.06f}, kHeadlight);
  k.Box({0, 2.65f, -5.05f}, {0.08f, 0.08f, 0.08f}, kTailLight);
}

// Rotors spin about their own X axis: the main rotor's object is rolled so that X points up.
void RotorMain(ModelKit& k) {
  k.Push(Turn(90, kZ));
  k.Cylinder({0, -0.12f, 0}, 0.22f, 0.18f, 0.24f, 8, kDarkTrim);
  k.Pop();
  for (float a : {0.f, 90.f}) {
    k.Push(Turn(a, kX));
    k.Box({0.05f, 0, 0}, {0.04f, 8.6f, 0.3f}, kDarkTrim);
    for (float y : {-4.15f, 4.15f}) k.Box({0.05f, y, 0}, {0.045f, 0.3f, 0.31f}, kGold);  // tip marks
    k.Pop();
  }
}

void RotorTail(ModelKit& k) {
  k.Push(Turn(90, kZ));
  k.Cylinder({0, -0.06f, 0}, 0.08f, 0.08f, 0.12f, 6, kDarkTrim);
  k.Pop();
  k.Box({0, 0, 0}, {0.03f, 1.3f, 0.14f}, kDarkTrim);
  for (float y : {-0.6f, 0.6f}) k.Box({0, y, 0}, {0.035f, 0.12f, 0.145f}, kRed);
}

}  // namespace

void AddVehicleModels(RecipeList& out) {
  out.insert(out.end(), {{"SedanShell", SedanShell},
                         {"SedanTrim", SedanTrim},
                         {"TaxiTrim", TaxiTrim},
                         {"PoliceTrim", PoliceTrim},
                         {"Wheel", Wheel},
                         {"TruckCab", TruckCab},
                         {"TruckTrim", TruckTrim},
                         {"HeliBody", HeliBody},
                         {"HeliTrim", HeliTrim},
                         {"RotorMain", RotorMain},
                         {"RotorTail", RotorTail}});
}

}  // namespace modelgen
