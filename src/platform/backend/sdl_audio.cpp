// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL2_mixer audio output: WAV and OGG clips played aloud on mixer channels. With no
// audio device it warns once and hands back the silent output instead.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

namespace platform {
namespace {

// When all of these are busy, Mix_PlayChannel finds no free one and Play returns -1.
constexpr int kChannels = 16;

class MixerAudio final : public AudioOutput {
 public:
  // Reads back the format the mixer opened with, so the device must be open before this runs. At
  // 44100 Hz, two channels and 16 bits that gives 44100 * 2 * 2 = 176400 bytes a second.
  MixerAudio() {
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    bytesPerSecond_ = static_cast<double>(frequency_) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  }

  // Playback halts before the chunks are freed, and they are freed while the mixer is still open.
  ~MixerAudio() override {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // A path already loaded returns its first result; a failed load is not kept, so the next call
  // tries again.
  ClipInfo LoadClip(const std::string& path) override {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log::Error("Sound clip " + path + " cannot be loaded: " + Mix_GetError());
      return {};
    }
    // Ids are positions counted from 1, and chunks stay until destruction, so an id keeps its
    // meaning.
    chunks_.push_back(chunk);
    // The chunk holds the clip decoded to the device's format.
    ClipInfo info{static_cast<int>(chunks_.size()),
                  bytesPerSecond_ > 0 ? static_cast<float>(chunk->alen / bytesPerSecond_) : 0.0f};
    byPath_[path] = info;
    return info;
  }

  int Play(int clipId, float volume, bool loop) override {
    if (clipId <= 0 || clipId > static_cast<int>(chunks_.size())) return -1;
    const int channel = Mix_PlayChannel(-1, chunks_[static_cast<std::size_t>(clipId - 1)], loop ? -1 : 0);
    // A channel keeps the volume of its previous sound, so each start sets it anew.
    if (channel >= 0) SetVolume(channel, volume);
    return channel;
  }

  void Stop(int channel) override {
    // To the mixer -1 means every channel: without this check, stopping a sound that failed to
    // start would silence them all.
    if (channel >= 0) Mix_HaltChannel(channel);
  }

  void SetVolume(int channel, float volume) override {
    // Adding 0.5 rounds to nearest: 0.7 * 128 = 89.6 becomes 90.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  }

 private:
  int frequency_ = 0;
  double bytesPerSecond_ = 0;
  std::vector<Mix_Chunk*> chunks_;
  std::map<std::string, ClipInfo> byPath_;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateDeviceAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warning(std::string("No sound: SDL audio cannot start (") + SDL_GetError() + ")");
    return CreateSilentAudio();
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warning(std::string("No sound: no audio device (") + Mix_GetError() + ")");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return CreateSilentAudio();
  }
  Mix_AllocateChannels(kChannels);
  return std::make_unique<MixerAudio>();
}

}  // namespace platform
