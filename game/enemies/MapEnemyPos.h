#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Prefab.h"

// The mini-map radar: an icon riding with every tracked object while it is within `SwitchDistance`
// of this object, else an edge marker at that distance in its direction. The mini-map camera sees
// only the "EnemyIcon" layer; "Invisible" hides a marker from it.
class MapEnemyPos : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> trackedObjects1;
  std::vector<eng::Ref<eng::GameObject>> radarObject1;
  eng::Prefab radarprefab1;
  std::vector<eng::Ref<eng::GameObject>> borderobject1;
  float SwitchDistance = 0.f;
  eng::Ref<eng::Transform> HelpTransform;
  eng::Ref<eng::GameObject> AiParentCar1;

  void Start() override;
  void Update() override;

  static void Describe(eng::ClassBuilder<MapEnemyPos>& c);

 private:
  void Place(eng::GameObject& icon, eng::GameObject& border);
};
