#include "support/autopilot/AutopilotSenses.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "enemies/MeleeEnemy.h"
#include "hero/PlayerController.h"
#include "levels/CountForRoadBlock.h"
#include "levels/CountForTruckHit.h"
#include "levels/VehicleDamageCount.h"

namespace {

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.f;
  const float n = glm::length(v);
  return n > 1e-4f ? v / n : glm::vec3(0.f);
}

constexpr int kRoadBlockFull = 6;  // vehicles a road block asks for

bool Shown(const eng::GameObject& go) { return go.activeInHierarchy() && !go.destroyPending(); }

}  // namespace

bool AutopilotView::ShowsButton(const std::string& name) const {
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

void AutopilotSenses::TimeTheCarry(AutopilotView& view) {
  const double now = engine_.time().time();
  if (!view.carrying) carriedSince_ = -1.0;
  else if (carriedSince_ < 0.0 || carriedSince_ > now) carriedSince_ = now;
  view.carriedFor = view.carrying ? now - carriedSince_ : 0.0;
}

AutopilotView AutopilotSenses::Look() {
  AutopilotView view;
  view.scene = engine_.scenes().GetActiveScene().name;
  view.frozen = engine_.time().timeScale() == 0.f;
  LookAtHero(view);
  LookAtCamera(view);
  LookAtThings(view);
  LookAtButtons(view);
  TimeTheCarry(view);
  return view;
}

void AutopilotSenses::LookAtHero(AutopilotView& view) const {
  PlayerController* hero = PlayerController::Instance.get();
  if (!hero || !Shown(hero->gameObject())) return;
  view.heroSeen = true;
  view.hero = hero->transform().position();
  view.heroForward = Flat(hero->transform().forward());
  view.heroHealth = hero->HealthOfThePlayer;
}

void AutopilotSenses::LookAtCamera(AutopilotView& view) const {
  const eng::Camera* cam = eng::Camera::main(engine_.world());
  if (!cam) return;
  view.cameraForward = Flat(cam->transform().forward());
  view.cameraRight = Flat(cam->transform().right());
}

void AutopilotSenses::LookAtThings(AutopilotView& view) const {
  static const char* const kLiftable[] = {"LiftableObj", "LiftableStreetProp"};
  for (const auto& owned : engine_.world().objects()) {
    eng::GameObject& go = *owned;
    if (!Shown(go)) continue;
    // Most objects are street and buildings: their place is worked out only once they count.
    SeenThing seen{&go, glm::vec3(0.f)};
    bool placed = false;
    const auto place = [&]() -> const SeenThing& {
      if (!placed) seen.position = go.transform().position(), placed = true;
      return seen;
    };
    if (const auto* enemy = go.GetComponent<MeleeEnemy>(); enemy && enemy->isActiveAndEnabled() &&
                                                            enemy->HealthOfTheEnemy > 0.f) {
      seen.health = enemy->HealthOfTheEnemy;
      view.enemies.push_back(place());
    }
    if (!marked_.empty() && go.name() == marked_) view.marked.push_back(place());
    const std::string& tag = go.tag();
    if (tag == "Key") view.keys.push_back(place());
    if (tag == "Destination") view.destinations.push_back(place());
    if (tag == "Health") view.healthBoxes.push_back(place());
    if (std::find(std::begin(kLiftable), std::end(kLiftable), tag) != std::end(kLiftable)) view.props.push_back(place());
    if (tag == "CarObj") view.vehicles.push_back(place());
    if (const auto* target = go.GetComponent<CountForTruckHit>(); target && target->isActiveAndEnabled())
      view.throwTargets.push_back(place());
    if (const auto* wreck = go.GetComponent<VehicleDamageCount>(); wreck && wreck->isActiveAndEnabled() &&
                                                                    wreck->DamageCount > 0)
      view.wrecks.push_back(place());
    // A road block shows its count on the board; one out of sight below the street is no road block.
    if (const auto* block = go.GetComponent<CountForRoadBlock>(); block && block->isActiveAndEnabled() &&
                                                                   block->TaskObj && block->CountForRBlock < kRoadBlockFull)
      view.roadBlocks.push_back(place());
  }
}

// A button slid off the screen (a story bubble moved away as the next one speaks) is out of sight.
// A canvas element against the layout `LookAtButtons` made, anything else as its system places it.
bool AutopilotSenses::OnScreen(eng::GameObject& go, const eng::UiSystem* ui) const {
  std::optional<glm::vec2> p = ui ? ui->LaidOutPointOf(go) : std::nullopt;
  for (auto s = engine_.systems().begin(); !p && s != engine_.systems().end(); ++s) p = (*s)->ScreenPointOf(go);
  const glm::vec2 size(engine_.input().screenSize());
  return !p || (p->x >= 0.f && p->y >= 0.f && p->x <= size.x && p->y <= size.y);
}

// The canvases are laid out once for the whole look (and the hands' acts that follow in the same
// frame), not once per button.
void AutopilotSenses::LookAtButtons(AutopilotView& view) const {
  eng::UiSystem* ui = engine_.GetSystem<eng::UiSystem>();
  if (ui) ui->Layout();
  for (const auto& owned : engine_.world().objects()) {
    const auto* button = owned->GetComponent<eng::Button>();
    if (button && button->IsInteractable() && Shown(*owned) && OnScreen(*owned, ui))
      view.buttons.push_back(owned->name());
  }
  // Holding a prop shows as the prop over the hero's head, also while the "Throw" button is away (the
  // lift, and the wind-up of a throw, when the hero must stay facing where the prop is to fly).
  const PlayerController* hero = PlayerController::Instance.get();
  view.carrying = hero && hero->TempForStoringLiftedObj;
  view.canLift = view.ShowsButton("LiftUp") && !view.ShowsButton("Throw") && !view.carrying;  // no second lift
  view.held = view.carrying ? hero->TempForStoringLiftedObj.get() : nullptr;
  const auto* marked = view.held ? view.held->GetComponent<VehicleDamageCount>() : nullptr;
  view.carryingWreck = marked && marked->DamageCount > 0;
}
