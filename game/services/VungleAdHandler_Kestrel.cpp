/*
 * Adds a one-shot loaded flag to the shared ad handler: a load raises it, and a show uses it up.
 */
#include "services/VungleAdHandler_Kestrel.h"

eng::Ref<VungleAdHandler_Kestrel> VungleAdHandler_Kestrel::Instance;

void VungleAdHandler_Kestrel::Awake() { Instance = eng::Ref<VungleAdHandler_Kestrel>(this); }

void VungleAdHandler_Kestrel::OnInterstitialLoaded() {
  isInterstitialLoaded = true;
  AdNetworkHandler::OnInterstitialLoaded();
}

void VungleAdHandler_Kestrel::ShowInterstitial() {
  if (!isInterstitialLoaded) return;
  // Cleared before the base call, so a load reported during the show is not wiped out afterwards.
  isInterstitialLoaded = false;
  AdNetworkHandler::ShowInterstitial();
}

void VungleAdHandler_Kestrel::Describe(eng::ClassBuilder<VungleAdHandler_Kestrel>& c) {
  using T = VungleAdHandler_Kestrel;
  // The member is inherited, so the cast turns its pointer into one of this class.
  c.Field("isInterstitialLoaded", &T::isInterstitialLoaded)
      .Field("isInitialized", static_cast<bool T::*>(&T::isInitialized));
}
