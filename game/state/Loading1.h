#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// A "loading" label that shows up 1 s after set-up; its object hides itself once a scene has
// been loaded, the load of its own scene included.
class Loading1 : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> loadingTxt;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void showloading();

  static void Describe(eng::ClassBuilder<Loading1>& c);

 private:
  int listener_ = 0;
};
