#pragma once

#include <functional>
#include <string>

#include "engine/reflect/LoadContext.h"

namespace eng {

// Lets code set reflected fields of parts it creates, as a scene file would; nothing is deferred.
class RigPartContext : public LoadContext {
 public:
  explicit RigPartContext(Resources& resources) : resources_(resources) {}
  void Defer(std::function<void()> fixup) override { fixup(); }
  GameObject* FindId(const std::string&) const override { return nullptr; }
  Resources& resources() const override { return resources_; }
  std::string Where() const override { return "HumanoidRigBuilder"; }

 private:
  Resources& resources_;
};

}  // namespace eng
