/*
 * Connects the UI layer to the engine in two separate steps: one enters its component classes in a
 * type registry under text names, the other adds the system that lays out, hit-tests and draws
 * them.
 */
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonPress.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer2D.h"
#include "engine/ui/SwitchLook.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMotion.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& registry) {
  registry.Add<Canvas>("Canvas");
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Image>("Image");
  registry.Add<Text>("Text");
  registry.Add<Button>("Button");
  registry.Add<SpriteRenderer2D>("SpriteRenderer2D");
  registry.Add<BoxCollider2D>("BoxCollider2D");
  registry.Add<ButtonPress>("ButtonPress");
  registry.Add<SwitchLook>("SwitchLook");
  registry.Add<UiMotion>("UiMotion");
  registry.Add<Dropdown>("Dropdown");
}

// The system keeps a plain reference to the engine, so it must not outlive it.
void InstallUi(Engine& engine) { engine.AddSystem(std::make_unique<UiSystem>(engine)); }

}  // namespace eng
