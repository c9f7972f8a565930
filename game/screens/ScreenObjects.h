#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Null-safe steps on scene wiring: a reference the level design left empty skips its step.
class ScreenObjects {
 public:
  using ObjectRef = eng::Ref<eng::GameObject>;
  using ObjectList = std::vector<ObjectRef>;

  static void SetActive(const ObjectRef& object, bool active) {
    if (object) object->SetActive(active);
  }
  static void SetActiveAll(const ObjectList& objects, bool active) {
    for (const ObjectRef& o : objects) SetActive(o, active);
  }
  // Entry `index` of a list, empty when out of range.
  static ObjectRef At(const ObjectList& objects, int index) {
    return index >= 0 && index < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(index)] : ObjectRef();
  }
  static bool IsActive(const ObjectRef& object) { return object && object->activeInHierarchy(); }
  static void SetText(const eng::Ref<eng::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
  }
  static std::string TextOf(const eng::Ref<eng::Text>& label) { return label ? label->text() : std::string(); }
  static bool IsActive(const eng::Ref<eng::Text>& label) { return label && label->gameObject().activeInHierarchy(); }
};
