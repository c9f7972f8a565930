/*
 * Makes the audio source type known to the registry under its name and adds the audio system,
 * whose backend depends on the headless option.
 */
#include "engine/app/Engine.h"
#include "engine/app/Platform.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace eng {

void RegisterAudioTypes(TypeRegistry& registry) { registry.Add<AudioSource>("AudioSource"); }

void InstallAudio(Engine& engine) {
  engine.AddSystem(std::make_unique<AudioSystem>(engine, AudioSystem::CreateBackend(engine.options().headless)));
}

}  // namespace eng
