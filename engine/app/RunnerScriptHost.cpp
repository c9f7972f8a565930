#include "engine/app/RunnerScriptHost.h"

#include <spdlog/spdlog.h>

#include "engine/app/Engine.h"
#include "engine/app/FieldDumper.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

std::optional<glm::vec2> RunnerScriptHost::ScreenPointOf(const std::string& objectName) {
  GameObject* go = engine_.world().Find(objectName);
  if (!go) return std::nullopt;
  for (const auto& s : engine_.systems())
    if (auto p = s->ScreenPointOf(*go)) return p;
  return std::nullopt;
}

std::optional<ScreenRect> RunnerScriptHost::ScreenRectOf(const std::string& objectName) {
  GameObject* go = engine_.world().Find(objectName);
  if (!go) return std::nullopt;
  for (const auto& s : engine_.systems())
    if (auto r = s->ScreenRectOf(*go)) return r;
  return std::nullopt;
}

void RunnerScriptHost::Call(const std::string& target, const CallArg& arg) { queued_.emplace_back(target, arg); }

void RunnerScriptHost::OnPreUpdate() {
  auto calls = std::move(queued_);
  queued_.clear();
  for (const auto& [target, arg] : calls) RunCall(target, arg);
}

void RunnerScriptHost::RunCall(const std::string& target, const CallArg& arg) {
  const size_t slash = target.rfind('/');
  const size_t dot = target.find('.', slash == std::string::npos ? 0 : slash);
  if (slash == std::string::npos || dot == std::string::npos) {
    spdlog::warn("input script call \"{}\": expected OBJECT/Component.Method", target);
    return;
  }
  const std::string component = target.substr(slash + 1, dot - slash - 1);
  const std::string method = target.substr(dot + 1);
  GameObject* go = FieldDumper::FindObject(engine_, target.substr(0, slash), component);
  Component* c = go ? go->GetComponent(component) : nullptr;
  const MethodInfo* m = c ? c->typeInfo()->FindMethod(method) : nullptr;
  if (!m) {
    spdlog::warn("input script call \"{}\": no such {}", target, !go ? "object" : (!c ? "component" : "method"));
    return;
  }
  const bool fits = (m->arg == ArgKind::None && std::holds_alternative<std::monostate>(arg)) ||
                    (m->arg == ArgKind::String && std::holds_alternative<std::string>(arg)) ||
                    (m->arg == ArgKind::Int && std::holds_alternative<int>(arg));
  if (!fits) {
    spdlog::warn("input script call \"{}\": the argument does not fit the method", target);
    return;
  }
  m->call(*c, arg);
}

}  // namespace eng
