/*
 * Turns platform events, in list order, into pause or focus calls on the behaviours that are
 * active at that moment. Delivery takes two passes, first collecting handles and then calling
 * through them.
 */
#include "engine/app/AppLifecycle.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guarded.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace eng {

void AppLifecycle::Deliver(Engine& engine, Event event) {
  // Four events fold into two flags, the hook and its argument: Resumed becomes
  // OnApplicationPause(false), FocusGained becomes OnApplicationFocus(true).
  const bool pause = event == Event::Paused || event == Event::Resumed;
  const bool on = event == Event::Paused || event == Event::FocusGained;
  // Behaviours may create or destroy objects in the call; walk a snapshot of live handles.
  std::vector<Ref<Behaviour>> targets;
  for (const auto& go : engine.world().objects())
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) targets.emplace_back(b);
  for (const Ref<Behaviour>& b : targets) {
    // An earlier call in this loop may have destroyed or disabled this behaviour, so it is tested
    // again.
    if (!b || !b->isActiveAndEnabled()) continue;
    if (pause)
      Guarded(*b, "OnApplicationPause", [&] { b->OnApplicationPause(on); });
    else
      Guarded(*b, "OnApplicationFocus", [&] { b->OnApplicationFocus(on); });
  }
}

void AppLifecycle::DeliverAll(Engine& engine, const std::vector<Event>& events) {
  for (const Event e : events) Deliver(engine, e);
}

}  // namespace eng
