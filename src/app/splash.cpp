// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace app {

void Splash::Update() {
  timeElapsed += engine::Time::deltaTime;
  // The timer shows nothing while it runs: the frame loop must keep counting.
  engine::Engine::Current().RequestFrame();
  // Strictly greater: with the default the switch comes on the first frame past 3 s.
  if (timeElapsed > delayBeforeLouding) engine::SceneManager::LoadScene(sceneNameToLoad);
}

}  // namespace app
