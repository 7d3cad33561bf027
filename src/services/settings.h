// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Settings: the sound switch of the home screen. It flips the volume of the app's audio
// sources between 0 and 1 and shows the matching icon. The choice is stored ("SOUND" = 1 is
// off) and holds for every screen's sounds, from launch on (ApplyStoredSound). The music
// switch beside it starts and stops the background music, stored the same way ("MUSIC" = 1
// is off; on until switched off).
// NewGame: a tile of the home screen that opens a part of the app (a game, a page) or, in a
// catalogue that carries links, another app's address, after the parent gate.
// OpenInApp: opens a part of the app named as a promotional tile names it.
#pragma once

#include <string>
#include <vector>

#include "services/parent_gate.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

class Settings : public engine::Component {
 public:
  engine::Ref<engine::Image> soundImage;
  engine::SpritePtr soundOnSprite;
  engine::SpritePtr soundOffSprite;
  std::vector<engine::Ref<engine::AudioSource>> sounds;
  engine::Ref<engine::AudioSource> buttonSound;
  bool soundState = true;
  engine::Ref<engine::Image> musicImage;
  engine::SpritePtr musicOnSprite;
  engine::SpritePtr musicOffSprite;

  void Start() override;
  void ChangeSoundState();
  // Sets the app's sound on or off as stored, for every screen (called at launch).
  static void ApplyStoredSound();
  void SetSoundsState(float volume);
  // Flips the music switch, stores it and shows its icon.
  void ChangeMusicState();
  // Sets the music on or off as stored, with the app's loops from the assets folder (called at launch).
  static void ApplyStoredMusic(const std::string& assetsFolder);
  void LoadMain();
};

class NewGame : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> GameName;
  std::string url;
  std::string opens;  // a part of the app, opened at once: it does not leave the app
  engine::Ref<engine::Button> button;
  AskFirst askFirst;  // asked before the link leaves the app

  void Start() override;
  void _onclick();
};

// "Puzzle", "Studio" or another screen's name, or "page N" (tile N of the first album on the
// colouring screen). False, with a warning, for a name the app does not know.
bool OpenInApp(const std::string& opens);

}  // namespace app
