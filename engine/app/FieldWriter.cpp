/*
 * Sets one field, named by a text path, from a JSON value and answers with an error text that is
 * empty on success. Objects are found through FieldDumper, so a path means the same object for
 * reading and writing. Built-in parts go through their setters, other fields through the reflected
 * read functions, and values that do not fit come back as text.
 */
#include "engine/app/FieldWriter.h"

#include <array>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/app/FieldDumper.h"
#include "engine/app/FieldPath.h"
#include "engine/app/ScriptValueContext.h"
#include "engine/reflect/FieldCodec.h"

namespace eng {

using nlohmann::json;

namespace {

using VecSetter = void (*)(Transform&, glm::vec3);

// Lambdas without captures convert to plain function pointers, which lets the table be constexpr.
// The names are the same five that FieldDumper reads from a Transform, so a written field can be
// read back.
constexpr std::array<std::pair<const char*, VecSetter>, 5> kTransformFields{{
    {"position", [](Transform& t, glm::vec3 v) { t.setPosition(v); }},
    {"localPosition", [](Transform& t, glm::vec3 v) { t.setLocalPosition(v); }},
    {"eulerAngles", [](Transform& t, glm::vec3 v) { t.setEulerAngles(v); }},
    {"localEulerAngles", [](Transform& t, glm::vec3 v) { t.setLocalEulerAngles(v); }},
    {"localScale", [](Transform& t, glm::vec3 v) { t.setLocalScale(v); }},
}};

}  // namespace

std::string FieldWriter::Write(Engine& engine, const std::string& path, const json& value) {
  // Must come before parsing: "Player::score" has no slash, so FieldPath::Parse would refuse it.
  if (const size_t colons = path.find("::"); colons != std::string::npos)
    return WriteStatic(engine, path, colons, value);
  const auto parts = FieldPath::Parse(path);
  if (!parts) return "not OBJECT/Component.Field or Class::StaticField";
  GameObject* go = FieldDumper::FindObject(engine, parts->object, parts->builtIn() ? std::string() : parts->component);
  // From here on each failed lookup has its own message, telling the caller which piece of the
  // path was wrong.
  if (!go) return "no object \"" + parts->object + "\"";
  if (parts->builtIn()) return WriteBuiltIn(*go, parts->component, parts->member, value);
  Component* c = go->GetComponent(parts->component);
  if (!c) return "\"" + parts->object + "\" has no component " + parts->component;
  const FieldInfo* f = c->typeInfo()->FindField(parts->member);
  if (!f) return parts->component + " has no field \"" + parts->member + "\"";
  ScriptValueContext ctx(engine, path);
  try {
    f->read(*c, value, ctx);
  } catch (const std::exception& e) {
    return std::string("the value does not fit: ") + e.what();
  }
  return {};
}

std::string FieldWriter::WriteStatic(Engine& engine, const std::string& path, size_t colons, const json& value) {
  // With "Player::score" colons is 6, so the type is the first six characters and the field starts
  // at 8.
  const std::string type = path.substr(0, colons), field = path.substr(colons + 2);
  const TypeInfo* info = engine.types().Find(type);
  if (!info) return "no class " + type;
  const StaticFieldInfo* s = info->FindStatic(field);
  // A static field without a read function counts as absent here, although FieldDumper can still
  // find it.
  if (!s || !s->read) return type + " has no static field \"" + field + "\"";
  ScriptValueContext ctx(engine, path);
  try {
    s->read(value, ctx);
  } catch (const std::exception& e) {
    return std::string("the value does not fit: ") + e.what();
  }
  return {};
}

std::string FieldWriter::WriteBuiltIn(GameObject& go, const std::string& component, const std::string& field,
                                      const json& value) {
  try {
    if (component == "GameObject") {
      if (field != "activeSelf") return "GameObject has no settable field \"" + field + "\"";
      // Refuses 1 or "true" with a FieldError, the type caught below; get<bool> would throw the
      // JSON library's own error instead.
      if (!value.is_boolean()) throw FieldError("expected true or false, got " + value.dump());
      go.SetActive(value.get<bool>());
      return {};
    }
    for (const auto& [name, set] : kTransformFields) {
      // The value is converted before the setter runs, so one that does not fit leaves the
      // transform as it was.
      if (field != name) continue;
      set(go.transform(), detail::ReadVec<3>(value));
      return {};
    }
  } catch (const FieldError& e) {
    return std::string("the value does not fit: ") + e.what();
  }
  // Reached just for Transform, since the GameObject branch returns or throws.
  return "Transform has no settable field \"" + field + "\"";
}

}  // namespace eng
