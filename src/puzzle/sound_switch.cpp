// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/sound_switch.h"

#include "engine/audio/audio_listener.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

void SoundSwitch::Start() {
  on_ = app::StoredKeys::Sound.Read() != 1;
  Apply();
}

void SoundSwitch::Toggle() {
  on_ = !on_;
  auto& store = platform::PreferenceStore::Instance();
  app::StoredKeys::Sound.Write(store, on_ ? 0 : 1);
  store.Save();
  Apply();
  if (on_ && clickSound) clickSound->Play();
}

void SoundSwitch::Apply() {
  // The one volume every screen's sounds play under, as the home screen's switch sets it.
  engine::AudioListener::SetVolume(on_ ? 1.0f : 0.0f);
  if (icon) icon->sprite = on_ ? onSprite : offSprite;
}

}  // namespace app
