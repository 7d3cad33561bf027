// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SessionGenerator: the next thing a restless user does, chosen from a seed and from what the
// screen shows at that moment: a tap or a drag on one of the controls on screen, a tap, drag
// or pinch anywhere, the back key, a keyboard shortcut, the mouse wheel, a pause, a stroke or
// a fill on the open page, or a jump to another screen. Every action is a line of a session
// script (docs/scripts.md) or, for what scripts cannot say, an input event described the same
// way, so a run can be followed in its log. When the parent gate asks, a grown-up answers it
// more often than not. The colouring focus leans on the colouring screen and its keeping,
// saving and sharing, for the crash tests.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace soak {

enum class Focus { Everything, Colouring };

struct Action {
  enum class Kind {
    Script,    // text is a script line
    Events,    // events to inject, then one frame each
    Scene,     // text names a scene to load
    Named,     // text is a list of control names to press one after the other
    Print,     // prints the open page
  };
  Kind kind = Kind::Script;
  std::string what;  // the family ("tap control", "page drag", ...), for counts
  std::string text;
  std::vector<platform::InputEvent> events;
  int frames = 30;  // Named: frames after each press
};

class SessionGenerator {
 public:
  SessionGenerator(std::uint64_t seed, Focus focus, int width, int height);

  // The scenes it may jump to (those registered).
  void SetScenes(std::vector<std::string> scenes) { scenes_ = std::move(scenes); }

  // The next action for what is on screen now.
  Action Next();

 private:
  Action Control(bool drag);
  Action Anywhere(int kind);
  Action OnPage();
  Action Shortcut();
  float X();
  float Y();
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  std::mt19937_64 rng_;
  Focus focus_;
  int width_, height_;
  std::vector<std::string> scenes_;
  std::map<std::string, int> actionsOn_;  // by scene, so that jumps favour the screens seen least
};

}  // namespace soak
