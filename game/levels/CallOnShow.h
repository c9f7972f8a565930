#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Scene wiring for a step that starts when something appears: each time its object is shown, sends
// `Method` to the behaviours of `Target` ("Level1"'s key, revealed by its first task, opens that
// task's pop-up on the level rules).
class CallOnShow : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> Target;
  std::string Method;

  void OnEnable() override;

  static void Describe(eng::ClassBuilder<CallOnShow>& c);
};
