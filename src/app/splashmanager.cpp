// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splashmanager.h"

namespace app {

void splashmanager::Start() { StartCoroutine(LoadMain()); }

engine::Routine splashmanager::LoadMain() {
  co_await engine::NextFrame{};
  ao = engine::SceneManager::LoadSceneAsync("Main");
  // An unknown scene has already been reported by the scene manager; there is nothing to wait for.
  if (!ao) co_return;
  while (!ao->isDone) {
    // A load holds at 0.9 until it may activate; activation is allowed there every time.
    if (ao->progress == 0.9f) ao->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}

}  // namespace app
