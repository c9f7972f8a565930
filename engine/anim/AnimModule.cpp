#include "engine/app/Platform.h"

namespace eng {

void RegisterAnimTypes(TypeRegistry& /*registry*/) {}

void InstallAnim(Engine& /*engine*/) {}

}  // namespace eng
