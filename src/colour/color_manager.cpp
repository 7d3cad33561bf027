// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_manager.h"

#include "engine/core/game_object.h"
#include "platform/ads.h"

namespace app {

void ColorManager::Awake() {
  // The screens that carry the palettes show no banner, so it goes before anything else.
  platform::Ads::Instance().HideBanner();
  if (instance && instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

}  // namespace app
