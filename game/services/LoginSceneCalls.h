/*
 * Declares methods without arguments that Describe exposes by name, one for each log-in type.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

// The log-in screen's buttons.
class LoginSceneCalls : public eng::Behaviour {
 public:
  void Guest();
  void Twitter();
  void Facebook();

  static void Describe(eng::ClassBuilder<LoginSceneCalls>& c);
};
