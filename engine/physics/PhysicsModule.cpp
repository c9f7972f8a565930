#include "engine/app/Platform.h"

namespace eng {

void RegisterPhysicsTypes(TypeRegistry& /*registry*/) {}

void InstallPhysics(Engine& /*engine*/) {}

}  // namespace eng
