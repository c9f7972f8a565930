/*
 * Looks the UI system up afresh on each call, so no pointer to it is kept.
 */
#include "hero/PointerOverUi.h"

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UiSystem.h"

bool PointerOverUi::Check(const eng::Behaviour& from) {
  eng::UiSystem* ui = from.engine().GetSystem<eng::UiSystem>();
  return ui && ui->IsPointerOverUI(-1);
}
