#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// Loads by build index; bound to buttons and animation events in scenes.
class SceneLoader : public eng::Behaviour {
 public:
  void LoadScene0() { Load(0); }
  void LoadScene1() { Load(1); }
  void LoadScene2() { Load(2); }
  void LoadScene3() { Load(3); }
  void LoadScene4() { Load(4); }

  static void Describe(eng::ClassBuilder<SceneLoader>& c);

 private:
  void Load(int index);
};
