// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The silent audio output and the process-wide instance. The silent output reads the clip's
// length from a WAV file's header or an Ogg Vorbis file's last page and plays nothing; other
// formats load with length 0.
#include "platform/audio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/log.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

// Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
// int. The bytes 44 AC 00 00 give 0xAC44, or 44100.
std::uint32_t ReadLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t ReadLe16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

enum class WavResult { Ok, NotWav, Bad };

// Walks the RIFF chunks up to "data": the length is the data size over the byte rate. A data
// size past the end of the file (a truncated or still-streaming file) counts what is there.
WavResult ReadWavSeconds(std::ifstream& f, std::uint64_t fileSize, float& seconds, std::string& why) {
  unsigned char head[12];
  // Bytes 4 to 7 hold the RIFF size, which is not used; the real file size bounds the walk. NotWav
  // still lets the clip load, while Bad makes LoadClip fail.
  if (!f.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return WavResult::NotWav;
  std::uint32_t byteRate = 0;
  // Position of the next unread chunk, kept in 64 bits so that adding a 32-bit chunk size cannot
  // wrap.
  std::uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char chunk[8];
    if (!f.read(reinterpret_cast<char*>(chunk), 8)) break;
    pos += 8;
    const std::uint64_t size = ReadLe32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !f.read(reinterpret_cast<char*>(fmt), 16)) {
        why = "its format chunk is too short";
        return WavResult::Bad;
      }
      const std::uint16_t channels = ReadLe16(fmt + 2);
      const std::uint32_t rate = ReadLe32(fmt + 4);
      byteRate = ReadLe32(fmt + 8);
      const std::uint16_t blockAlign = ReadLe16(fmt + 12);
      // A missing byte rate is worked out from the frame size: 44100 frames of 4 bytes each give
      // 176400 bytes a second.
      if (byteRate == 0) byteRate = rate * blockAlign;
      if (channels == 0 || byteRate == 0) {
        why = "its format chunk names no channels or no rate";
        return WavResult::Bad;
      }
      // pos still marks the start of the chunk's body, so this also skips format bytes beyond the
      // 16 read. Chunks are padded to an even length: a size of 17 moves on by 18.
      f.seekg(static_cast<std::streamoff>(pos + size + (size & 1)));
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) {
        why = "its data comes before its format";
        return WavResult::Bad;
      }
      // pos is at most fileSize here, as the loop required 8 bytes for the chunk header, so the
      // subtraction cannot wrap. With 352800 bytes present at 176400 a second, the length is 2
      // seconds.
      const std::uint64_t present = std::min<std::uint64_t>(size, fileSize - pos);
      seconds = static_cast<float>(static_cast<double>(present) / byteRate);
      return WavResult::Ok;
    } else {
      f.seekg(static_cast<std::streamoff>(pos + size + (size & 1)));
    }
    pos += size + (size & 1);
  }
  why = "it has no sound data";
  return WavResult::Bad;
}

// An Ogg Vorbis stream's length: the last page's granule position (the samples decoded by its
// end) over the rate of the identification header on the first page.
WavResult ReadOggSeconds(std::ifstream& f, std::uint64_t fileSize, float& seconds, std::string& why) {
  unsigned char page[27 + 255 + 16];
  f.clear();
  f.seekg(0);
  if (!f.read(reinterpret_cast<char*>(page), 27) || std::memcmp(page, "OggS", 4) != 0) return WavResult::NotWav;
  const int segments = page[26];
  if (!f.read(reinterpret_cast<char*>(page + 27), segments + 16) || page[27 + segments] != 1 ||
      std::memcmp(page + 28 + segments, "vorbis", 6) != 0) {
    why = "its first page is not a Vorbis identification header";
    return WavResult::Bad;
  }
  const std::uint32_t rate = ReadLe32(page + 27 + segments + 12);
  if (rate == 0) {
    why = "its identification header names no rate";
    return WavResult::Bad;
  }
  // The last page begins within the last 64 KiB (a page is at most 65307 bytes).
  const std::uint64_t tail = std::min<std::uint64_t>(fileSize, 65536);
  std::string end(static_cast<std::size_t>(tail), '\0');
  f.seekg(static_cast<std::streamoff>(fileSize - tail));
  if (!f.read(end.data(), static_cast<std::streamsize>(tail))) {
    why = "its end cannot be read";
    return WavResult::Bad;
  }
  const std::size_t last = end.rfind("OggS");
  if (last == std::string::npos || last + 14 > end.size()) {
    why = "it has no last page";
    return WavResult::Bad;
  }
  std::uint64_t granule = 0;
  for (int i = 7; i >= 0; --i) granule = granule << 8 | static_cast<unsigned char>(end[last + 6 + i]);
  seconds = static_cast<float>(static_cast<double>(granule) / rate);
  return WavResult::Ok;
}

class SilentAudio final : public AudioOutput {
 public:
  ClipInfo LoadClip(const std::string& path) override {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string notAFile;
    if (!CheckRegularFile(path, kMaxMediaFileBytes, notAFile)) {
      log::Error("Sound clip " + path + " cannot be read: " + notAFile);
      return {};
    }
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) {
      log::Error("Sound clip " + path + " cannot be opened");
      return {};
    }
    const auto fileSize = static_cast<std::uint64_t>(f.tellg());
    f.seekg(0);
    float seconds = 0;
    std::string why;
    WavResult read = ReadWavSeconds(f, fileSize, seconds, why);
    const char* kind = "WAV";
    if (read == WavResult::NotWav) {
      read = ReadOggSeconds(f, fileSize, seconds, why);
      kind = "Ogg Vorbis";
    }
    switch (read) {
      case WavResult::Ok:
        break;
      case WavResult::NotWav:
        log::Warning("Sound clip " + path + " is neither WAV nor Ogg Vorbis; without an audio device its length reads 0");
        break;
      case WavResult::Bad:
        log::Error("Sound clip " + path + " is not a usable " + kind + " file: " + why);
        return {};
    }
    ClipInfo info{++lastId_, seconds};
    clips_[path] = info;
    return info;
  }
  int Play(int, float, bool) override { return -1; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}

 private:
  std::map<std::string, ClipInfo> clips_;
  int lastId_ = 0;
};

// Returns a reference to the one owning pointer, so Instance and SetInstance work on the same
// object. The static is made on first call, which lets other static initialisers use it.
std::unique_ptr<AudioOutput>& Installed() {
  static std::unique_ptr<AudioOutput> output;
  return output;
}

}  // namespace

std::unique_ptr<AudioOutput> CreateSilentAudio() { return std::make_unique<SilentAudio>(); }

AudioOutput& AudioOutput::Instance() {
  auto& installed = Installed();
  if (!installed) installed = CreateSilentAudio();
  return *installed;
}

// Destroys the previous output, so references taken from Instance() before this call must no
// longer be used. Passing null makes the next Instance() create a silent output.
void AudioOutput::SetInstance(std::unique_ptr<AudioOutput> output) { Installed() = std::move(output); }

}  // namespace platform
