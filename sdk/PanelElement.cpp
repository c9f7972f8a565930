/*
 * Builds one named UI rectangle: a new world object joins the parent's layer and transform, then
 * gets its size and anchored position.
 */
#include "sdk/PanelElement.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace sdk {

eng::GameObject& PanelElement::Create(eng::Engine& engine, eng::GameObject& parent, const std::string& name, float x,
                                      float y, float w, float h) {
  eng::GameObject* go = engine.world().CreateObject(name);
  go->setLayer(parent.layer());
  go->transform().SetParent(&parent.transform(), false);
  auto* rect = go->AddComponent<eng::RectTransform>();
  rect->sizeDelta = {w, h};
  rect->setAnchoredPosition({x, y});
  // Only the bare rectangle is made; the caller adds images or text.
  return *go;
}

}  // namespace sdk
