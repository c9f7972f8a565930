/*
 * Answers lookups from the two maps that Add fills: an unknown name gives nullptr, while an
 * unregistered type throws std::logic_error.
 */
#include "engine/reflect/TypeRegistry.h"

namespace eng {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo& TypeRegistry::Of(std::type_index type) const {
  auto it = byType_.find(type);
  if (it == byType_.end()) throw std::logic_error(std::string("component class not registered: ") + type.name());
  return *it->second;
}

}  // namespace eng
