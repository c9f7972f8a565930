#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CallArg.h"

namespace eng {

class Component;
class LoadContext;

// One reflected field of a component class.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, LoadContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
};

enum class ArgKind { None, String, Int };

// One named method, callable by scheduled calls, messages, buttons and scripts.
struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const CallArg&)> call;
};

// A class-wide (static) field, dumped and set as "Class::Field".
struct StaticFieldInfo {
  std::string name;
  std::function<nlohmann::json()> write;
  std::function<void(const nlohmann::json&, LoadContext&)> read;
};

// Everything the engine knows about a component class.
struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticFieldInfo> statics;
  bool isBehaviour = false;
  bool hasUpdate = false;
  bool hasFixedUpdate = false;
  bool hasLateUpdate = false;
  bool hasAnimatorMove = false;  // the animator hands root motion only to these

  const FieldInfo* FindField(std::string_view n) const;
  const MethodInfo* FindMethod(std::string_view n) const;
  const StaticFieldInfo* FindStatic(std::string_view n) const;
};

}  // namespace eng
