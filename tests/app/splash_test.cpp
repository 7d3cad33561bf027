// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The splash scene's two ways out: the timer of Splash and the background load of
// splashmanager, each ending with "Main" in place of the splash.
#include "app/splash.h"

#include <gtest/gtest.h>

#include <string>

#include "app/splashmanager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "platform/log.h"

using namespace engine;

namespace {

class SplashScene : public ::testing::Test {
 protected:
  // Half-second frames must reach the components unclipped.
  SplashScene() { Time::maximumDeltaTime = 1.0f; }
  ~SplashScene() override { Time::maximumDeltaTime = savedMaximum; }

  void RegisterMain() {
    engine.RegisterScene("Main", [](Scene&) { GameObject::Create("MainRoot"); });
  }
  // A splash scene that carries only the loader.
  Ref<app::splashmanager> LoadSplashWithLoader() {
    engine.RegisterScene("Splash", [](Scene&) { GameObject::Create("Loader")->AddComponent<app::splashmanager>(); });
    engine.LoadSceneNow("Splash");
    return GameObject::FindObjectOfType<app::splashmanager>();
  }
  std::string ActiveScene() { return SceneManager::GetActiveScene().name; }

  float savedMaximum = Time::maximumDeltaTime;
  Engine engine;
};

}  // namespace

TEST_F(SplashScene, TimerSwitchesOnTheFirstFrameBeyondTheDelay) {
  RegisterMain();
  engine.RegisterScene(
      "Splash", [](Scene&) { GameObject::Create("Splash")->AddComponent<app::Splash>()->sceneNameToLoad = "Main"; });
  ASSERT_TRUE(engine.LoadSceneNow("Splash"));
  Ref<app::Splash> splash = GameObject::FindObjectOfType<app::Splash>();
  ASSERT_TRUE(splash);
  EXPECT_FLOAT_EQ(splash->delayBeforeLouding, 3.0f);

  engine.Run(6, 0.5f);  // exactly 3 s is not yet beyond the delay
  EXPECT_EQ(ActiveScene(), "Splash");
  EXPECT_FLOAT_EQ(splash->timeElapsed, 3.0f);

  engine.Step(0.5f);
  EXPECT_EQ(ActiveScene(), "Main");
  EXPECT_FALSE(splash);
  EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
}

TEST_F(SplashScene, LoaderAllowsActivationAtNinetyPercentAndMainReplacesTheSplash) {
  RegisterMain();
  Ref<app::splashmanager> loader = LoadSplashWithLoader();
  ASSERT_TRUE(loader);

  engine.Step(1.0f / 60);  // starts, then waits one frame
  EXPECT_FALSE(loader->ao);
  engine.Step(1.0f / 60);
  ASSERT_TRUE(loader->ao);
  EXPECT_EQ(loader->ao->sceneName, "Main");
  auto ao = loader->ao;
  // Held back from outside: only the loader's own allowance lets the scene in.
  ao->allowSceneActivation = false;

  for (int i = 0; i < 10 && !ao->isDone; ++i) engine.Step(1.0f / 60);
  EXPECT_TRUE(ao->isDone);
  EXPECT_EQ(ActiveScene(), "Main");
  EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
  EXPECT_FALSE(loader);
}

TEST_F(SplashScene, LoaderWithoutAMainSceneLeavesTheSplashRunning) {
  Ref<app::splashmanager> loader = LoadSplashWithLoader();
  platform::log::Capture log;
  engine.Run(5, 1.0f / 60);
  EXPECT_EQ(ActiveScene(), "Splash");
  ASSERT_TRUE(loader);
  EXPECT_FALSE(loader->ao);
  EXPECT_EQ(log.Count("Scene 'Main' cannot be loaded: no scene of that name is registered"), 1);
}
