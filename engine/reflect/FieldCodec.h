/*
 * Maps each supported field type to JSON and back through specialisations of FieldCodec, chosen at
 * compile time by the field's type. Read checks the JSON kind first and throws FieldError quoting
 * the offending value. Plain values are stored at once, while references only have their syntax
 * checked and leave the lookup to LoadContext::Defer. Vectors apply the element's codec to each
 * entry, so they inherit its checks and its deferral.
 */
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Euler.h"
#include "engine/reflect/FieldError.h"
#include "engine/reflect/LoadContext.h"

namespace eng {

// Reads a field from scene JSON and writes it back for dumps. Later subsystems add
// specialisations for their asset kinds (clips, sprites, materials).
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline float ReadNumber(const nlohmann::json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
  return j.get<float>();
}
template <int N>
glm::vec<N, float> ReadVec(const nlohmann::json& j) {
  // The length must match exactly: [1, 2] is refused for a vec3 instead of being padded. Callers
  // assign the result only after this returns, so a bad element leaves their field unchanged.
  if (!j.is_array() || j.size() != N)
    throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + j.dump());
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = ReadNumber(j[static_cast<size_t>(i)]);
  return v;
}
template <int N>
nlohmann::json WriteVec(const glm::vec<N, float>& v) {
  nlohmann::json j = nlohmann::json::array();
  for (int i = 0; i < N; ++i) j.push_back(v[i]);
  return j;
}
std::string RefId(const nlohmann::json& j);
}  // namespace detail

template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& j, int& v, LoadContext&) {
    // A number written as 3.0 is parsed as floating point and is refused here, while the float
    // codec accepts both 3 and 3.0.
    if (!j.is_number_integer()) throw FieldError("expected an integer, got " + j.dump());
    v = j.get<int>();
  }
  static nlohmann::json Write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, float& v, LoadContext&) { v = detail::ReadNumber(j); }
  // Widening to double is exact but shows the float's rounding: 0.1f dumps as 0.10000000149011612.
  static nlohmann::json Write(const float& v) { return static_cast<double>(v); }
};

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, LoadContext&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
    v = j.get<bool>();
  }
  static nlohmann::json Write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
    v = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
};

template <int N>
struct FieldCodec<glm::vec<N, float>> {
  static void Read(const nlohmann::json& j, glm::vec<N, float>& v, LoadContext&) { v = detail::ReadVec<N>(j); }
  static nlohmann::json Write(const glm::vec<N, float>& v) { return detail::WriteVec<N>(v); }
};

// Rotations are written as Euler degrees.
template <>
struct FieldCodec<glm::quat> {
  // Takes three numbers, not four; a quaternion's raw components would fail the length check.
  static void Read(const nlohmann::json& j, glm::quat& v, LoadContext&) { v = Euler::ToQuat(detail::ReadVec<3>(j)); }
  static nlohmann::json Write(const glm::quat& v) { return detail::WriteVec<3>(Euler::FromQuat(v)); }
};

// Enumerations travel as their integer value, so 2 read into Camera::ClearFlags gives SolidColor.
// No range check is made: an integer without an enumerator is cast all the same, and renumbering
// an enumeration changes the meaning of existing scenes.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& v, LoadContext&) {
    if (!j.is_number_integer()) throw FieldError("expected an integer (enumeration), got " + j.dump());
    v = static_cast<E>(j.get<int>());
  }
  static nlohmann::json Write(const E& v) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<Ref<GameObject>> {
  static void Read(const nlohmann::json& j, Ref<GameObject>& v, LoadContext& ctx) {
    // Null clears the reference immediately; nothing is deferred for it.
    if (j.is_null()) return v.reset();
    const std::string id = detail::RefId(j);
    // The closure holds the addresses of the field and the context, so both must stay in place
    // until the fixups run. The id is copied because the local string is gone by then. An unknown
    // id therefore throws from the fixup, not from Read.
    ctx.Defer([&v, id, &ctx] { v = Resolve(id, ctx); });
  }
  // Shared by the other reference codecs, so a missing object gives the same error whatever kind
  // of reference named it.
  static Ref<GameObject> Resolve(const std::string& id, LoadContext& ctx) {
    GameObject* go = ctx.FindId(id);
    if (!go) throw FieldError("no object with id \"" + id + "\"");
    return Ref<GameObject>(go);
  }
  // The dump holds the object's name rather than the "#id" form that Read takes; an empty
  // reference gives null.
  static nlohmann::json Write(const Ref<GameObject>& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(); }
};

template <>
struct FieldCodec<Ref<Transform>> {
  static void Read(const nlohmann::json& j, Ref<Transform>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    const std::string id = detail::RefId(j);
    // The id names the owning object, and the transform is taken from it once it can be found.
    ctx.Defer([&v, id, &ctx] { v = Ref<Transform>(&FieldCodec<Ref<GameObject>>::Resolve(id, ctx)->transform()); });
  }
  static nlohmann::json Write(const Ref<Transform>& v) {
    return v ? nlohmann::json(v->gameObject().name()) : nlohmann::json();
  }
};

// A reference to a component: "#id" names the object, which must carry a component of that class.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) return v.reset();
    const std::string id = detail::RefId(j);
    ctx.Defer([&v, id, &ctx] {
      GameObject* go = FieldCodec<Ref<GameObject>>::Resolve(id, ctx).get();
      // The lookup is by class, so the id alone cannot pick between two components of the same
      // class on one object; whichever GetComponent returns is used.
      T* c = go->GetComponent<T>();
      if (!c) throw FieldError("object \"" + id + "\" has no component of the referenced kind");
      v = Ref<T>(c);
    });
  }
  static nlohmann::json Write(const Ref<T>& v) { return v ? nlohmann::json(v->name()) : nlohmann::json(); }
};

// T cannot be bool: std::vector<bool> yields proxies, which do not bind to the bool& that the
// element codec takes.
template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected an array, got " + j.dump());
    // Clearing first makes every element start from its default instead of keeping an old value.
    // If an element then throws, the earlier ones are already stored and the previous contents are
    // gone.
    v.clear();
    v.resize(j.size());  // sized once, so deferred readers keep valid element addresses
    for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], v[i], ctx);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& e : v) j.push_back(FieldCodec<T>::Write(e));
    return j;
  }
};

}  // namespace eng
