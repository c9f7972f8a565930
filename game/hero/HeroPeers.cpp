/*
 * Looks up components and their fields by name through reflection, with JSON as the carrier for
 * values. FieldOf does the field lookup for both Number and Set, and PlainValues is the loading
 * context Set hands to a field's reader.
 */
#include "hero/HeroPeers.h"

#include <stdexcept>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"

namespace {

// Plain values need no references or assets; anything else is refused.
class PlainValues : public eng::LoadContext {
 public:
  // Throwing stops a field that needs a reference fixed up later; the exception passes out through
  // Set.
  void Defer(std::function<void()> /*fixup*/) override { throw std::logic_error("references are not plain values"); }
  eng::GameObject* FindId(const std::string& /*id*/) const override { return nullptr; }
  eng::Resources& resources() const override { throw std::logic_error("assets are not plain values"); }
  std::string Where() const override { return "hero"; }
};

// Null for a missing component, missing type information or an unknown field, so callers need just
// one check.
const eng::FieldInfo* FieldOf(const eng::Component* c, std::string_view field) {
  if (!c || !c->typeInfo()) return nullptr;
  return c->typeInfo()->FindField(field);
}

}  // namespace

eng::Component* HeroPeers::Find(const eng::GameObject& go, std::string_view type) { return go.GetComponent(type); }

eng::Component* HeroPeers::Ensure(eng::GameObject& go, std::string_view type) {
  if (eng::Component* c = go.GetComponent(type)) return c;
  const eng::TypeInfo* info = go.world().engine().types().Find(type);
  return info ? go.AddComponent(*info) : nullptr;
}

float HeroPeers::Number(const eng::Component* c, std::string_view field, float fallback) {
  const eng::FieldInfo* f = FieldOf(c, field);
  if (!f) return fallback;
  // write turns the member into JSON and read does the reverse. A bool is not a JSON number, so it
  // yields the fallback.
  const nlohmann::json j = f->write(*c);
  return j.is_number() ? j.get<float>() : fallback;
}

bool HeroPeers::Set(eng::Component* c, std::string_view field, const nlohmann::json& value) {
  const eng::FieldInfo* f = FieldOf(c, field);
  if (!f) return false;
  PlainValues ctx;
  f->read(*c, value, ctx);
  return true;
}
