#include "state/KeepAwake.h"

#include <spdlog/spdlog.h>

#include "engine/core/Behaviour.h"

// The desktop build has no sleep timeout to change yet; the OS stand-ins take this over.
void KeepAwake::Never(eng::Behaviour& /*from*/) { spdlog::debug("screen kept awake"); }
