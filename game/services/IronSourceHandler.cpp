/*
 * Registers the component as the shared instance on Awake and exposes its initialisation flag to
 * reflection.
 */
#include "services/IronSourceHandler.h"

eng::Ref<IronSourceHandler> IronSourceHandler::Instance;

void IronSourceHandler::Awake() { Instance = eng::Ref<IronSourceHandler>(this); }

void IronSourceHandler::Describe(eng::ClassBuilder<IronSourceHandler>& c) {
  using T = IronSourceHandler;
  // The flag is inherited, so its member pointer has the base class's type until the cast.
  c.Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
