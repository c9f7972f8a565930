#include "engine/app/Platform.h"

namespace eng {

void RegisterNavTypes(TypeRegistry& /*registry*/) {}

void InstallNav(Engine& /*engine*/) {}

}  // namespace eng
