// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/settings.h"

#include <charconv>
#include <system_error>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "platform/app_services.h"
#include "platform/music.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

// Applies the stored sound and music switches, flips them from the home screen, and sends a tap on
// a tile to a screen, a colouring page or a link. The static ApplyStored methods need no scene
// object; Start brings the screen's own icons and sources into line. Both switches store 1 for
// off, the reverse of the bools used here. Tiles that stay in the app go through OpenInApp, links
// through AskOrRun.
void Settings::Start() {
  // soundState begins true, so a stored 1 needs one flip: it turns false, the value to store is 1
  // again, and nothing is written.
  if (app::StoredKeys::Sound.Read() == 1) ChangeSoundState();
  if (musicImage) musicImage->sprite = platform::Music::Instance().on() ? musicOnSprite : musicOffSprite;
}

void Settings::ApplyStoredMusic(const std::string& assetsFolder) {
  platform::Music::Instance().SetLoops(
      {assetsFolder + "/music/meadow.ogg", assetsFolder + "/music/clouds.ogg", assetsFolder + "/music/stars.ogg"});
  platform::Music::Instance().SetOn(app::StoredKeys::Music.Read() != 1);
}

void Settings::ChangeMusicState() {
  const bool on = !platform::Music::Instance().on();
  auto& store = platform::PreferenceStore::Instance();
  app::StoredKeys::Music.Write(store, on ? 0 : 1);
  store.Save();
  platform::Music::Instance().SetOn(on);
  if (musicImage) musicImage->sprite = on ? musicOnSprite : musicOffSprite;
  engine::Debug::Log(std::string("Music ") + (on ? "on" : "off"));
}

void Settings::ApplyStoredSound() {
  engine::AudioListener::SetVolume(app::StoredKeys::Sound.Read() == 1 ? 0.0f : 1.0f);
}

void Settings::ChangeSoundState() {
  const bool wasOn = soundState;
  soundState = !soundState;
  // The switch holds for every screen and the next launch.
  auto& store = platform::PreferenceStore::Instance();
  if (app::StoredKeys::Sound.Read(store) != (soundState ? 0 : 1)) {
    app::StoredKeys::Sound.Write(store, soundState ? 0 : 1);
    store.Save();
  }
  engine::AudioListener::SetVolume(soundState ? 1.0f : 0.0f);
  if (wasOn) {
    if (soundImage) soundImage->sprite = soundOffSprite;
    SetSoundsState(0.0f);
  } else {
    if (soundImage) soundImage->sprite = soundOnSprite;
    SetSoundsState(1.0f);
    // Played last, once the volumes are back at 1, so the click can be heard; switching off plays
    // none.
    if (buttonSound) buttonSound->Play();
  }
}

void Settings::SetSoundsState(float volume) {
  for (auto& source : sounds)
    if (source) source->SetVolume(volume);
}

void Settings::LoadMain() { engine::SceneManager::LoadScene("Main"); }

bool OpenInApp(const std::string& opens) {
  if (opens.rfind("page ", 0) == 0) {
    int page = -1;
    const char* first = opens.data() + 5;
    const char* last = opens.data() + opens.size();
    // The whole rest must be one number: "page 12" gives 12, while "page 12x", "page -1" and a
    // number too large for an int end in the warning below.
    if (auto [end, ec] = std::from_chars(first, last, page); ec == std::errc{} && end == last && page >= 0) {
      auto& store = platform::PreferenceStore::Instance();
      // The colouring screen finds its page through these two keys, so they are set before it
      // loads.
      app::StoredKeys::ImageId.Write(store, page);
      app::StoredKeys::AlbumId.Write(store, 0);
      engine::SceneManager::LoadScene("Play");
      return true;
    }
  } else if (engine::SceneManager::IsRegistered(opens)) {
    engine::SceneManager::LoadScene(opens);
    return true;
  }
  engine::Debug::LogWarning("A tile opens '" + opens + "', which is no screen or page of the app");
  return false;
}

void NewGame::Start() {
  if (!button) return;
  // The listener can outlast the tile, so it holds a Ref it can check.
  engine::Ref<NewGame> self = this;
  button->onClick.AddListener([self] {
    if (!self) return;
    if (!self->opens.empty()) {
      OpenInApp(self->opens);
      return;
    }
    // The answer may come well after the tap, so the tile is checked again before its link opens.
    AskOrRun(self->askFirst, "More apps: " + self->url, [self] {
      if (self) self->_onclick();
    });
  });
}

void NewGame::_onclick() {
  if (!url.empty()) platform::AppServices::Instance().OpenURL(url);
}

}  // namespace app
