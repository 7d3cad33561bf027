// Settings: the sound switch of the home screen. It flips the volume of the app's audio
// sources between 0 and 1 and shows the matching icon. The choice is stored ("SOUND" = 1 is
// off) and holds for every screen's sounds, from launch on (ApplyStoredSound).
// NewGame: a tile that advertises another app and opens its link when pressed.
#pragma once

#include <string>
#include <vector>

#include "app/parent_gate.h"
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

  void Start() override;
  void ChangeSoundState();
  // Sets the app's sound on or off as stored, for every screen (called at launch).
  static void ApplyStoredSound();
  void SetSoundsState(float volume);
  void LoadMain();
};

class NewGame : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> GameName;
  std::string url;
  engine::Ref<engine::Button> button;
  AskFirst askFirst;  // asked before the link leaves the app

  void Start() override;
  void _onclick();
};

}  // namespace app
