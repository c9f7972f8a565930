/*
 * Resolves a text path to a live object or class and returns the named field as JSON. Static paths
 * are split off first; the rest are parsed, their object is found, and the value comes either from
 * the built-in parts or from the component's reflected fields. A lookup that fails ends in null
 * instead of an error.
 */
#include "engine/app/FieldDumper.h"

#include "engine/app/Engine.h"
#include "engine/app/FieldPath.h"
#include "engine/app/ObjectPath.h"
#include "engine/math/Euler.h"
#include "engine/reflect/FieldCodec.h"

namespace eng {

using nlohmann::json;

namespace {
json Vec(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }
}  // namespace

// The component name matters just for "*"; other paths pick their object without checking that it
// carries the component.
GameObject* FieldDumper::FindObject(Engine& engine, const std::string& objectPath, const std::string& component) {
  World& world = engine.world();
  if (objectPath == "*") {
    for (const auto& go : world.objects())
      if (!go->destroyPending() && go->GetComponent(component)) return go.get();
    return nullptr;
  }
  // A miss here is not final: the same text is tried as a plain name next.
  if (ObjectPath::IsPath(objectPath))
    if (GameObject* go = ObjectPath::Find(world, objectPath)) return go;
  if (GameObject* go = world.Find(objectPath)) return go;
  if (GameObject* go = world.FindAny(objectPath)) return go;
  // A root's descendant by the names below it, wherever the root sits.
  const size_t slash = objectPath.find('/');
  if (slash == std::string::npos) return nullptr;
  // For "Rig/Hips/Spine" this finds Rig by name, then asks its transform for "Hips/Spine".
  GameObject* root = world.FindAny(objectPath.substr(0, slash));
  if (!root) return nullptr;
  Transform* t = root->transform().Find(objectPath.substr(slash + 1));
  return t ? &t->gameObject() : nullptr;
}

json FieldDumper::ReadBuiltIn(GameObject& go, const std::string& component, const std::string& field) {
  if (component == "Transform") {
    const Transform& t = go.transform();
    if (field == "position") return Vec(t.position());
    if (field == "localPosition") return Vec(t.localPosition());
    if (field == "eulerAngles") return Vec(t.eulerAngles());
    if (field == "localEulerAngles") return Vec(t.localEulerAngles());
    if (field == "localScale") return Vec(t.localScale());
    // Stops Transform paths from reaching the GameObject fields below, so Transform.name reads
    // null.
    return nullptr;
  }
  if (field == "activeSelf") return go.activeSelf();
  if (field == "activeInHierarchy") return go.activeInHierarchy();
  if (field == "name") return go.name();
  if (field == "tag") return go.tag();
  if (field == "layer") return go.layer();
  return nullptr;
}

json FieldDumper::Read(Engine& engine, const std::string& path) {
  // Tested before parsing, since a static path needs no slash. "Enemy::count" gives the type
  // "Enemy", and skipping two characters past the colons' start gives "count".
  const size_t statics = path.find("::");
  if (statics != std::string::npos) {
    const TypeInfo* type = engine.types().Find(path.substr(0, statics));
    const StaticFieldInfo* s = type ? type->FindStatic(path.substr(statics + 2)) : nullptr;
    return s ? s->write() : nullptr;
  }
  const auto parts = FieldPath::Parse(path);
  if (!parts) return nullptr;
  GameObject* go = FindObject(engine, parts->object, parts->builtIn() ? std::string() : parts->component);
  if (!go) return nullptr;
  if (parts->builtIn()) return ReadBuiltIn(*go, parts->component, parts->member);
  Component* c = go->GetComponent(parts->component);
  const FieldInfo* f = c ? c->typeInfo()->FindField(parts->member) : nullptr;
  return f ? f->write(*c) : nullptr;
}

json FieldDumper::ReadAll(Engine& engine, const std::vector<std::string>& paths) {
  json out = json::object();
  // The path as given is the key, so a repeated path fills one entry and a missing field shows as
  // null.
  for (const auto& p : paths) out[p] = Read(engine, p);
  return out;
}

}  // namespace eng
