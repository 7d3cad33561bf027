// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The palettes' holder: one copy for the whole run, and no banner on the screens that carry it.
#include "colour/color_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "support/recording_ads.h"

using namespace engine;
using app::ColorManager;

TEST(ColorManagerTest, FirstCopySurvivesLoadsAndEveryCopyHidesTheBanner) {
  Engine engine;
  cbtest::RecordingAds::Installed ads;
  // Each visit of the screen brings its own copy, as the authored scene does.
  engine.RegisterScene(
      "Play", [](Scene&) { GameObject::Create("Palettes")->AddComponent<ColorManager>()->listBucket.resize(1); });
  ASSERT_TRUE(engine.LoadSceneNow("Play"));
  Ref<ColorManager> first = ColorManager::instance;
  ASSERT_TRUE(first);
  EXPECT_EQ(first->gameObject().scene(), &engine.survivors());
  EXPECT_EQ(ads.requests, std::vector<std::string>{"hide banner"});

  SceneManager::LoadScene("Play");
  engine.Step(1.0f / 60);
  engine.Step(1.0f / 60);
  EXPECT_EQ(ads.requests, (std::vector<std::string>{"hide banner", "hide banner"}));
  EXPECT_EQ(ColorManager::instance, first);
  EXPECT_EQ(GameObject::FindObjectsOfType<ColorManager>().size(), 1u);
}
