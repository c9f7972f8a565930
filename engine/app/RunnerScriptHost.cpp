/*
 * Connects the input script to the running engine. Screen questions are answered at once, by
 * finding the active object and asking the systems. Call, Set and Store just queue; OnPreUpdate
 * then empties the queue in order and passes each entry to the Run overload for its type. An entry
 * that cannot be carried out is logged and dropped, and the following ones still run.
 */
#include "engine/app/RunnerScriptHost.h"

#include <spdlog/spdlog.h>

#include <climits>

#include "engine/app/Engine.h"
#include "engine/app/FieldDumper.h"
#include "engine/app/FieldPath.h"
#include "engine/app/FieldWriter.h"
#include "engine/app/ObjectPath.h"
#include "engine/core/Guarded.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

using nlohmann::json;

// Presses and drags reach active objects only; a plain name finds the first active one.
GameObject* RunnerScriptHost::FindActive(const std::string& object) const {
  World& world = engine_.world();
  if (!ObjectPath::IsPath(object)) return world.Find(object);
  // A path may name an inactive object, so activity is checked here, up through its parents.
  GameObject* go = ObjectPath::Find(world, object);
  return go && go->activeInHierarchy() ? go : nullptr;
}

std::optional<glm::vec2> RunnerScriptHost::ScreenPointOf(const std::string& object) {
  GameObject* go = FindActive(object);
  if (!go) return std::nullopt;
  // The first system with an answer wins, so the order in which systems were added decides when
  // several know the object.
  for (const auto& s : engine_.systems())
    if (auto p = s->ScreenPointOf(*go)) return p;
  return std::nullopt;
}

std::optional<ScreenRect> RunnerScriptHost::ScreenRectOf(const std::string& object) {
  GameObject* go = FindActive(object);
  if (!go) return std::nullopt;
  for (const auto& s : engine_.systems())
    if (auto r = s->ScreenRectOf(*go)) return r;
  return std::nullopt;
}

void RunnerScriptHost::Call(const std::string& target, const CallArg& arg) {
  queued_.emplace_back(QueuedCall{target, arg});
}

void RunnerScriptHost::Set(const std::string& target, const json& value) {
  queued_.emplace_back(QueuedSet{target, value});
}

void RunnerScriptHost::Store(const json& values) { queued_.emplace_back(QueuedStore{values}); }

void RunnerScriptHost::OnPreUpdate() {
  // The queue is moved out before anything runs: an action that queues another would otherwise
  // grow the vector being iterated. Such an action waits for the next OnPreUpdate.
  auto due = std::move(queued_);
  queued_.clear();
  for (const auto& q : due) std::visit([this](const auto& action) { Run(action); }, q);
}

void RunnerScriptHost::Run(const QueuedCall& call) {
  const auto parts = FieldPath::Parse(call.target);
  if (!parts) {
    spdlog::warn("input script call \"{}\": expected OBJECT/Component.Method", call.target);
    return;
  }
  // The component name goes into the search as well as the object's, and the component is then
  // fetched from the object found.
  GameObject* go = FieldDumper::FindObject(engine_, parts->object, parts->component);
  Component* c = go ? go->GetComponent(parts->component) : nullptr;
  const MethodInfo* m = c ? c->typeInfo()->FindMethod(parts->member) : nullptr;
  if (!m) {
    // Names the first link that failed: object, then component, then method.
    spdlog::warn("input script call \"{}\": no such {}", call.target,
                 !go ? "object" : (!c ? "component" : "method"));
    return;
  }
  const CallArg& arg = call.arg;
  // The argument's kind must match exactly. Nothing is converted, so an int for a string method is
  // refused, and so is any argument for a method that takes none.
  const bool fits = (m->arg == ArgKind::None && std::holds_alternative<std::monostate>(arg)) ||
                    (m->arg == ArgKind::String && std::holds_alternative<std::string>(arg)) ||
                    (m->arg == ArgKind::Int && std::holds_alternative<int>(arg));
  if (!fits) {
    spdlog::warn("input script call \"{}\": the argument does not fit the method", call.target);
    return;
  }
  Guarded(*c, m->name, [&] { m->call(*c, arg); });
}

void RunnerScriptHost::Run(const QueuedSet& set) {
  // Write returns a description of what went wrong; empty text means the field was set.
  const std::string problem = FieldWriter::Write(engine_, set.target, set.value);
  if (!problem.empty()) spdlog::warn("input script set \"{}\": {}; skipped", set.target, problem);
}

void RunnerScriptHost::Run(const QueuedStore& store) {
  for (const auto& [key, value] : store.values.items()) StoreOne(key, value);
}

// The value's JSON kind picks the key's kind: an integer, a number with a decimal point, a string.
void RunnerScriptHost::StoreOne(const std::string& key, const json& value) {
  PrefStore& prefs = engine_.prefs();
  // The range is checked before narrowing to int: 3000000000 fails here, is no float or string
  // either, and ends in the warning instead of wrapping around.
  if (value.is_number_integer() && value.get<long long>() >= INT_MIN && value.get<long long>() <= INT_MAX) {
    prefs.SetInt(key, value.get<int>());
  } else if (value.is_number_float()) {
    // 2.0 in the script lands here while 2 is stored as an int, so the way a number is written
    // matters.
    prefs.SetFloat(key, value.get<float>());
  } else if (value.is_string()) {
    prefs.SetString(key, value.get<std::string>());
  } else {
    // Booleans, null, arrays and objects end here too; the other keys of the same store action are
    // still written.
    spdlog::warn("input script store \"{}\": {} is not an int, a float or a string; skipped", key, value.dump());
  }
}

}  // namespace eng
