/*
 * Creates the language object after a scene load and registers the localization components with
 * the type registry by name.
 */
#include "services/Localization/LanguageInstaller.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/Localization/ImageObserver.h"
#include "services/Localization/LanguageHandler.h"
#include "services/Localization/SelectLanguageHandler.h"
#include "services/Localization/SpriteeObserver.h"
#include "services/Localization/TextObserver.h"
#include "services/Localization/TextReader.h"
#include "services/Localization/UITextObserver.h"
#include "services/Localization/UITextObserver3D.h"

void LanguageInstaller::OnSceneLoaded() {
  // Later loads find the object through this Ref and stop here, which keeps a second handler from
  // replacing the first as Instance.
  if (object_) return;
  eng::GameObject* go = engine_.world().CreateObject("LanguageHandler");
  object_ = eng::Ref<eng::GameObject>(go);
  // The reader goes first, since LanguageHandler::Awake searches the table that TextReader::Awake
  // parses.
  go->AddComponent<Localization::TextReader>();
  go->AddComponent<LanguageHandler>();
}

void LanguageInstaller::Install(eng::Engine& engine) { engine.AddSystem(std::make_unique<LanguageInstaller>(engine)); }

void LanguageInstaller::Register(eng::TypeRegistry& r) {
  r.Add<Localization::TextReader>("Localization.TextReader");
  r.Add<LanguageHandler>("LanguageHandler");
  r.Add<TextObserver>("TextObserver");
  r.Add<UITextObserver3D>("UITextObserver3D");
  r.Add<UITextObserver>("UITextObserver");
  r.Add<ImageObserver>("ImageObserver");
  r.Add<SpriteeObserver>("SpriteeObserver");
  r.Add<SelectLanguageHandler>("SelectLanguageHandler");
}
