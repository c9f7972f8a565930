/*
 * Turns member pointers into type-erased closures: a Field, Method or Static call appends one
 * entry to the TypeInfo, and later callers work through Component references without knowing T.
 * Values pass through FieldCodec in both directions, so the member's type picks its JSON form. The
 * closures static_cast the Component to T unchecked, so an entry may be used only on an instance
 * of the class it was described for.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

// Fills a TypeInfo from a class's static Describe(ClassBuilder<T>&).
template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& Field(std::string name, M T::*member) {
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
          FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
        },
        [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // A field whose value must also pass `check`, which throws FieldError naming what is wrong; the
  // member keeps its value when it does.
  template <class M, class Check>
  ClassBuilder& Field(std::string name, M T::*member, Check check) {
    info_.fields.push_back(FieldInfo{
        std::move(name),
        [member, check](Component& c, const nlohmann::json& j, LoadContext& ctx) {
          // Reading into a temporary keeps the member unchanged when the codec or the check
          // throws. M needs a codec that finishes inside Read, because a deferring one keeps the
          // address of this local.
          M value{};
          FieldCodec<M>::Read(j, value, ctx);
          check(value);
          static_cast<T&>(c).*member = std::move(value);
        },
        [member](const Component& c) { return FieldCodec<M>::Write(static_cast<const T&>(c).*member); }});
    return *this;
  }

  // The signature of fn selects the overload and so the ArgKind, which tells callers which
  // alternative the CallArg must hold.
  ClassBuilder& Method(std::string name, void (T::*fn)()) {
    info_.methods.push_back(
        MethodInfo{std::move(name), ArgKind::None, [fn](Component& c, const CallArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  ClassBuilder& Method(std::string name, void (T::*fn)(std::string)) {
    info_.methods.push_back(MethodInfo{std::move(name), ArgKind::String, [fn](Component& c, const CallArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                                       }});
    return *this;
  }
  ClassBuilder& Method(std::string name, void (T::*fn)(int)) {
    info_.methods.push_back(MethodInfo{std::move(name), ArgKind::Int, [fn](Component& c, const CallArg& a) {
                                         (static_cast<T&>(c).*fn)(std::get<int>(a));
                                       }});
    return *this;
  }

  // Captures the variable's address and needs no component, so the variable must outlive the
  // TypeInfo.
  template <class S>
  ClassBuilder& Static(std::string name, S* variable) {
    info_.statics.push_back(StaticFieldInfo{
        std::move(name), [variable] { return FieldCodec<S>::Write(*variable); },
        [variable](const nlohmann::json& j, LoadContext& ctx) { FieldCodec<S>::Read(j, *variable, ctx); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace eng
