/*
 * Finds reflected members by name with a linear scan in registration order; the first match wins
 * and a missing name gives nullptr.
 */
#include "engine/reflect/TypeInfo.h"

#include <algorithm>

namespace eng {

namespace {
template <class V>
auto FindByName(const V& items, std::string_view n) -> const typename V::value_type* {
  auto it = std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.name == n; });
  // Points into the vector, so adding entries later may invalidate it.
  return it == items.end() ? nullptr : &*it;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const { return FindByName(fields, n); }
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const { return FindByName(methods, n); }
const StaticFieldInfo* TypeInfo::FindStatic(std::string_view n) const { return FindByName(statics, n); }

}  // namespace eng
