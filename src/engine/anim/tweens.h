// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tweens of transforms: move, move along x, scale, and slide a UI rectangle's anchored y, each
// over a duration with an easing curve and an optional completion action. They advance with
// the frame's scaled time after the routines (TweenSystem); a tween of a destroyed object is
// dropped silently. Starting a tween while another runs on the same transform runs both.
#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/engine.h"
#include "platform/tween.h"

namespace engine {

class Transform;
class RectTransform;

namespace tween {

using platform::Ease;
using Id = platform::TweenId;

// World position to target.
Id Move(Transform& t, const glm::vec3& target, float seconds, Ease ease = Ease::Default,
        std::function<void()> onComplete = {});
// World position's x only; y and z stay free for others to move.
Id MoveX(Transform& t, float x, float seconds, Ease ease = Ease::Default, std::function<void()> onComplete = {});
// Local scale to target.
Id Scale(Transform& t, const glm::vec3& target, float seconds, Ease ease = Ease::Default,
         std::function<void()> onComplete = {});
// The rectangle's anchoredPosition.y to y.
Id SlideAnchoredY(RectTransform& rt, float y, float seconds, Ease ease = Ease::Default,
                  std::function<void()> onComplete = {});

// Stops every tween of this transform (no completion); returns how many.
int Cancel(Transform& t);
bool Cancel(Id id);
bool IsTweening(Transform& t);

}  // namespace tween

// Runs the tweens at the animation stage of the current engine. It joins an engine when the
// first tween is started with that engine current, and forgets the tweens of an earlier one.
class TweenSystem : public System {
 public:
  // The runner, registered with the current engine.
  static TweenSystem& Get();
  platform::TweenRunner& runner() { return runner_; }
  void AdvanceAnimations(float deltaTime) override { runner_.Advance(deltaTime); }
  // A running tween needs every frame.
  double SecondsUntilNeeded() const override { return runner_.count() > 0 ? 0.0 : kAtRest; }

 private:
  TweenSystem() = default;
  platform::TweenRunner runner_;
  const Engine* engine_ = nullptr;
};

}  // namespace engine
