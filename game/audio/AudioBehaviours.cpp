/*
 * Gives the type registry six audio behaviour classes, each under a string name. The names need
 * not match the C++ spelling: the class in the MySettings namespace is registered with a dot.
 */
#include "audio/AudioBehaviours.h"

#include "audio/InGameSoundControl.h"
#include "audio/Kidnap1Sound.h"
#include "audio/MySettings/Settings.h"
#include "audio/SettingsScript.h"
#include "audio/SoundController.h"
#include "audio/nap2SoundKid.h"
#include "engine/reflect/TypeRegistry.h"

void RegisterAudioBehaviours(eng::TypeRegistry& r) {
  r.Add<SoundController>("SoundController");
  r.Add<InGameSoundControl>("InGameSoundControl");
  r.Add<SettingsScript>("SettingsScript");
  r.Add<MySettings::Settings>("MySettings.Settings");
  r.Add<Kidnap1Sound>("Kidnap1Sound");
  r.Add<nap2SoundKid>("nap2SoundKid");
}
