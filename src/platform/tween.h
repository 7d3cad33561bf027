// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tweens: values of one to three components eased from a start to a target over a duration;
// each advance hands the current value to a setter, and an optional action runs once at the
// end. The curves are tweeny's; the runner keeps its own clock in float seconds (tweeny's own
// tweens count whole milliseconds in 16 bits). A tween whose owner token reads false (its
// object was destroyed) is dropped without a last call and without its completion.
// The default easing is ease-out quad: a UI slide that slows into place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum class Ease { Default, Linear, OutQuad, InOutQuad, OutBounce, InBack, InOutBounce };

// The eased fraction at progress t (clamped to [0, 1]): exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

using TweenId = std::uint64_t;  // 0 is no tween
using TweenValue = std::array<float, 3>;

struct TweenDesc {
  TweenValue from{}, to{};
  int components = 1;  // how many of the three are tweened; the rest pass through from `from`
  float seconds = 0;   // 0 or less: the target is reached on the first advance
  Ease ease = Ease::Default;
  std::function<void(const TweenValue&)> set;
  std::function<void()> onComplete;
  // A liveness flag (an engine object's): null for none, else the tween lives while it is true.
  std::shared_ptr<const bool> owner;
};

class TweenRunner {
 public:
  // Starts a tween; it first moves on the next Advance. Safe to call from a setter or a
  // completion action (the new tween then waits for the following Advance).
  TweenId Start(TweenDesc desc);
  // Moves every tween on by dt seconds; finished ones get their exact target, then their
  // completion. An exception from a setter or completion is logged and drops that tween only.
  void Advance(float dt);
  // Stops without a last setter call or completion; false when no such tween runs.
  bool Cancel(TweenId id);
  // Stops every tween of that owner; returns how many.
  int CancelOwner(const std::shared_ptr<const bool>& owner);
  bool IsRunning(TweenId id) const;
  bool HasOwner(const std::shared_ptr<const bool>& owner) const;
  int count() const;
  void Clear();

 private:
  struct Entry {
    TweenId id;
    TweenDesc desc;
    float elapsed = 0;
    bool dead = false;
  };
  static bool Alive(const Entry& e) { return !e.dead && (!e.desc.owner || *e.desc.owner); }
  std::vector<Entry> tweens_;
  std::vector<Entry> incoming_;  // started during an Advance
  TweenId last_ = 0;
  bool advancing_ = false;
};

}  // namespace platform
