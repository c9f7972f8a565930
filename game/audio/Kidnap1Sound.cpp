/*
 * Start schedules CallSound by its registered name, and that cues the clip through the shared
 * SoundController.
 */
#include "audio/Kidnap1Sound.h"

#include "audio/SoundController.h"

void Kidnap1Sound::Start() { Invoke("CallSound", 1.f); }

void Kidnap1Sound::CallSound() { SoundController::Cue(&SoundController::Kidnap1Sound); }

void Kidnap1Sound::Describe(eng::ClassBuilder<Kidnap1Sound>& c) { c.Method("CallSound", &Kidnap1Sound::CallSound); }
