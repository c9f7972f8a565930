#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Opens the star pop-up after the levels the document lists, while the local record says the
// game is not rated yet.
class RatePopHandler : public eng::Behaviour {
 public:
  static eng::Ref<RatePopHandler> Instance;

  eng::Ref<eng::GameObject> RatePopObj;

  void Awake() override;
  void ShowRatePopUp(int levelNumber);

  static void Describe(eng::ClassBuilder<RatePopHandler>& c);
};
