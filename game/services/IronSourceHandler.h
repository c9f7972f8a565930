#pragma once

#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/AdNetworkHandler.h"

// The IRONSOURCE network's wrapper, initialised by the hub once the start-up is through (OnDataLoaded).
class IronSourceHandler : public AdNetworkHandler {
 public:
  static eng::Ref<IronSourceHandler> Instance;

  ADS network() const override { return ADS::IRONSOURCE; }
  void Awake() override;

  static void Describe(eng::ClassBuilder<IronSourceHandler>& c);
};
