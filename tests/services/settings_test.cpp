// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/settings.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/app_services.h"
#include "platform/preference_store.h"
#include "support/recording_url_opener.h"

using namespace engine;

namespace {
// Checks the sound switch of the settings panel, from its stored choice to the volume sources
// really play at, and the tile that opens a link. The fixture wires a panel with two sources, an
// icon and its two sprites, but leaves the first engine step to each test, so that a test can fill
// the store before the panel starts. The preference store and the listener's volume are shared by
// the process and are put back after each test.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PreferenceStore::SetInstance(&store);
    GameObject* g = GameObject::Create("Settings");
    music = g->AddComponent<AudioSource>();
    effects = g->AddComponent<AudioSource>();
    settings = g->AddComponent<app::Settings>();
    settings->sounds = {music, effects};
    settings->buttonSound = effects;
    settings->buttonSound->clip = AudioClip::Create("click", 0.2f, 0);
    settings->soundImage = GameObject::Create("Icon")->AddComponent<Image>();
    settings->soundOnSprite = Sprite::Create(std::make_shared<Texture2D>(1, 1));
    settings->soundOffSprite = Sprite::Create(std::make_shared<Texture2D>(1, 1));
  }
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    AudioListener::SetVolume(1);
  }

  platform::PreferenceStore store{":memory:"};
  Engine engine;
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  app::Settings* settings = nullptr;
};
}  // namespace

TEST_F(SettingsTest, SoundStartsOnAndOnePressMutesEverySource) {
  // The panel takes its starting state from the store in this step; with no key stored, sound is
  // on.
  engine.Step(1.0f / 60);
  EXPECT_TRUE(settings->soundState);
  settings->ChangeSoundState();
  EXPECT_FALSE(settings->soundState);
  EXPECT_EQ(music->volume(), 0.0f);
  EXPECT_EQ(effects->volume(), 0.0f);
  EXPECT_EQ(settings->soundImage->sprite, settings->soundOffSprite);
  settings->ChangeSoundState();
  EXPECT_EQ(music->volume(), 1.0f);
  EXPECT_EQ(settings->soundImage->sprite, settings->soundOnSprite);
  // The effects source is also the button's sound. It was muted by the first press, so the second
  // one has to bring the volume back for the click to be heard.
  EXPECT_TRUE(effects->isPlaying());  // the switch's own sound
}

TEST_F(SettingsTest, TheSwitchIsStoredAndSilencesEveryScreenFromTheNextLaunch) {
  engine.Step(1.0f / 60);
  settings->ChangeSoundState();
  EXPECT_EQ(store.GetInt("SOUND"), 1);
  // A source the switch does not list, as on another screen, is silent too.
  auto* other = GameObject::Create("Elsewhere")->AddComponent<AudioSource>();
  other->PlayOneShot(AudioClip::Create("paint", 0.2f, 0));
  // The play log keeps the volume a sound was played with. This source is not in the panel's list,
  // so the 0 has to come from the listener.
  EXPECT_EQ(other->playLog().back().volume, 0.0f);

  // The next launch starts silent before any settings panel exists.
  AudioListener::SetVolume(1);
  // Static, so it needs no panel: it reads the stored 1 and mutes the listener, which the line
  // above had set back to full.
  app::Settings::ApplyStoredSound();
  other->PlayOneShot(AudioClip::Create("paint", 0.2f, 0));
  EXPECT_EQ(other->playLog().back().volume, 0.0f);
  // The panel still holds its off state from the first press, so this press turns sound on and
  // stores 0.
  settings->ChangeSoundState();
  EXPECT_EQ(store.GetInt("SOUND"), 0);
  other->PlayOneShot(AudioClip::Create("paint", 0.2f, 0));
  EXPECT_EQ(other->playLog().back().volume, 1.0f);
}

TEST_F(SettingsTest, StoredSoundOffStartsMuted) {
  // Has to come before the step, which is when the panel reads it.
  store.SetInt("SOUND", 1);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(settings->soundState);
  EXPECT_EQ(music->volume(), 0.0f);
}

TEST(NewGame, PressOpensItsLinkAndNoLinkDoesNothing) {
  cbtest::RecordingUrlOpener opener;
  platform::DesktopAppServices services;
  services.SetUrlLauncher(opener.Launcher());
  platform::AppServices::SetInstance(&services);
  Engine engine;
  GameObject* tile = GameObject::Create("Tile");
  auto* button = tile->AddComponent<Button>();
  auto* game = tile->AddComponent<app::NewGame>();
  game->button = button;
  // The link is read at each press, not kept from the start: the changes below take effect without
  // another step.
  game->url = "https://www.example.com/apps/music-box";
  engine.Step(1.0f / 60);
  button->Press();
  game->url.clear();
  button->Press();
  // Any other kind of link opens nothing.
  for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "xdg-open://x", "-h"}) {
    game->url = url;
    button->Press();
  }
  // One entry in all: the first press opened its link, and neither the empty one nor the four of
  // other kinds added anything.
  EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://www.example.com/apps/music-box"}));
  // The services object is local to this test, so the shared pointer to it has to be cleared
  // before it goes out of scope.
  platform::AppServices::SetInstance(nullptr);
}
