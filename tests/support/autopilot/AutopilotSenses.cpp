#include "support/autopilot/AutopilotSenses.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "enemies/MeleeEnemy.h"
#include "hero/PlayerController.h"

namespace {

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.f;
  const float n = glm::length(v);
  return n > 1e-4f ? v / n : glm::vec3(0.f);
}

bool Shown(const eng::GameObject& go) { return go.activeInHierarchy() && !go.destroyPending(); }

}  // namespace

bool AutopilotView::ShowsButton(const std::string& name) const {
  return std::find(buttons.begin(), buttons.end(), name) != buttons.end();
}

AutopilotView AutopilotSenses::Look() const {
  AutopilotView view;
  view.scene = engine_.scenes().GetActiveScene().name;
  view.frozen = engine_.time().timeScale() == 0.f;
  LookAtHero(view);
  LookAtCamera(view);
  LookAtThings(view);
  LookAtButtons(view);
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
  static const char* const kLiftable[] = {"CarObj", "LiftableObj", "LiftableStreetProp"};
  for (const auto& owned : engine_.world().objects()) {
    eng::GameObject& go = *owned;
    if (!Shown(go)) continue;
    const SeenThing seen{&go, go.transform().position()};
    if (const auto* enemy = go.GetComponent<MeleeEnemy>(); enemy && enemy->isActiveAndEnabled() &&
                                                            enemy->HealthOfTheEnemy > 0.f)
      view.enemies.push_back(seen);
    if (!marked_.empty() && go.name() == marked_) view.marked.push_back(seen);
    const std::string& tag = go.tag();
    if (tag == "Key") view.keys.push_back(seen);
    if (tag == "Destination") view.destinations.push_back(seen);
    if (tag == "Health") view.healthBoxes.push_back(seen);
    if (std::find(std::begin(kLiftable), std::end(kLiftable), tag) != std::end(kLiftable)) view.props.push_back(seen);
  }
}

void AutopilotSenses::LookAtButtons(AutopilotView& view) const {
  for (const auto& owned : engine_.world().objects()) {
    const auto* button = owned->GetComponent<eng::Button>();
    if (button && button->IsInteractable() && Shown(*owned)) view.buttons.push_back(owned->name());
  }
  view.canLift = view.ShowsButton("LiftUp");
  view.carrying = view.ShowsButton("Throw");
}
