#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// A clickable element. A click calls the wired handler `method` of the class `component` on
// `target` with the button's own object name (or `argument` when set), then the code listeners.
// An empty `component` sends the method to every behaviour of the target that has it.
class Button : public Behaviour, public IPointerClickHandler {
 public:
  bool interactable = true;
  Ref<GameObject> target;
  std::string component;
  std::string method;
  std::string argument;
  UiEvent onClick;

  // Pressable: active, enabled and interactable.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
  // Runs the click as if tapped (does nothing when not interactable).
  void Press();

  void OnPointerClick(const PointerEventData& event) override;

  static void Describe(ClassBuilder<Button>& c);

 private:
  void CallWiredHandler();
};

}  // namespace eng
