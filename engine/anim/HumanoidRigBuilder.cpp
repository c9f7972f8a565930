/*
 * Creates one object per entry of a fixed bone table, parents them into a skeleton under the given
 * root, then hangs a mesh part on the bones if the mesh classes are registered. The table drives
 * both the hierarchy and the size of the drawn parts. Mesh fields are set by name through
 * reflection, so no mesh type has to be included here.
 */
#include "engine/anim/HumanoidRigBuilder.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/RigPartContext.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

// Parents must stand before their children, since Build looks a parent up among the bones already
// made and at() throws if it is not there. Order also picks the drawn segment: Hips points at
// Spine, its first child in the table, not at a leg.
const std::vector<HumanoidRigBuilder::Bone>& HumanoidRigBuilder::bones() {
  static const std::vector<Bone> kBones = {
      {"Hips", "", {0, 1.0f, 0}},
      {"Spine", "Hips", {0, 0.1f, 0}},
      {"Chest", "Spine", {0, 0.25f, 0}},
      {"Neck", "Chest", {0, 0.2f, 0}},
      {"Head", "Neck", {0, 0.12f, 0}},
      {"LeftUpperArm", "Chest", {-0.22f, 0.15f, 0}},
      {"LeftLowerArm", "LeftUpperArm", {0, -0.28f, 0}},
      {"LeftHand", "LeftLowerArm", {0, -0.25f, 0}},
      {"RightUpperArm", "Chest", {0.22f, 0.15f, 0}},
      {"RightLowerArm", "RightUpperArm", {0, -0.28f, 0}},
      {"RightHand", "RightLowerArm", {0, -0.25f, 0}},
      {"LeftUpperLeg", "Hips", {-0.1f, -0.05f, 0}},
      {"LeftLowerLeg", "LeftUpperLeg", {0, -0.45f, 0}},
      {"LeftFoot", "LeftLowerLeg", {0, -0.42f, 0}},
      {"RightUpperLeg", "Hips", {0.1f, -0.05f, 0}},
      {"RightLowerLeg", "RightUpperLeg", {0, -0.45f, 0}},
      {"RightFoot", "RightLowerLeg", {0, -0.42f, 0}},
  };
  return kBones;
}

GameObject& HumanoidRigBuilder::Build(Engine& engine, GameObject& root, glm::vec4 color) {
  // The keys view string literals held by the static table, so they outlive the map.
  std::map<std::string_view, GameObject*> made;
  for (const Bone& b : bones()) {
    GameObject* go = engine.world().CreateObject(std::string(b.name));
    Transform* parent = b.parent.empty() ? &root.transform() : &made.at(b.parent)->transform();
    go->transform().SetParent(parent, false);
    go->transform().setLocalPosition(b.offset);
    go->setLayer(root.layer());
    made[b.name] = go;
  }
  for (const Bone& b : bones()) AddVisual(engine, *made.at(b.name), b, color);
  return *made.at("Hips");
}

namespace {

// The segment a bone draws: towards its first child, or a short stub for the end bones.
glm::vec3 SegmentOf(std::string_view bone) {
  for (const auto& b : HumanoidRigBuilder::bones())
    if (b.parent == bone) return b.offset;
  // Head, hands and feet have no child and end here; AddVisual gives the head a fixed size and
  // position instead.
  return {0, -0.1f, 0};
}

// Without type info or a field of that name nothing is written and the result is false. AddVisual
// ignores the result, so such a part keeps its default.
bool SetField(Component& c, const char* field, const nlohmann::json& value, LoadContext& ctx) {
  const FieldInfo* f = c.typeInfo() ? c.typeInfo()->FindField(field) : nullptr;
  if (!f) return false;
  f->read(c, value, ctx);
  return true;
}

// Widths mirror the rig prefab's parts (tools/animgen): a broad torso and thighs, thin arms.
float WidthOf(std::string_view bone) {
  static const std::map<std::string_view, float> kWidths = {
      {"Hips", 0.3f},          {"Spine", 0.3f},          {"Chest", 0.36f},        {"Neck", 0.1f},
      {"LeftUpperLeg", 0.16f}, {"RightUpperLeg", 0.16f}, {"LeftLowerLeg", 0.13f}, {"RightLowerLeg", 0.13f}};
  const auto it = kWidths.find(bone);
  return it == kWidths.end() ? 0.12f : it->second;
}

}  // namespace

void HumanoidRigBuilder::AddVisual(Engine& engine, GameObject& bone, const Bone& entry, glm::vec4 color) {
  const TypeInfo* filter = engine.types().Find("MeshFilter");
  const TypeInfo* renderer = engine.types().Find("MeshRenderer");
  // Checked before anything is created, so a run without the mesh classes gets no empty part
  // objects.
  if (!filter || !renderer) return;
  const bool head = entry.name == "Head";
  const glm::vec3 seg = SegmentOf(entry.name);
  const float width = WidthOf(entry.name);
  GameObject* part = engine.world().CreateObject(std::string(entry.name) + "Mesh");
  part->transform().SetParent(&bone.transform(), false);
  part->transform().setLocalPosition(head ? glm::vec3(0, 0.1f, 0) : seg * 0.5f);
  // The height never falls below the width: Chest has a 0.2 segment and a width of 0.36, so its y
  // scale is 0.36 * 0.5 = 0.18.
  part->transform().setLocalScale(head ? glm::vec3(0.24f, 0.26f, 0.24f)
                                       : glm::vec3(width, std::max(glm::length(seg), width) * 0.5f, width));
  RigPartContext ctx(engine.resources());
  SetField(*part->AddComponent(*filter), "mesh", head ? "Sphere" : "Capsule", ctx);
  SetField(*part->AddComponent(*renderer), "color", {color.r, color.g, color.b, color.a}, ctx);
}

}  // namespace eng
