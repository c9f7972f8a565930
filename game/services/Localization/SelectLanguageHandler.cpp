/*
 * Ties a drop-down to LanguageHandler: the stored index selects the opening entry, and a pick goes
 * back by its text, not its position.
 */
#include "services/Localization/SelectLanguageHandler.h"

#include "services/Localization/LanguageHandler.h"

void SelectLanguageHandler::Start() {
  eng::Dropdown* list = dropDownListMultiLanguage.get();
  if (!list) return;
  // Set without notifying, so that opening the screen does not count as a pick.
  if (const LanguageHandler* handler = LanguageHandler::Instance.get())
    list->SetValueWithoutNotify(handler->currentLanguageIndex());
  // The Ref lets the listener do nothing once this component is gone.
  list->onValueChanged.AddListener([self = eng::Ref<SelectLanguageHandler>(this)] {
    if (self) self->SelectLanguage();
  });
}

void SelectLanguageHandler::SelectLanguage() {
  const eng::Dropdown* list = dropDownListMultiLanguage.get();
  LanguageHandler* handler = LanguageHandler::Instance.get();
  if (list && handler) handler->SetLanguageIndex(list->selectedText());
}

void SelectLanguageHandler::Describe(eng::ClassBuilder<SelectLanguageHandler>& c) {
  c.Field("dropDownListMultiLanguage", &SelectLanguageHandler::dropDownListMultiLanguage)
      .Method("SelectLanguage", &SelectLanguageHandler::SelectLanguage);
}
