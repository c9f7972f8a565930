#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/core/Ref.h"

namespace eng {
class Engine;
class GameObject;
class TypeRegistry;
}  // namespace eng

// Puts the language object ("LanguageHandler": TextReader, then LanguageHandler) into the world
// once, when the first scene of the run has loaded, whichever scene that is. The object survives
// every later load.
class LanguageInstaller : public eng::EngineSystem {
 public:
  explicit LanguageInstaller(eng::Engine& engine) : engine_(engine) {}
  const char* name() const override { return "LanguageInstaller"; }
  void OnSceneLoaded() override;

  static void Install(eng::Engine& engine);
  static void Register(eng::TypeRegistry& registry);

 private:
  eng::Engine& engine_;
  eng::Ref<eng::GameObject> object_;
};
