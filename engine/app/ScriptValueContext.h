#pragma once

#include <functional>
#include <string>

#include "engine/reflect/LoadContext.h"

namespace eng {

// Lets an input script set a reflected field as a scene file would: references ("#OBJECT") name
// objects by name or path in the running world and resolve at once; assets come from the engine.
class ScriptValueContext : public LoadContext {
 public:
  ScriptValueContext(Engine& engine, std::string target) : engine_(engine), target_(std::move(target)) {}
  void Defer(std::function<void()> fixup) override { fixup(); }
  GameObject* FindId(const std::string& id) const override;
  Resources& resources() const override;
  Engine* engine() const override { return &engine_; }
  std::string Where() const override { return "input script set \"" + target_ + "\""; }

 private:
  Engine& engine_;
  std::string target_;
};

}  // namespace eng
