#include "engine/app/Platform.h"

namespace eng {

void RegisterTweenTypes(TypeRegistry& /*registry*/) {}

void InstallTweens(Engine& /*engine*/) {}

}  // namespace eng
