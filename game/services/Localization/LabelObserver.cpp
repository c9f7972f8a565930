/*
 * Shows a new translation on its label, looking up the fallback label at each change and doing
 * nothing if there is none.
 */
#include "services/Localization/LabelObserver.h"

#include "engine/core/GameObject.h"

void LabelObserver::OnLanguageChanged(const std::string& value) {
  eng::Text* label = textHolder ? textHolder.get() : gameObject().GetComponent<eng::Text>();
  if (label) label->setText(value);
}
