/*
 * Builds one TypeInfo per component class and indexes it by scene name and by C++ type. Add
 * creates the entry, works out which ticks the class overrides, lets its Describe fill in the
 * members, and only then publishes it in both maps.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace eng {

// Every component class the scenes may name, registered once at start-up.
class TypeRegistry {
 public:
  // T needs a default constructor; a static Describe(ClassBuilder<T>&) is used when present.
  template <class T>
  TypeInfo& Add(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  template <class T>
  const TypeInfo& Of() const { return Of(std::type_index(typeid(T))); }
  const TypeInfo& Of(std::type_index type) const;
  const std::unordered_map<std::string, std::unique_ptr<TypeInfo>>& all() const { return byName_; }

 private:
  template <class T>
  static void DetectTicks(TypeInfo& info);

  // Owns the entries; byType_ borrows them. Holding them by unique_ptr keeps their addresses
  // stable when the map rehashes.
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

template <class T>
void TypeRegistry::DetectTicks(TypeInfo& info) {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    // A tick counts as overridden unless the member still names Behaviour's own empty one.
    info.isBehaviour = true;
    // A pointer to an inherited member has the type of the class that declares it. Camera declares
    // no Update, so &Camera::Update is a void (Behaviour::*)() and the flag stays false. An
    // override in an intermediate base counts too.
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
    info.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
    info.hasAnimatorMove = !std::is_same_v<decltype(&T::OnAnimatorMove), void (Behaviour::*)()>;
  }
}

template <class T>
TypeInfo& TypeRegistry::Add(std::string name) {
  if (byName_.count(name)) throw std::logic_error("component class registered twice: " + name);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->create = [] { return std::unique_ptr<Component>(new T()); };
  DetectTicks<T>(*info);
  if constexpr (requires(ClassBuilder<T>& b) { T::Describe(b); }) {
    ClassBuilder<T> builder(*info);
    T::Describe(builder);
  }
  TypeInfo& ref = *info;
  // Must come before the move below, which empties info.
  byType_[std::type_index(typeid(T))] = info.get();
  byName_.emplace(std::move(name), std::move(info));
  return ref;
}

}  // namespace eng
