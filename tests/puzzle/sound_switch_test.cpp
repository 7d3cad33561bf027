// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_listener.h"
#include "puzzle/sound_switch.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "platform/preference_store.h"

using namespace engine;

namespace {

// The puzzle's sound key keeps the app's stored choice as the home screen does: "SOUND" = 1
// is off, anything else on.
class SoundSwitchTest : public ::testing::Test {
 protected:
  // Declared before the engine, so the store is destroyed after it.
  platform::PreferenceStore store{":memory:"};
  Engine engine;
  AudioSource* sound = nullptr;
  app::SoundSwitch* toggle = nullptr;
  SpritePtr on = Sprite::Create(std::make_shared<Texture2D>(2, 2)), off = Sprite::Create(std::make_shared<Texture2D>(2, 2));

  SoundSwitchTest() { platform::PreferenceStore::SetInstance(&store); }
  ~SoundSwitchTest() override {
    platform::PreferenceStore::SetInstance(nullptr);
    // The listener's volume is shared by the whole process, so a test that ends muted would leave
    // later tests silent.
    engine::AudioListener::SetVolume(1.0f);
  }

  // Call this after the store is prepared: the step at the end is where the new switch gets to act
  // on the stored value, and the icon and both sprites have to be set by then.
  void Make() {
    GameObject* g = GameObject::Create("Sounds");
    sound = g->AddComponent<AudioSource>();
    toggle = g->AddComponent<app::SoundSwitch>();
    toggle->icon = g->AddComponent<Image>();
    toggle->onSprite = on;
    toggle->offSprite = off;
    engine.Step(1.0f / 60);
  }
};

}  // namespace

TEST_F(SoundSwitchTest, StartsFromTheStoredChoiceAndStoresEachChange) {
  struct Case {
    bool stored;
    int value;
    bool startsOn;
  };
  // The first row has no key at all, and the last shows that only exactly 1 means off. Toggle
  // writes the new state, not a flipped number: a stored 2 starts on, so one press stores 1.
  for (Case c : {Case{false, 0, true}, Case{true, 0, true}, Case{true, 1, false}, Case{true, 2, true}}) {
    SCOPED_TRACE(c.value);
    store.DeleteAll();
    if (c.stored) store.SetInt("SOUND", c.value);
    Make();
    EXPECT_EQ(toggle->soundOn(), c.startsOn);
    EXPECT_EQ(engine::AudioListener::volume(), c.startsOn ? 1.0f : 0.0f);
    EXPECT_EQ(toggle->icon->sprite, c.startsOn ? on : off);
    toggle->Toggle();
    EXPECT_EQ(store.GetInt("SOUND"), c.startsOn ? 1 : 0);
    EXPECT_EQ(engine::AudioListener::volume(), c.startsOn ? 0.0f : 1.0f);
    EXPECT_EQ(toggle->icon->sprite, c.startsOn ? off : on);
    // Removes this round's switch, so that the next Make builds a fresh one that has to read the
    // store again.
    DestroyImmediate(&toggle->gameObject());
  }
}
