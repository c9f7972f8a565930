#include "engine/app/Platform.h"

namespace eng {

void RegisterUiTypes(TypeRegistry& /*registry*/) {}

void InstallUi(Engine& /*engine*/) {}

}  // namespace eng
