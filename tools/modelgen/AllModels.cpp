/*
 * Gathers the model recipes of every group into one list, vehicles first, items last.
 */
#include "tools/modelgen/ModelRecipe.h"

namespace modelgen {

RecipeList AllModels() {
  RecipeList all;
  AddVehicleModels(all);
  AddCityModels(all);
  AddCharacterModels(all);
  AddEnemyHeadModels(all);
  AddEnemyCostumeModels(all);
  AddItemModels(all);
  return all;
}

}  // namespace modelgen
