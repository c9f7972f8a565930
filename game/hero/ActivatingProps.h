/*
 * Start reads the stored choices once and passes each list with its key to Wear.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

// Switches on the weapon, hat, sun-glasses and mask the selected character wears.
class ActivatingProps : public eng::Behaviour {
 public:
  // Order matters in all four lists: a stored number selects by position, so reordering changes
  // what saved choices mean.
  std::vector<eng::Ref<eng::GameObject>> Weapons;
  std::vector<eng::Ref<eng::GameObject>> Hats;
  std::vector<eng::Ref<eng::GameObject>> SunGlasses;
  std::vector<eng::Ref<eng::GameObject>> Masks;

  void Start() override;

  static void Describe(eng::ClassBuilder<ActivatingProps>& c);

 private:
  void Wear(const std::vector<eng::Ref<eng::GameObject>>& items, const std::string& key);
};
