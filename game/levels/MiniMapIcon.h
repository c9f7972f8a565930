#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/scene/Prefab.h"

// The mini-map kit's item icon: a copy of `IconPrefab` (drawn on the "MiniMap" layer, which only
// the mini-map camera sees) kept `Height` above the item. It shows while the item is active, goes
// with the item, and goes at once when the hero takes the item (`RemoveIcon`, called by name).
class MiniMapIcon : public eng::Behaviour {
 public:
  eng::Prefab IconPrefab;
  float Height = 20.f;
  eng::Ref<eng::GameObject> Icon;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemoveIcon();

  static void Describe(eng::ClassBuilder<MiniMapIcon>& c);

 private:
  void Follow();
  bool removed_ = false;
};
