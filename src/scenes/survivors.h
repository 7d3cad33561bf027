// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every first scene makes: the objects that outlive scene loads (the catalogue, the
// palettes, the ads manager), each once, and small helpers the scenes share for binding
// controls to the button handlers.
#pragma once

#include <functional>

#include "app/btn_events.h"
#include "album/sprite_manager.h"
#include "album/content.h"

namespace scenes {

// Makes the catalogue, the ads manager, the parent gate and the feedback card when no earlier
// scene made them,
// and the palette holder (which every scene with pens carries; later copies remove
// themselves).
void MakeSurvivors();

// The catalogue, also while the first scene is being built (before it publishes itself).
app::SpriteManager* Catalogue();

// The settings read at start.
const app::AppSettings& AppSettings();

// A control action that calls a handler of this scene's BtnEvents, if it still has one.
template <class Fn>
std::function<void()> OnEvents(Fn fn) {
  return [fn] {
    if (app::BtnEvents* events = app::BtnEvents::instance.get()) fn(*events);
  };
}

}  // namespace scenes
