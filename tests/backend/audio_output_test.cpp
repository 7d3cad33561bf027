// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The silent audio output: a WAV clip's length from its header (wherever its data chunk
// sits), other files load with length 0 and a warning, and broken files are refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

// Lowest byte first, as WAV stores its numbers: 8000 is 0x1F40 and goes out as 40 1F 00 00.
void Le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Le16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so the tag must have at least four; "fmt "
// needs its trailing space.
void Tag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A PCM WAV: rate, channels, 16-bit, dataBytes of silence, an optional chunk before the data.
std::vector<std::uint8_t> Wav(std::uint32_t rate, std::uint16_t channels, std::uint32_t dataBytes,
                              bool listChunk = false, std::uint32_t claimedData = 0) {
  std::vector<std::uint8_t> w;
  Tag(w, "RIFF");
  // The overall size stays 0, so the lengths expected below cannot rest on it.
  Le32(w, 0);
  Tag(w, "WAVE");
  if (listChunk) {
    Tag(w, "LIST");
    Le32(w, 3);  // odd size: a pad byte follows
    w.insert(w.end(), {'a', 'b', 'c', 0});
  }
  Tag(w, "fmt ");
  Le32(w, 16);
  Le16(w, 1);
  Le16(w, channels);
  Le32(w, rate);
  // Bytes per second, at two bytes a sample: 22050 Hz stereo gives 88200.
  Le32(w, rate * channels * 2);
  Le16(w, static_cast<std::uint16_t>(channels * 2));
  Le16(w, 16);
  Tag(w, "data");
  // A non-zero claimedData makes the header promise a different size from the bytes that follow; 0
  // means the header tells the truth.
  Le32(w, claimedData ? claimedData : dataBytes);
  w.insert(w.end(), dataBytes, 0);
  return w;
}

// A page of an Ogg stream holding one packet, with the given granule position.
void OggPage(std::vector<std::uint8_t>& w, std::uint64_t granule, const std::vector<std::uint8_t>& packet) {
  Tag(w, "OggS");
  w.push_back(0);
  w.push_back(2);
  for (int i = 0; i < 8; ++i) w.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
  w.insert(w.end(), 12, 0);  // serial, sequence, checksum
  w.push_back(1);
  w.push_back(static_cast<std::uint8_t>(packet.size()));
  w.insert(w.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis file: its identification header, a page of sound, and the last page's granule.
std::vector<std::uint8_t> Ogg(std::uint32_t rate, std::uint64_t samples, bool vorbis = true) {
  std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
  if (!vorbis) id[1] = 'V';
  for (int i = 0; i < 4; ++i) id.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
  id.resize(30, 0);
  std::vector<std::uint8_t> w;
  OggPage(w, 0, id);
  OggPage(w, samples / 2, std::vector<std::uint8_t>(200, 0x55));
  OggPage(w, samples, std::vector<std::uint8_t>(100, 0x33));
  return w;
}

TEST(SilentAudio, ReadsClipLengthsAndRefusesBrokenFiles) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool loads;
    float seconds;
  };
  std::vector<std::uint8_t> noFormat = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                        'd', 'a', 't', 'a', 4, 0, 0, 0, 0,   0,   0,   0};
  const Case cases[] = {
      {"mono.wav", Wav(8000, 1, 8000), true, 0.5f},
      {"stereo-with-list.wav", Wav(22050, 2, 22050 * 4), true, 1.0f},
      {"listed.wav", Wav(1000, 1, 1000, true), true, 0.5f},
      {"truncated.wav", Wav(1000, 1, 500, false, 2000), true, 0.25f},  // counts what is there
      {"no-format.wav", noFormat, false, 0},
      {"half-second.ogg", Ogg(22050, 11025), true, 0.5f},
      {"two-seconds.ogg", Ogg(44100, 88200), true, 2.0f},
      {"not-vorbis.ogg", Ogg(22050, 11025, false), false, 0},
      {"sound.flac", {'f', 'L', 'a', 'C', 0, 2, 0, 0}, true, 0},
  };
  cbtest::TempDir dir;
  auto audio = platform::CreateSilentAudio();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    platform::log::Capture log;
    platform::ClipInfo info = audio->LoadClip(path);
    EXPECT_EQ(info.id != 0, c.loads);
    EXPECT_NEAR(info.length, c.seconds, 1e-4);
    if (std::string(c.name) == "sound.flac") {
      EXPECT_TRUE(log.Contains(platform::log::Level::Warning,
                               "Sound clip " + path +
                                   " is neither WAV nor Ogg Vorbis; without an audio device its length reads 0"));
    }
    if (std::string(c.name) == "no-format.wav") {
      EXPECT_TRUE(log.Contains(platform::log::Level::Error,
                               "Sound clip " + path + " is not a usable WAV file: its data comes before its format"));
    }
    if (std::string(c.name) == "not-vorbis.ogg") {
      EXPECT_TRUE(log.Contains(platform::log::Level::Error,
                               "Sound clip " + path +
                                   " is not a usable Ogg Vorbis file: its first page is not a Vorbis identification "
                                   "header"));
    }
  }
  EXPECT_EQ(audio->LoadClip(dir.File("missing.wav")).id, 0);
  EXPECT_EQ(audio->Play(audio->LoadClip(dir.File("mono.wav")).id, 1, false), -1);
}

}  // namespace
