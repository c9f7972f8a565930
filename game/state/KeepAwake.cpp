/*
 * Asks the device services, through the behaviour's engine, to keep the screen on.
 */
#include "state/KeepAwake.h"

#include "engine/core/Behaviour.h"
#include "services/DeviceServices.h"

void KeepAwake::Never(eng::Behaviour& from) { DeviceServices::KeepScreenAwake(from.engine(), true); }
