/*
 * Turns a click into a call by method name on a wired target, followed by the onClick listeners.
 * Press checks that the button can be used, CallWiredHandler finds the components, and CallOn uses
 * their type information to pass the argument as text, as a number or not at all. A wiring that
 * fails is logged and does not keep the listeners from running.
 */
#include "engine/ui/Button.h"

#include <spdlog/spdlog.h>

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

namespace {

// Calls `method` on one behaviour with the argument its signature takes; false when it has none.
bool CallOn(Component& c, const std::string& method, const std::string& arg) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || c.destroyPending() || !c.typeInfo()) return false;
  const MethodInfo* m = c.typeInfo()->FindMethod(method);
  if (!m) return false;
  if (m->arg == ArgKind::String) return b->CallMethod(method, arg);
  if (m->arg == ArgKind::None) return b->CallMethod(method);
  int value = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), value);
  // The whole text must be a number: "12a" parses as 12 but stops early, so it is refused, as is
  // an empty text.
  if (ec != std::errc() || end != arg.data() + arg.size()) {
    spdlog::error("button: \"{}\" takes a number, \"{}\" is none", method, arg);
    return false;
  }
  return b->CallMethod(method, value);
}

}  // namespace

void Button::Press() {
  if (!IsInteractable()) return;
  CallWiredHandler();
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

void Button::CallWiredHandler() {
  // No method means nothing is wired, which is not an error; a missing target below is one.
  if (method.empty()) return;
  GameObject* to = target.get();
  if (!to) {
    spdlog::error("button \"{}\": its target object is gone or was never wired", name());
    return;
  }
  const std::string arg = argument.empty() ? name() : argument;
  bool called = false;
  if (!component.empty()) {
    Component* c = to->GetComponent(component);
    called = c && CallOn(*c, method, arg);
  } else {
    // A handler may add or destroy components, so the loop runs over a list of Refs and checks
    // each before its call.
    std::vector<Ref<Component>> all;
    for (const auto& c : to->components()) all.emplace_back(c.get());
    // CallOn stands before `|| called` on purpose: the other way round, the first success would
    // skip the remaining components.
    for (const auto& c : all)
      if (c) called = CallOn(*c, method, arg) || called;
  }
  if (!called)
    spdlog::error("button \"{}\": \"{}\" has no handler {}.{}", name(), to->name(), component.empty() ? "*" : component,
                  method);
}

void Button::Describe(ClassBuilder<Button>& c) {
  c.Field("interactable", &Button::interactable)
      .Field("target", &Button::target)
      .Field("component", &Button::component)
      .Field("method", &Button::method)
      .Field("argument", &Button::argument)
      .Method("Press", &Button::Press);
}

}  // namespace eng
