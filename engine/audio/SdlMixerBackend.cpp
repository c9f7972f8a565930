/*
 * Plays clips on a fixed set of mixer channels and maps the caller's handles to them. Each clip is
 * encoded as WAV and turned into a mixer chunk on first use, then reused until shutdown. Handles
 * are numbered apart from channels because the mixer reuses a channel once its sound ends.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {
constexpr int kChannels = 32;
// Scales 0 to 1 onto the mixer's 0 to 128, rounding to nearest: 0.7 gives 89.6, plus 0.5 is 90.1,
// cut to 90.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

// The sound servers first; ALSA only where a sound card is, since without one it prints a page of
// errors of its own to standard error. SDL_AUDIODRIVER in the environment still wins.
std::string DriverOrder() {
  std::error_code ec;
  return std::filesystem::exists("/dev/snd", ec) ? "pulseaudio,pipewire,alsa" : "pulseaudio,pipewire";
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
#if defined(__linux__) && !defined(__ANDROID__)
  SDL_SetHint(SDL_HINT_AUDIODRIVER, DriverOrder().c_str());
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    const char* tried = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    spdlog::warn("audio: no sound device (tried {}: {}), sounds are muted", tried ? tried : "the default drivers",
                 SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    spdlog::warn("audio: cannot open the mixer ({}), sounds are muted", Mix_GetError());
    // Undoes the successful audio init, as no object exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  // Zero marks a channel without an owner; real handles start at 1.
  b->channelOwner_.assign(kChannels, 0);
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  // Playback must end before the chunks it reads from are freed, and chunks go before the mixer
  // closes.
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkOf(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.second;
  const auto bytes = clip->data().Encode();  // the mixer converts to the device format
  // The final 1 makes the mixer close the stream. The chunk holds its own converted samples, so
  // the local bytes may go afterwards.
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!chunk) spdlog::warn("audio: clip \"{}\" not playable ({})", clip->name(), Mix_GetError());
  // A failed chunk is stored as null too, so a bad clip is tried and warned about once.
  chunks_[clip.get()] = {clip, chunk};
  return chunk;
}

int SdlMixerBackend::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  const int handle = ++last_;
  Mix_Chunk* chunk = ChunkOf(clip);
  if (!chunk) return handle;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return handle;  // all channels busy: this one is not heard
  Mix_Volume(channel, MixVolume(volume));
  // Overwriting the old owner means a handle whose sound has ended no longer finds this channel,
  // and cannot stop or change the new sound.
  channelOwner_[static_cast<size_t>(channel)] = handle;
  return handle;
}

int SdlMixerBackend::ChannelOf(int handle) const {
  for (size_t i = 0; i < channelOwner_.size(); ++i)
    if (channelOwner_[i] == handle) return static_cast<int>(i);
  return -1;
}

void SdlMixerBackend::Stop(int handle) {
  const int ch = ChannelOf(handle);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelOwner_[static_cast<size_t>(ch)] = 0;
}

void SdlMixerBackend::SetVolume(int handle, float volume) {
  if (const int ch = ChannelOf(handle); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

}  // namespace eng
