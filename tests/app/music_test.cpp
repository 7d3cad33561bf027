// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background music: one quiet loop at a time while its switch is on and the app is in
// front; the switch is stored, so music switched off stays off after a restart.
#include "platform/music.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "album/content.h"
#include "services/settings.h"
#include "services/stored_keys.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/audio.h"
#include "platform/preference_store.h"
#include "support/temp_dir.h"

namespace {

// Records what is asked of the sound output.
struct RecordingOutput : platform::AudioOutput {
  struct Playing {
    std::string path;
    float volume;
    bool loop;
    int channel;
  };
  std::vector<std::string> paths;  // by clip id - 1
  std::vector<Playing> plays;
  std::vector<int> stops;

  platform::ClipInfo LoadClip(const std::string& path) override {
    paths.push_back(path);
    return {static_cast<int>(paths.size()), 8.0f};
  }
  int Play(int clip, float volume, bool loop) override {
    plays.push_back({paths[static_cast<std::size_t>(clip - 1)], volume, loop, 10 + static_cast<int>(plays.size())});
    return plays.back().channel;
  }
  void Stop(int channel) override { stops.push_back(channel); }
  void SetVolume(int, float) override {}
};

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override {
    Reset();
    platform::PreferenceStore::SetInstance(nullptr);
    platform::AudioOutput::SetInstance(nullptr);
  }
  // The music as a new run of the app finds it: nothing playing, no loops, a new output,
  // and the store read again from its file.
  static void Reset() {
    platform::Music::Instance().SetOn(false);
    platform::Music::Instance().SetInBackground(false);
    platform::Music::Instance().SetLoops({});
  }
  void Launch() {
    Reset();
    platform::PreferenceStore::SetInstance(nullptr);
    store = std::make_unique<platform::PreferenceStore>(dir.File("prefs.sqlite"));
    platform::PreferenceStore::SetInstance(store.get());
    auto output = std::make_unique<RecordingOutput>();
    out = output.get();
    platform::AudioOutput::SetInstance(std::move(output));
    app::Settings::ApplyStoredMusic(app::Content::assetsFolder);
  }
  app::Settings* SettingsPanel() {
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<app::Settings>();
    settings->musicImage = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    settings->musicOnSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1));
    settings->musicOffSprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1));
    return settings;
  }

  cbtest::TempDir dir;
  std::unique_ptr<platform::PreferenceStore> store;
  engine::Engine engine;
  RecordingOutput* out = nullptr;
};

}  // namespace

TEST_F(MusicTest, PlaysOneQuietLoopFromLaunchUntilSwitchedOffAndStaysOffAfterARestart) {
  ASSERT_EQ(out->plays.size(), 1u);
  EXPECT_NE(out->plays[0].path.find("music/"), std::string::npos);
  EXPECT_TRUE(out->plays[0].loop);
  EXPECT_LT(out->plays[0].volume, 0.5f) << "quiet under the effects, which play at 1";
  EXPECT_TRUE(platform::Music::Instance().playing());

  app::Settings* settings = SettingsPanel();
  engine.Step(1.0f / 60);
  EXPECT_EQ(settings->musicImage->sprite, settings->musicOnSprite);
  settings->ChangeMusicState();
  EXPECT_EQ(out->stops, std::vector<int>{out->plays[0].channel});
  EXPECT_FALSE(platform::Music::Instance().playing());
  EXPECT_EQ(settings->musicImage->sprite, settings->musicOffSprite);
  EXPECT_EQ(app::StoredKeys::Music.Read(*store), 1);

  // The next run starts without music, and coming back from the background changes nothing.
  Launch();
  EXPECT_TRUE(out->plays.empty());
  platform::Music::Instance().SetInBackground(true);
  platform::Music::Instance().SetInBackground(false);
  EXPECT_TRUE(out->plays.empty());
  EXPECT_FALSE(platform::Music::Instance().playing());

  // Switched on again, it plays, and that too holds for the next run.
  SettingsPanel()->ChangeMusicState();
  EXPECT_EQ(out->plays.size(), 1u);
  Launch();
  EXPECT_EQ(out->plays.size(), 1u);
}

TEST_F(MusicTest, TheBackgroundStopsTheLoopAndTheFrontStartsTheNext) {
  ASSERT_EQ(out->plays.size(), 1u);
  const std::string first = out->plays[0].path;
  platform::Music::Instance().SetInBackground(true);
  EXPECT_EQ(out->stops, std::vector<int>{out->plays[0].channel});
  EXPECT_FALSE(platform::Music::Instance().playing());
  platform::Music::Instance().SetInBackground(true);  // told twice: stopped once
  EXPECT_EQ(out->stops.size(), 1u);

  platform::Music::Instance().SetInBackground(false);
  ASSERT_EQ(out->plays.size(), 2u);
  EXPECT_NE(out->plays[1].path, first);
  EXPECT_TRUE(platform::Music::Instance().playing());

  // Switched off in the background, it stays off in front.
  platform::Music::Instance().SetInBackground(true);
  SettingsPanel()->ChangeMusicState();
  platform::Music::Instance().SetInBackground(false);
  EXPECT_EQ(out->plays.size(), 2u);
}
