/*
 * Start makes two markers per tracked object and stores them at the same index in two lists.
 * Update walks the lists in step, and Place shows one marker of each pair and hides the other by
 * swapping their layers.
 */
#include "enemies/MapEnemyPos.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/scene/PrefabCodec.h"

namespace {
// An unknown layer name falls back to layer 0.
const int kShown = eng::Layers::NameToLayer("EnemyIcon").value_or(0);
const int kHidden = eng::Layers::NameToLayer("Invisible").value_or(0);
}  // namespace

void MapEnemyPos::Start() {
  radarObject1.clear();
  borderobject1.clear();
  if (!radarprefab1) return;
  for (const auto& tracked : trackedObjects1) {
    // An empty entry still gets a pair, placed at this object, so the indices of all lists stay
    // aligned.
    const glm::vec3 at = tracked ? tracked->transform().position() : transform().position();
    eng::GameObject* icon = Instantiate(radarprefab1, at, glm::quat(1, 0, 0, 0));
    if (icon && AiParentCar1) icon->transform().SetParent(&AiParentCar1->transform(), true);
    radarObject1.emplace_back(icon);
    borderobject1.emplace_back(Instantiate(radarprefab1, at, glm::quat(1, 0, 0, 0)));
  }
}

void MapEnemyPos::Update() {
  const size_t n = std::min(radarObject1.size(), borderobject1.size());
  for (size_t i = 0; i < n; ++i)
    if (radarObject1[i] && borderobject1[i]) Place(*radarObject1[i], *borderobject1[i]);
}

// Exactly at `SwitchDistance` the icon shows; a hidden edge marker keeps its last place.
void MapEnemyPos::Place(eng::GameObject& icon, eng::GameObject& border) {
  const glm::vec3 centre = transform().position();
  if (glm::distance(icon.transform().position(), centre) > SwitchDistance) {
    if (HelpTransform) {
      // The turned helper's forward gives the direction, so with a `SwitchDistance` of 50 an icon
      // 80 away puts its marker 50 from the centre. The direction starts at the helper's own
      // position, which therefore has to coincide with the centre.
      HelpTransform->LookAt(icon.transform());
      border.transform().setPosition(centre + HelpTransform->forward() * SwitchDistance);
    }
    icon.setLayer(kHidden);
    border.setLayer(kShown);
  } else {
    icon.setLayer(kShown);
    border.setLayer(kHidden);
  }
}

void MapEnemyPos::Describe(eng::ClassBuilder<MapEnemyPos>& c) {
  c.Field("trackedObjects1", &MapEnemyPos::trackedObjects1)
      .Field("radarObject1", &MapEnemyPos::radarObject1)
      .Field("radarprefab1", &MapEnemyPos::radarprefab1)
      .Field("borderobject1", &MapEnemyPos::borderobject1)
      .Field("SwitchDistance", &MapEnemyPos::SwitchDistance)
      .Field("HelpTransform", &MapEnemyPos::HelpTransform)
      .Field("AiParentCar1", &MapEnemyPos::AiParentCar1);
}
