/*
 * Keeps the caption, the rows and the open panel in step with the chosen index. A pick goes
 * through Select, which stores the index, redraws, closes the list and only then tells listeners.
 * Code that writes options or value directly must call RefreshShownValue or Show for the labels to
 * follow.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

void Dropdown::Awake() {
  // With no options, 0 is out of range as well, and the caption is then set to empty text.
  if (!InRange(value)) value = 0;
  RefreshShownValue();
  Hide();
}

void Dropdown::Show() {
  RefreshShownValue();
  if (list) list->SetActive(true);
}

void Dropdown::Hide() {
  if (list) list->SetActive(false);
}

void Dropdown::Toggle() { isOpen() ? Hide() : Show(); }

bool Dropdown::isOpen() const { return list && list->activeSelf(); }

void Dropdown::Select(int index) {
  if (!InRange(index)) return;
  // Compared before the setter overwrites value; picking the current entry again closes the list
  // but sends no event.
  const bool changed = index != value;
  SetValueWithoutNotify(index);
  Hide();
  if (changed) onValueChanged.Invoke();
}

void Dropdown::SetValueWithoutNotify(int index) {
  if (!InRange(index)) return;
  value = index;
  RefreshShownValue();
}

std::string Dropdown::selectedText() const { return InRange(value) ? options[static_cast<size_t>(value)] : ""; }

void Dropdown::RefreshShownValue() {
  if (captionText) captionText->setText(selectedText());
  for (size_t i = 0; i < itemTexts.size(); ++i) {
    Text* row = itemTexts[i].get();
    if (!row) continue;
    const bool used = i < options.size();
    if (used) row->setText(options[i]);
    // A row is the label's parent (its button), or the label itself when it stands alone.
    Transform* parent = row->gameObject().transform().parent();
    // When a label sits directly under list, its parent is the whole panel, and switching that off
    // for one spare row would close everything, so the label itself is switched.
    GameObject& rowObject = parent && list && parent != &list->transform() ? parent->gameObject() : row->gameObject();
    rowObject.SetActive(used);
  }
}

void Dropdown::Describe(ClassBuilder<Dropdown>& c) {
  c.Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText)
      .Field("list", &Dropdown::list)
      .Field("itemTexts", &Dropdown::itemTexts)
      .Method("Show", &Dropdown::Show)
      .Method("Hide", &Dropdown::Hide)
      .Method("Toggle", &Dropdown::Toggle)
      .Method("Select", &Dropdown::Select);
}

}  // namespace eng
