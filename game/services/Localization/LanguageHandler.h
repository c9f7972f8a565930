#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

class Observer;

// Holds the display language and pushes the texts of the translation table to every active
// observer whenever the language changes or a scene loads. The choice is kept in "LanguageIndex";
// without one, the system language is looked for among the table's columns. Lives beside the
// TextReader on the object that survives scene loads.
class LanguageHandler : public eng::Behaviour {
 public:
  static eng::Ref<LanguageHandler> Instance;
  // The active observers; each adds itself when it becomes active and leaves when it goes.
  static std::vector<eng::Ref<Observer>> observers;

  bool isSceneLoading = false;

  int currentLanguageIndex() const;
  void setCurrentLanguageIndex(int index);

  void Awake() override;
  void OnDestroy() override;

  void SetLanguageIndex();
  void SetLanguageIndex(const std::string& language);
  void SetLanguageIndex(int indx);
  std::string GetCurrentLanguageText(const std::string& key) const;
  void UpdateLanguageText();

  // The current translation of `key` for texts the code sets; `fallback` (the English text) when
  // there is no handler, no table or no translation.
  static std::string Translate(const std::string& key, const std::string& fallback);
  // A label's text as its observer would show it now: the translation of its key when it carries
  // a text observer, else the text it holds.
  static std::string ShownText(const eng::GameObject& label, const std::string& fallback);

  static void Describe(eng::ClassBuilder<LanguageHandler>& c);

 private:
  bool HasTable() const;
  void Push(Observer& observer) const;
  friend class Observer;

  int sceneListener_ = 0;
};
