#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A drop-down list: `captionText` shows the chosen entry of `options`; `list` is the panel of rows
// shown while open. Row i's label is `itemTexts`[i]; rows beyond the options are hidden. The
// scene wires the taps: the caption's button calls `Toggle`, row i's button calls `Select` with i.
// A pick that changes `value` closes the list and runs the `onValueChanged` listeners.
class Dropdown : public Behaviour {
 public:
  std::vector<std::string> options;
  int value = 0;
  Ref<Text> captionText;
  Ref<GameObject> list;
  std::vector<Ref<Text>> itemTexts;
  UiEvent onValueChanged;

  void Awake() override;

  void Show();
  void Hide();
  void Toggle();
  bool isOpen() const;
  // Picks entry `index` (out of range: ignored) and closes the list.
  void Select(int index);
  void SetValueWithoutNotify(int index);
  // The chosen entry's text; empty without options.
  std::string selectedText() const;
  // Writes the caption and the rows from `options` and `value`.
  void RefreshShownValue();

  static void Describe(ClassBuilder<Dropdown>& c);

 private:
  bool InRange(int index) const { return index >= 0 && index < static_cast<int>(options.size()); }
};

}  // namespace eng
