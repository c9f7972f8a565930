/*
 * Switches a fixed set of HUD objects on or off together, skipping references that are empty.
 */
#include "levels/HudControls.h"

void HudControls::SetControls(bool shown, const eng::Ref<eng::GameObject>* map) {
  for (const auto* control : {&LiftImg, &ThrowImg, &kickBtn, &PunchBtn, &HealthImg, &JumpImg, &MoveImg, &BlackImg})
    Show(*control, shown);
  // A null pointer means the caller has no map to switch; an empty reference is handled by Show.
  if (map) Show(*map, shown);
}

void HudControls::Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

bool HudControls::IsShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeSelf(); }
