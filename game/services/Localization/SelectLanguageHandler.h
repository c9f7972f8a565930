#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/ui/Dropdown.h"

// The language choice of a settings screen: a drop-down whose entries are the table's language
// names. It opens on the current language; picking an entry switches every label at once.
class SelectLanguageHandler : public eng::Behaviour {
 public:
  eng::Ref<eng::Dropdown> dropDownListMultiLanguage;

  void Start() override;
  void SelectLanguage();

  static void Describe(eng::ClassBuilder<SelectLanguageHandler>& c);
};
