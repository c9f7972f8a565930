#pragma once

#include <utility>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/input/InputScriptPlayer.h"

namespace eng {

class Engine;

// Answers the input script's questions from the running engine: where a named object is on
// screen (asked of the systems that draw or collide) and the named method calls. Calls wait for
// the frame to begin and then run where button handlers run, so they see that frame's clock.
class RunnerScriptHost : public InputScriptHost, public EngineSystem {
 public:
  explicit RunnerScriptHost(Engine& engine) : engine_(engine) {}
  const char* name() const override { return "script calls"; }
  std::optional<glm::vec2> ScreenPointOf(const std::string& objectName) override;
  std::optional<ScreenRect> ScreenRectOf(const std::string& objectName) override;
  void Call(const std::string& target, const CallArg& arg) override;
  void OnPreUpdate() override;

 private:
  void RunCall(const std::string& target, const CallArg& arg);
  Engine& engine_;
  std::vector<std::pair<std::string, CallArg>> queued_;
};

}  // namespace eng
