/*
 * Schedules one named call a second after Start, which plays the Kidnap2Sound cue through
 * SoundController.
 */
#include "audio/nap2SoundKid.h"

#include "audio/SoundController.h"

void nap2SoundKid::Start() { Invoke("CallSound", 1.f); }

void nap2SoundKid::CallSound() { SoundController::Cue(&SoundController::Kidnap2Sound); }

void nap2SoundKid::Describe(eng::ClassBuilder<nap2SoundKid>& c) { c.Method("CallSound", &nap2SoundKid::CallSound); }
