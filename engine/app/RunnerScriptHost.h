#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/input/InputScriptPlayer.h"

namespace eng {

class Engine;

// Answers the input script's questions from the running engine: where an object (by name or
// path) is on screen, asked of the systems that draw or collide; and the method calls, field sets
// and store writes. Those wait for the frame to begin and then run in script order where button
// handlers run, so they see that frame's clock. What does not fit logs a warning and is skipped.
class RunnerScriptHost : public InputScriptHost, public EngineSystem {
 public:
  explicit RunnerScriptHost(Engine& engine) : engine_(engine) {}
  const char* name() const override { return "script calls"; }
  // The systems' own overloads (by object) stay callable beside the script's (by name).
  using EngineSystem::ScreenPointOf;
  using EngineSystem::ScreenRectOf;
  std::optional<glm::vec2> ScreenPointOf(const std::string& object) override;
  std::optional<ScreenRect> ScreenRectOf(const std::string& object) override;
  void Call(const std::string& target, const CallArg& arg) override;
  void Set(const std::string& target, const nlohmann::json& value) override;
  void Store(const nlohmann::json& values) override;
  void OnPreUpdate() override;

 private:
  struct QueuedCall {
    std::string target;
    CallArg arg;
  };
  struct QueuedSet {
    std::string target;
    nlohmann::json value;
  };
  struct QueuedStore {
    nlohmann::json values;
  };
  using Queued = std::variant<QueuedCall, QueuedSet, QueuedStore>;

  GameObject* FindActive(const std::string& object) const;
  void Run(const QueuedCall& call);
  void Run(const QueuedSet& set);
  void Run(const QueuedStore& store);
  void StoreOne(const std::string& key, const nlohmann::json& value);

  Engine& engine_;
  std::vector<Queued> queued_;
};

}  // namespace eng
