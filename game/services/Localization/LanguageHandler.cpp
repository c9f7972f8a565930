/*
 * Turns a language choice into shown text. The choice is stored as a column index in the
 * preferences, and UpdateLanguageText then hands each listed observer of this engine the text for
 * its key. The index is read back from the store at every lookup, so no second copy can drift from
 * it. The table has to be parsed before Awake runs, since Awake may look a language up in it and
 * push at once.
 */
#include "services/Localization/LanguageHandler.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PrefStore.h"
#include "services/Localization/Observer.h"
#include "services/Localization/SystemLanguage.h"
#include "services/Localization/TextReader.h"

eng::Ref<LanguageHandler> LanguageHandler::Instance;
std::vector<eng::Ref<Observer>> LanguageHandler::observers;

namespace {
constexpr const char* kIndexKey = "LanguageIndex";
}  // namespace

int LanguageHandler::currentLanguageIndex() const { return prefs().GetInt(kIndexKey, 0); }

void LanguageHandler::setCurrentLanguageIndex(int index) { prefs().SetInt(kIndexKey, index); }

// The choice is made at creation, before the first scene's set-ups, so a selector's set-up
// already sees the language the labels show.
void LanguageHandler::Awake() {
  Instance = eng::Ref<LanguageHandler>(this);
  // The flag is true just while the push after a scene load runs, so code reached from it can tell
  // a load from a choice of language.
  sceneListener_ = scenes().AddSceneLoaded(
      [this](const eng::Scene&) {
        isSceneLoading = true;
        UpdateLanguageText();
        isSceneLoading = false;
      },
      this);
  // A stored choice wins over the system language.
  if (prefs().HasKey(kIndexKey))
    UpdateLanguageText();
  else
    SetLanguageIndex(SystemLanguage::FromEnvironment());
}

// The listener captures a bare this, so it must not outlive the handler.
void LanguageHandler::OnDestroy() { scenes().RemoveSceneLoaded(sceneListener_); }

void LanguageHandler::SetLanguageIndex() { UpdateLanguageText(); }

void LanguageHandler::SetLanguageIndex(const std::string& language) {
  const Localization::TextReader* reader = Localization::TextReader::Instance.get();
  const int index = reader ? reader->IndexOf(language) : -1;
  // A name without a column, such as "Unknown", gives -1 and leaves the store untouched, so the
  // next start searches again. The push below still runs.
  if (index >= 0) setCurrentLanguageIndex(index);
  UpdateLanguageText();
}

void LanguageHandler::SetLanguageIndex(int indx) {
  setCurrentLanguageIndex(indx);
  UpdateLanguageText();
}

// A stored index the table has no column for (a table with fewer languages than the one that stored
// it) reads the first language rather than blanking every label.
std::string LanguageHandler::GetCurrentLanguageText(const std::string& key) const {
  const Localization::TextReader* reader = Localization::TextReader::Instance.get();
  if (!reader || reader->numberOfLanguages == 0) return {};
  int index = currentLanguageIndex();
  if (index < 0 || index >= reader->numberOfLanguages) index = 0;
  return reader->allLanguages[static_cast<size_t>(index)].ValueOfKey(key);
}

bool LanguageHandler::HasTable() const {
  const Localization::TextReader* reader = Localization::TextReader::Instance.get();
  return reader && reader->numberOfLanguages > 0;
}

void LanguageHandler::Push(Observer& observer) const {
  // The observer list is static and may hold observers of another engine, which are passed over
  // here. Without a table nothing is pushed and labels keep their texts.
  if (HasTable() && &observer.engine() == &engine()) observer.OnLanguageChanged(GetCurrentLanguageText(observer.key));
}

void LanguageHandler::UpdateLanguageText() {
  std::erase_if(observers, [](const eng::Ref<Observer>& o) { return !o; });
  const auto current = observers;  // an observer's change may activate or hide others
  // The copy holds Refs, so an observer destroyed by an earlier one's change tests false and is
  // skipped.
  for (const eng::Ref<Observer>& o : current)
    if (o) Push(*o);
}

std::string LanguageHandler::Translate(const std::string& key, const std::string& fallback) {
  const LanguageHandler* handler = Instance.get();
  if (!handler) return fallback;
  std::string text = handler->GetCurrentLanguageText(key);
  return text.empty() ? fallback : text;
}

std::string LanguageHandler::ShownText(const eng::GameObject& label, const std::string& fallback) {
  // The first observer that shows text decides; picture observers are passed over.
  for (Observer* o : label.GetComponents<Observer>())
    if (o->ShowsText()) return Translate(o->key, fallback);
  return fallback;
}

void LanguageHandler::Describe(eng::ClassBuilder<LanguageHandler>& c) {
  // SetLanguageIndex has three overloads, and the cast picks the one without arguments.
  c.Field("isSceneLoading", &LanguageHandler::isSceneLoading)
      .Method("SetLanguageIndex", static_cast<void (LanguageHandler::*)()>(&LanguageHandler::SetLanguageIndex))
      .Method("UpdateLanguageText", &LanguageHandler::UpdateLanguageText);
}
