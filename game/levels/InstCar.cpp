/*
 * Spawns a randomly drawn vehicle on a repeating timer, the first after one second.
 */
#include "levels/InstCar.h"

#include "engine/core/Random.h"
#include "engine/scene/PrefabCodec.h"

void InstCar::Start() {
  RandomNumber = random().Range(0, 3);
  InvokeRepeating("InstantiateCar", 1.f, static_cast<float>(InstTime));
}

// A template left unset spawns nothing for its draw.
void InstCar::InstantiateCar() {
  RandomNumber = random().Range(0, 3);
  const eng::Prefab* templates[] = {&Car1, &Car2, &Car3};
  // The draw is used directly as an index, so its range has to match the three entries of the
  // array.
  const eng::Prefab& pick = *templates[RandomNumber];
  if (pick) Instantiate(pick);
}

void InstCar::Describe(eng::ClassBuilder<InstCar>& c) {
  c.Field("Car1", &InstCar::Car1)
      .Field("Car2", &InstCar::Car2)
      .Field("Car3", &InstCar::Car3)
      .Field("RandomNumber", &InstCar::RandomNumber)
      .Field("InstTime", &InstCar::InstTime);
  c.Method("InstantiateCar", &InstCar::InstantiateCar);
}
