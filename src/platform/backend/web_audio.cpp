// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound in the browser: clips decoded by the browser (WebAudio's decodeAudioData) and played
// on channels of gain nodes. Browsers let a page make sound only after the user touched it,
// so the page (web/app.js) resumes the audio context on the first touch, click or key. A
// clip's length is read from its file as the silent output reads it, so it is known at once
// while the browser is still decoding the clip.
#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/music.h"

EM_JS(int, cb_js_audio_load, (int id, const std::uint8_t* bytes, int size), {
  return window.colouringBook.audio.load(id, HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(int, cb_js_audio_play, (int id, double volume, int loop), {
  return window.colouringBook.audio.play(id, volume, !!loop);
});
EM_JS(void, cb_js_audio_stop, (int channel), { window.colouringBook.audio.stop(channel); });
EM_JS(void, cb_js_audio_volume, (int channel, double volume), { window.colouringBook.audio.volume(channel, volume); });

namespace platform {
namespace {

class WebAudio final : public AudioOutput {
 public:
  ClipInfo LoadClip(const std::string& path) override {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    const ClipInfo info = lengths_->LoadClip(path);
    if (info.id == 0) return info;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!cb_js_audio_load(info.id, bytes.data(), static_cast<int>(bytes.size()))) {
      if (!warned_) log::Warning("The browser has no WebAudio: the app plays no sound");
      warned_ = true;
    }
    clips_[path] = info;
    return info;
  }
  int Play(int clipId, float volume, bool loop) override { return cb_js_audio_play(clipId, volume, loop ? 1 : 0); }
  void Stop(int channel) override {
    if (channel >= 0) cb_js_audio_stop(channel);
  }
  void SetVolume(int channel, float volume) override {
    if (channel >= 0) cb_js_audio_volume(channel, volume);
  }

 private:
  std::unique_ptr<AudioOutput> lengths_ = CreateSilentAudio();
  std::map<std::string, ClipInfo> clips_;
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> CreateDeviceAudio() { return std::make_unique<WebAudio>(); }

}  // namespace platform

extern "C" {
// The tab was hidden (1) or shown again (0): the music stops while nobody sees the app.
EMSCRIPTEN_KEEPALIVE void cb_web_background(int hidden) { platform::Music::Instance().SetInBackground(hidden != 0); }
}
