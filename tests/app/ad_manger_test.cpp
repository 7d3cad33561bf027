// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ad_manger.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "platform/log.h"
#include "support/recording_ads.h"

using namespace engine;

TEST(AdManger, StartsTheFacadeWithABottomBannerAndSurvivesUnderItsOwnName) {
  // In place before the first step, because the start-up requests compared below have been made by
  // then.
  cbtest::RecordingAds::Installed ads;
  Engine engine;
  engine.RegisterScene("Next", [](Scene&) {});
  GameObject::Create("Ads object")->AddComponent<app::AdManger>();
  engine.Step(1.0f / 60);
  EXPECT_EQ(ads.requests, (std::vector<std::string>{"initialise", "banner bottom smart"}));
  // The change of scene happens in the next step. Finding "AdManger" after it proves both the
  // survival and the new name, as the object was created as "Ads object".
  SceneManager::LoadScene("Next");
  engine.Step(1.0f / 60);
  ASSERT_NE(GameObject::Find("AdManger"), nullptr);

  platform::log::Capture log;
  app::AdManger::instance->showRewardedVideo();
  // Plays the ad network's part through the callback that showRewardedVideo handed over, so it has
  // to follow that call.
  ads.ads->lastRewarded(true, "TestNetwork");
  EXPECT_TRUE(log.Contains(platform::log::Level::Info, "Closed rewarded from: TestNetwork -> Completed True"));
  app::AdManger::instance->CompleteMethod(false, "Other");
  EXPECT_TRUE(log.Contains("Closed rewarded from: Other -> Completed False"));
  app::AdManger::instance = nullptr;
}
