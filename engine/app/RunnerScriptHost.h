#pragma once

#include "engine/input/InputScriptPlayer.h"

namespace eng {

class Engine;

// Answers the input script's questions from the running engine: where a named object is on
// screen (asked of the systems that draw or collide) and the named method calls.
class RunnerScriptHost : public InputScriptHost {
 public:
  explicit RunnerScriptHost(Engine& engine) : engine_(engine) {}
  std::optional<glm::vec2> ScreenPointOf(const std::string& objectName) override;
  std::optional<ScreenRect> ScreenRectOf(const std::string& objectName) override;
  void Call(const std::string& target, const CallArg& arg) override;

 private:
  Engine& engine_;
};

}  // namespace eng
