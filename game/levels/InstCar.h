#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Prefab.h"

// The traffic spawner: every `InstTime` seconds one of three vehicle templates, picked at random,
// joins the street at the template's own place.
class InstCar : public eng::Behaviour {
 public:
  eng::Prefab Car1, Car2, Car3;
  int RandomNumber = 0;
  int InstTime = 0;

  void Start() override;
  void InstantiateCar();

  static void Describe(eng::ClassBuilder<InstCar>& c);
};
