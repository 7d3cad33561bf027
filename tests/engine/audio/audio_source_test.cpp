// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "platform/audio.h"
#include "platform/log.h"

using namespace engine;

namespace {

// Records what the engine asks of the sound output; every clip lasts `length` seconds.
struct FakeOutput : platform::AudioOutput {
  // One call to Play as the output received it, plus the channel it was given.
  struct PlayCall {
    int clip;
    float volume;
    bool loop;
    int channel;
  };
  std::vector<std::string> loads;
  std::vector<PlayCall> plays;
  std::vector<int> stops;
  std::vector<std::pair<int, float>> volumes;
  float length = 1.5f;

  platform::ClipInfo LoadClip(const std::string& path) override {
    loads.push_back(path);
    // The path is already in the list, so ids start at 41 and follow the order of loading.
    return {static_cast<int>(loads.size()) + 40, length};
  }
  int Play(int clip, float volume, bool loop) override {
    // Channels count up from 1 and are not reused after a Stop, so a test can tell from the order
    // of plays which channel a later call must name.
    const int channel = static_cast<int>(plays.size()) + 1;
    plays.push_back({clip, volume, loop, channel});
    return channel;
  }
  void Stop(int channel) override { stops.push_back(channel); }
  void SetVolume(int channel, float volume) override { volumes.emplace_back(channel, volume); }
};

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeOutput>();
    // Ownership moves to the output's global instance on the next line; this plain pointer is kept
    // to inspect the recorded calls.
    out = fake.get();
    platform::AudioOutput::SetInstance(std::move(fake));
  }
  // Runs before the fixture's members are destroyed, so sources still alive in the engine go after
  // the fake has been taken out.
  void TearDown() override { platform::AudioOutput::SetInstance(nullptr); }

  AudioSource* MakeSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }

  Engine engine;
  FakeOutput* out = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, ClipsLoadThroughTheOutput) {
  auto clip = AudioClip::Load("assets/sounds/paint_bucket.wav");
  // The name is the file name without folder and extension.
  EXPECT_EQ(clip->name, "paint_bucket");
  EXPECT_EQ(clip->path, "assets/sounds/paint_bucket.wav");
  EXPECT_EQ(clip->platformId, 41);
  EXPECT_EQ(clip->length, 1.5f);
  EXPECT_EQ(out->loads, std::vector<std::string>{"assets/sounds/paint_bucket.wav"});
}

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthInUnscaledTime) {
  AudioSource* src = MakeSource();
  // The arguments are name, length in seconds and platform id; the id is what the output is asked
  // to play.
  auto clip = AudioClip::Create("click", 1.0f, 9);
  src->Play();  // no clip: nothing
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(out->plays.empty());

  src->clip = clip;
  src->Play();
  ASSERT_EQ(out->plays.size(), 1u);
  EXPECT_EQ(out->plays[0].clip, 9);
  EXPECT_EQ(out->plays[0].volume, 1.0f);
  EXPECT_FALSE(out->plays[0].loop);
  EXPECT_EQ(src->lastPlayedClip(), clip.get());
  Time::timeScale = 0;  // paused game time does not hold the sound
  // Three steps make 0.75 s of the one-second clip. The fourth reaches its length and ends it,
  // although game time stands still.
  for (int i = 0; i < 3; ++i) engine.Step(0.25f);
  EXPECT_TRUE(src->isPlaying());
  engine.Step(0.25f);
  EXPECT_FALSE(src->isPlaying());
  src->Stop();
  EXPECT_TRUE(out->stops.empty());  // a finished sound's channel may serve someone else by now

  src->loop = true;
  src->Play();
  EXPECT_TRUE(out->plays.back().loop);
  // Five seconds, five times the clip's length: a looping source does not run out.
  for (int i = 0; i < 20; ++i) engine.Step(0.25f);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  // The loop was the second play to reach the output, so it has channel 2. The first Play, without
  // a clip, used no channel and is missing from playCount as well.
  EXPECT_EQ(out->stops, std::vector<int>{2});
  EXPECT_EQ(src->playCount(), 2);
}

TEST_F(AudioSourceTest, OneShotsLayerPlayReplacesAndStopEndsAll) {
  AudioSource* src = MakeSource();
  // Both clips last ten seconds and no frame is stepped here, so sounds end only by being replaced
  // or stopped.
  src->clip = AudioClip::Create("theme", 10, 1);
  auto pop = AudioClip::Create("pop", 10, 2);
  src->Play();                  // channel 1
  src->PlayOneShot(pop, 0.5f);  // channel 2, layered
  src->Play();                  // channel 3 replaces channel 1 only
  EXPECT_EQ(out->stops, std::vector<int>{1});
  EXPECT_EQ(out->plays[1].volume, 0.5f);
  ASSERT_EQ(src->playLog().size(), 3u);
  EXPECT_TRUE(src->playLog()[1].oneShot);
  EXPECT_EQ(src->playLog()[1].clip, pop);
  EXPECT_EQ(src->lastPlayedClip()->name, "theme");

  src->SetVolume(0.8f);  // what plays follows, one-shots keep their scale
  // A one-shot's volume is its own scale times the source's: 0.5 * 0.8 = 0.4. Channel 1 was
  // stopped by the replacement and gets no call.
  EXPECT_EQ(out->volumes, (std::vector<std::pair<int, float>>{{2, 0.4f}, {3, 0.8f}}));
  src->SetMute(true);
  EXPECT_TRUE(src->isPlaying());
  // Muting sends volume 0 and leaves the channels running, which is why the source still counts as
  // playing.
  EXPECT_EQ(out->volumes.back(), (std::pair<int, float>{3, 0.0f}));
  // Channel 4. A sound started while muted is layered as usual, but begins at volume 0.
  src->PlayOneShot(pop);
  EXPECT_EQ(out->plays.back().volume, 0.0f);
  src->SetMute(false);
  src->SetVolume(3);  // clamped
  EXPECT_EQ(src->volume(), 1.0f);

  src->Stop();
  // Stop adds the main sound's channel 3 and both one-shots, 2 and 4, to the earlier stop of
  // channel 1.
  EXPECT_EQ(out->stops, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(src->isPlaying());

  // More plays than the log holds: its size stays at the limit, while playCount goes on counting
  // and includes the four plays before.
  for (std::size_t i = 0; i < AudioSource::kPlayLogSize + 5; ++i) src->PlayOneShot(pop);
  EXPECT_EQ(src->playLog().size(), AudioSource::kPlayLogSize);
  EXPECT_EQ(src->playCount(), static_cast<int>(4 + AudioSource::kPlayLogSize + 5));
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabledSources) {
  GameObject* g = GameObject::Create("music");
  // Inactive until clip and playOnAwake are set, because the source decides whether to play when
  // it is enabled.
  g->SetActive(false);
  auto* src = g->AddComponent<AudioSource>();
  src->clip = AudioClip::Create("loop", 2, 5);
  src->playOnAwake = true;
  g->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
  ASSERT_EQ(out->plays.size(), 1u);

  g->SetActive(false);  // deactivating stops the sound
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(out->stops, std::vector<int>{1});

  platform::log::Capture log;
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  // The play is refused before it reaches the output, so no channel is taken.
  EXPECT_EQ(out->plays.size(), 1u);
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning, "Can not play a disabled audio source"));
}
