// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Splash: the splash scene's timer. Once more than delayBeforeLouding seconds of scaled
// frame time have passed, it asks for sceneNameToLoad, and asks again every frame until the
// splash scene has been replaced.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace app {

class Splash : public engine::Component {
 public:
  float delayBeforeLouding = 3.0f;  // seconds the splash stays
  std::string sceneNameToLoad;      // the scene that replaces the splash
  float timeElapsed = 0.0f;         // seconds since the splash started

  void Update() override;
};

}  // namespace app
