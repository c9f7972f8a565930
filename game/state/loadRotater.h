#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"

// A spinning loading icon with a dotted "Loading." label that grows every 0.5 s.
class loadRotater : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> bg;
  eng::Ref<eng::Text> loadingTxt;

  void Start() override;
  void Update() override;
  void loadingprogress();

  static void Describe(eng::ClassBuilder<loadRotater>& c);
};
