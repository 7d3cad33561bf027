// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

using namespace engine;
using tween::Ease;

namespace {
// Checks that tweens follow their easing curve, land exactly on the target, report completion once
// and end silently when cancelled or when their object goes. The tests start tweens on a transform
// or panel, and engine steps move them. RunFor takes those steps and then the transform and the
// completion counters are read. It takes whole steps, so it can run past `seconds` by less than
// one dt, and the small margin keeps rounding in the sum from adding a step.
void RunFor(Engine& e, float seconds, float dt = 0.05f) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) e.Step(dt);
}
}  // namespace

TEST(Tweens, MoveAndScaleLandExactlyAndCompleteOnce) {
  Engine engine;
  Transform& parent = GameObject::Create("parent")->transform();
  // The offset makes local and world positions differ, so a tween that wrote the world target into
  // localPosition would end at x 107.1.
  parent.localPosition = {100, 0, 0};
  Transform& t = GameObject::Create("t", &parent)->transform();
  t.localScale = {0.3f, 0.3f, 1};
  int moved = 0, scaled = 0;
  tween::Move(t, {7.1f, -3.3f, 0.7f}, 0.8f, Ease::OutBounce, [&] { ++moved; });
  tween::Scale(t, {1, 1, 1}, 0.8f, Ease::OutBounce, [&] { ++scaled; });
  EXPECT_TRUE(tween::IsTweening(t));

  RunFor(engine, 0.4f, 0.1f);  // half way: out-bounce stands at 0.765625
  // World x starts at the parent's 100, and 92.9 * 0.765625 of the way down is about 28.87.
  EXPECT_NEAR(t.position().x, 100 + (7.1f - 100) * 0.765625f, 1e-3f);
  EXPECT_NEAR(t.localScale.x, 0.3f + 0.7f * 0.765625f, 1e-5f);
  EXPECT_EQ(t.localScale.z, 1);

  // Runs well past the end, so a second completion call or any further movement would show up.
  RunFor(engine, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(t.position().x, 7.1f, 1e-5f);  // world position, through the parent
  EXPECT_NEAR(t.position().y, -3.3f, 1e-5f);
  EXPECT_EQ(t.localScale, glm::vec3(1));
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(scaled, 1);
  EXPECT_FALSE(tween::IsTweening(t));
}

TEST(Tweens, MoveXPullsBackFirstAndLeavesTheOtherAxes) {
  Engine engine;
  Transform& t = GameObject::Create("t")->transform();
  t.localPosition = {0, 5, 2};
  bool done = false;
  tween::MoveX(t, -500, 0.5f, Ease::InBack, [&] { done = true; });
  engine.Step(0.1f);
  EXPECT_GT(t.localPosition.x, 0);  // in-back first goes the other way
  t.localPosition.y = 9;            // someone else moves y meanwhile
  RunFor(engine, 0.5f);
  // The y written by other code survives because the tween writes x alone.
  EXPECT_EQ(t.localPosition, glm::vec3(-500, 9, 2));
  EXPECT_TRUE(done);
}

TEST(Tweens, SlideAnchoredYKeepsXAndLandsOnTheTarget) {
  Engine engine;
  RectTransform* canvas = RectTransform::Create("canvas");
  canvas->SetSizeDelta({800, 600});
  RectTransform* panel = RectTransform::Create("panel", canvas);
  panel->SetAnchoredPosition({40, 0});
  int done = 0;
  tween::SlideAnchoredY(*panel, -170, 0.5f, Ease::InOutBounce, [&] { ++done; });
  RunFor(engine, 0.25f);  // in-out bounce is half way at half time
  // Half of the way from 0 to -170.
  EXPECT_NEAR(panel->anchoredPosition().y, -85, 1e-3f);
  RunFor(engine, 0.3f);
  EXPECT_EQ(panel->anchoredPosition(), glm::vec2(40, -170));
  EXPECT_EQ(done, 1);
  tween::SlideAnchoredY(*panel, 0, 0.5f);  // the default easing, no completion
  RunFor(engine, 0.6f);
  EXPECT_EQ(panel->anchoredPosition(), glm::vec2(40, 0));
}

TEST(Tweens, CancelledOrDestroyedTweensStopSilently) {
  Engine engine;
  Transform& kept = GameObject::Create("kept")->transform();
  Transform& gone = GameObject::Create("gone")->transform();
  Transform& now = GameObject::Create("now")->transform();
  int completions = 0;
  // All the tweens below share this counter, so a single stray completion fails the test.
  auto count = [&] { ++completions; };
  tween::Move(kept, {10, 0, 0}, 1, Ease::Linear, count);
  tween::Scale(kept, {2, 2, 2}, 1, Ease::Linear, count);
  tween::Move(gone, {10, 0, 0}, 1, Ease::Linear, count);
  tween::Move(now, {10, 0, 0}, 1, Ease::Linear, count);
  const auto id = tween::Move(now, {0, 10, 0}, 1, Ease::Linear, count);
  engine.Step(0.5f * 0.5f);
  // A quarter of the one-second tween has run, so this is a point on the way and not the target.
  const glm::vec3 frozen = kept.localPosition;

  // Cancelling by transform ends every tween on it and returns how many: the move and the scale.
  EXPECT_EQ(tween::Cancel(kept), 2);
  EXPECT_TRUE(tween::Cancel(id));
  // The object lasts until the frame ends, so its tween may still advance, but at about 0.3 s it
  // is far from completing.
  Destroy(&gone.gameObject());  // at the end of the frame
  DestroyImmediate(&now.gameObject());
  RunFor(engine, 2);
  EXPECT_EQ(kept.localPosition, frozen);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(TweenSystem::Get().runner().count(), 0);
}

TEST(Tweens, EachNewEngineRunsItsOwnTweens) {
  int done = 0;
  {
    Engine first;
    Transform& t = GameObject::Create("t")->transform();
    // Ten seconds long, so it is still running when its engine is destroyed; its completion must
    // not add to `done` later.
    tween::Move(t, {1, 0, 0}, 10, Ease::Linear, [&] { ++done; });
    first.Step(0.1f);
  }
  Engine second;
  EXPECT_EQ(TweenSystem::Get().runner().count(), 0);  // the old object went with its engine
  Transform& t = GameObject::Create("t")->transform();
  tween::Move(t, {1, 0, 0}, 0.2f, Ease::Linear, [&] { ++done; });
  RunFor(second, 0.3f);
  EXPECT_EQ(t.localPosition.x, 1);
  EXPECT_EQ(done, 1);
}
