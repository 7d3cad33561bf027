// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring settings on the home screen: behind the parent gate, two switches in plain
// words that show and change what the store keeps, and survive a restart.
#include <gtest/gtest.h>

#include "services/parent_settings.h"
#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"
#include "session.h"

namespace {

class ColouringSettingsSession : public e2e::Session {
 protected:
  static engine::Toggle* Switch(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy() ? object->GetComponent<engine::Toggle>() : nullptr;
  }
};

}  // namespace

TEST_F(ColouringSettingsSession, AGrownUpTurnsTheSwitchesAndTheyAreKept) {
  Open("Main", 1280, 800);
  // A child's tap opens the gate, not the settings.
  Play("frames 5\nclick ColouringSettingsButton\nframes 5\n");
  EXPECT_EQ(Switch("CloseGapsSwitch"), nullptr);
  Play("answer-gate\nframes 5\n");
  engine::Toggle* closeGaps = Switch("CloseGapsSwitch");
  engine::Toggle* stayInside = Switch("StayInsideSwitch");
  ASSERT_TRUE(closeGaps && stayInside);
  EXPECT_TRUE(closeGaps->isOn());  // the defaults: gaps closed, the brush free
  EXPECT_FALSE(stayInside->isOn());
  Play("click CloseGapsSwitch\nframes 2\nclick StayInsideSwitch\nframes 2\nclick ColouringDone\nframes 2\n");
  EXPECT_FALSE(app::ParentSettings::CloseGaps());
  EXPECT_TRUE(app::ParentSettings::StayInside());
  EXPECT_EQ(Switch("CloseGapsSwitch"), nullptr);
  player->Shutdown();
  TearDown();

  Open("Main", 1280, 800);
  Play("frames 5\nclick ColouringSettingsButton\nframes 5\nanswer-gate\nframes 5\n");
  ASSERT_TRUE(Switch("CloseGapsSwitch") && Switch("StayInsideSwitch"));
  EXPECT_FALSE(Switch("CloseGapsSwitch")->isOn());
  EXPECT_TRUE(Switch("StayInsideSwitch")->isOn());
}
