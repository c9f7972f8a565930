#include "engine/app/Platform.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& /*registry*/) {}

void InstallAudio(Engine& /*engine*/) {}

}  // namespace eng
