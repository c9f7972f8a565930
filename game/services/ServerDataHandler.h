#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/WebRequest.h"
#include "engine/reflect/ClassBuilder.h"
#include "services/BaseData.h"
#include "services/CommonData.h"

// Fetches the publisher's two documents once per run and holds them, read-only, for the rest of
// it. A document that cannot be downloaded, or arrives empty or malformed, is read from the copy
// shipped in the assets instead; a shipped copy that is itself unusable gives the record's
// defaults, so start-up always goes on with both documents.
class ServerDataHandler : public eng::Behaviour {
 public:
  static eng::Ref<ServerDataHandler> Instance;

  std::optional<::CommonData> CommonData;
  std::optional<::BaseData> BaseData;
  bool isInitilized = false;
  // Base names of the shipped copies (scene wiring; the deployment settings when empty).
  std::string CommomDataFileName;
  std::string BaseDataFileName;

  void Awake() override;
  // Started by the hub, on the hub; ends with PluginManager::OnServerDataLoaded.
  eng::Routine LoadServerData();

  static void Describe(eng::ClassBuilder<ServerDataHandler>& c);

 private:
  std::shared_ptr<eng::WebRequest> Request(const std::string& url) const;
  // The downloaded record, else the shipped copy's, else the defaults.
  template <class Record>
  std::optional<Record> Read(const std::shared_ptr<eng::WebRequest>& request, const std::string& fallbackName) const;
  std::string FallbackText(const std::string& name) const;
};
