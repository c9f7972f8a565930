/*
 * Publishes the handler through Instance when it wakes, so the latest one to wake is the one found
 * there.
 */
#include "services/FacebookAdsHandler.h"

eng::Ref<FacebookAdsHandler> FacebookAdsHandler::Instance;

void FacebookAdsHandler::Awake() { Instance = eng::Ref<FacebookAdsHandler>(this); }

void FacebookAdsHandler::Describe(eng::ClassBuilder<FacebookAdsHandler>& c) {
  using T = FacebookAdsHandler;
  // The member is inherited, so its pointer has the base's type until this cast.
  c.Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
