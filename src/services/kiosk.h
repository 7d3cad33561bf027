// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kiosk: full screen and the ways out of the app shut, for a parent who hands the machine over
// to a child. While it is on, the window covers the screen and cannot be closed, quitting and
// leaving full screen by keys are refused, and nothing leaves the app or changes its settings:
// no links, no sharing, no printing, no privacy, sound or language changes. Each refusal is
// logged ("Kiosk mode: refused ..."). A grown-up leaves it by holding Ctrl+Alt+K for
// kHoldSeconds, then answering the parent gate's question.
// The component (made once, surviving scene loads) also makes F11 switch full screen on and
// off in every screen.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace app {

class Kiosk : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 3.0f;

  static inline engine::Ref<Kiosk> instance;

  static bool active() { return active_; }
  // Full screen, the window's close refused, every way out shut.
  static void Enter();
  // Ways out open again; the window stays as it is (F11 leaves full screen).
  static void Leave();
  // True (and the refusal logged) while kiosk mode is on: what names what was refused.
  static bool Refuses(std::string_view what);

  // Makes the component of this run, once.
  static void Make();

  void Awake() override;
  void Update() override;

  // Seconds the grown-up's keys have been held so far.
  float held() const { return held_; }

 private:
  static inline bool active_ = false;
  float held_ = 0;
  bool asked_ = false;  // the gate was asked for this hold
};

}  // namespace app
