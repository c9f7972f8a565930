#include "engine/app/Platform.h"

namespace eng {

void RegisterRenderTypes(TypeRegistry& /*registry*/) {}

void InstallRender(Engine& /*engine*/) {}

}  // namespace eng
