#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The oil-drum spawner: an "Oildrum" at this object's place every 4 s, the first at once.
class InstObjects : public eng::Behaviour {
 public:
  void Start() override;
  void InstObj();

  static void Describe(eng::ClassBuilder<InstObjects>& c);
};
