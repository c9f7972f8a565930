/*
 * Keeps the list of active observers up to date and gives each its text as soon as it is enabled.
 */
#include "services/Localization/Observer.h"

#include <algorithm>

#include "services/Localization/LanguageHandler.h"

void Observer::OnEnable() {
  LanguageHandler::observers.emplace_back(this);
  if (const LanguageHandler* handler = LanguageHandler::Instance.get()) handler->Push(*this);
}

void Observer::OnDisable() {
  std::erase_if(LanguageHandler::observers, [this](const eng::Ref<Observer>& o) { return !o || o.get() == this; });
}
