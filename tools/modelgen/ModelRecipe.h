/*
 * Pairs each model's name with the function that fills a ModelKit, so names can be listed without
 * building anything.
 */
#pragma once

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "tools/modelgen/ModelKit.h"

namespace modelgen {

// One model: its file name and the code that builds it.
struct ModelRecipe {
  std::string name;
  std::function<void(ModelKit&)> make;
};

using RecipeList = std::vector<ModelRecipe>;

void AddVehicleModels(RecipeList& out);
void AddCityModels(RecipeList& out);
void AddCharacterModels(RecipeList& out);
void AddEnemyHeadModels(RecipeList& out);
void AddEnemyCostumeModels(RecipeList& out);
void AddItemModels(RecipeList& out);
RecipeList AllModels();

inline glm::mat4 Move(glm::vec3 v) { return glm::translate(glm::mat4(1.f), v); }
// Takes degrees. In Move(v) * Turn(a, axis) the turn acts first, about the origin, and the move
// follows.
inline glm::mat4 Turn(float degrees, glm::vec3 axis) { return glm::rotate(glm::mat4(1.f), glm::radians(degrees), axis); }

}  // namespace modelgen
