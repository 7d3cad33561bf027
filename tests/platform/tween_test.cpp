// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/log.h"

using platform::Ease;
using platform::Evaluate;
using platform::TweenDesc;
using platform::TweenRunner;
using platform::TweenValue;

// Checks the easing curves at known points, then drives a tween runner by hand with chosen time
// steps. The runner tests build a descriptor, start it and advance the runner; a setter that
// appends to a vector records what was written, so the vector's length is the number of calls and
// its last entry the final value. No real clock is involved, so each outcome follows from the
// steps passed to Advance. The later tests cover how tweens end: by finishing, by a dead owner, by
// cancelling or by a throwing callback.
TEST(TweenEase, EndsAreExactAndMidpointsFollowTheirCurves) {
  for (Ease e : {Ease::Default, Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce, Ease::InBack,
                 Ease::InOutBounce}) {
    EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
  }
  // The expected values can be worked by hand. Out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
  // in-out-quad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and out-bounce at 0.5 is on its second arc:
  // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.765625.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::Default, 0.5f, 0.75f},  // the default is out-quad
      {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
}

TEST(TweenEase, InBackPullsBackBeforeItGoesAndInOutBounceIsSymmetric) {
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), -0.04f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.5f), 0.0f);
  EXPECT_GT(Evaluate(Ease::InBack, 0.9f), 0.5f);
  // Symmetry about the middle means that values equally far either side of 0.5 add up to 1; x =
  // 0.4 compares the curve at 0.1 with the curve at 0.9.
  for (float x : {0.05f, 0.13f, 0.27f, 0.4f, 0.49f})
    EXPECT_NEAR(Evaluate(Ease::InOutBounce, 0.5f - x) + Evaluate(Ease::InOutBounce, 0.5f + x), 1.0f, 1e-5f) << x;
}

namespace {
// The setter and the completion callback keep plain pointers, so the vector and the counter must
// live as long as the tween may still be advanced. Without a counter onComplete stays unset, and
// without further changes the tween has no owner.
TweenDesc Desc(TweenValue from, TweenValue to, int components, float seconds, Ease ease, std::vector<TweenValue>* seen,
               int* completions = nullptr) {
  TweenDesc s;
  s.from = from;
  s.to = to;
  s.components = components;
  s.seconds = seconds;
  s.ease = ease;
  s.set = [seen](const TweenValue& v) { seen->push_back(v); };
  if (completions) s.onComplete = [completions] { ++*completions; };
  return s;
}
}  // namespace

TEST(TweenRunner, ReachesTheExactTargetAndCompletesOnce) {
  TweenRunner runner;
  std::vector<TweenValue> seen;
  int done = 0;
  runner.Start(Desc({0, 0, 0}, {3, -6, 9}, 3, 1.0f, Ease::Linear, &seen, &done));
  // A quarter of a linear second gives a quarter of each distance: 3 * 0.25 = 0.75, -6 * 0.25 =
  // -1.5 and 9 * 0.25 = 2.25.
  runner.Advance(0.25f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0][0], 0.75f, 1e-6f);
  EXPECT_NEAR(seen[0][1], -1.5f, 1e-6f);
  EXPECT_NEAR(seen[0][2], 2.25f, 1e-6f);

  // Frames of 1/60 s never add up to exactly 0.3 s; the last value is still the target itself.
  std::vector<TweenValue> odd;
  runner.Start(Desc({1, 7, 7}, {0.1f, 0, 0}, 1, 0.3f, Ease::InBack, &odd, &done));
  for (int i = 0; i < 60; ++i) runner.Advance(1.0f / 60.0f);
  EXPECT_EQ(seen.back(), (TweenValue{3, -6, 9}));
  EXPECT_EQ(odd.back(), (TweenValue{0.1f, 7, 7}));  // one component tweened, the others passed through
  EXPECT_EQ(done, 2);
  EXPECT_EQ(runner.count(), 0);
  // A finished tween must be gone from the runner: another advance may neither write the target
  // again nor count a second completion.
  const auto calls = seen.size();
  runner.Advance(1.0f);
  EXPECT_EQ(seen.size(), calls);
  EXPECT_EQ(done, 2);
}

TEST(TweenRunner, ZeroDurationLandsOnTheFirstAdvance) {
  TweenRunner runner;
  std::vector<TweenValue> seen;
  int done = 0;
  runner.Start(Desc({5, 0, 0}, {2, 0, 0}, 1, 0.0f, Ease::OutBounce, &seen, &done));
  EXPECT_TRUE(seen.empty());  // nothing happens before the first advance
  // With no time passed and no duration, elapsed over duration would be 0 / 0, so this case has to
  // land on the target without that division.
  runner.Advance(0.0f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][0], 2.0f);
  EXPECT_EQ(done, 1);
}

TEST(TweenRunner, DeadOwnerAndCancelStopWithoutALastCallOrCompletion) {
  TweenRunner runner;
  auto life = std::make_shared<bool>(true);
  std::vector<TweenValue> a, b, c;
  int done = 0;
  TweenDesc owned = Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &a, &done);
  owned.owner = life;
  runner.Start(owned);
  TweenDesc alsoOwned = Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &b, &done);
  alsoOwned.owner = life;
  runner.Start(alsoOwned);
  const auto id = runner.Start(Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &c, &done));
  runner.Advance(0.5f);
  EXPECT_TRUE(runner.HasOwner(life));

  *life = false;  // the object is destroyed
  // The test still holds the shared pointer, so it is the bool inside, not the pointer's lifetime,
  // that tells the runner the owner is gone. The answer changes at once, before any advance.
  EXPECT_FALSE(runner.HasOwner(life));
  EXPECT_TRUE(runner.Cancel(id));
  EXPECT_FALSE(runner.Cancel(id));
  EXPECT_FALSE(runner.IsRunning(id));
  runner.Advance(1.0f);
  // The single entry in each list comes from the advance by 0.5; the advance by 1.0 would have
  // finished all three tweens had they still been running.
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 1u);
  EXPECT_EQ(c.size(), 1u);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(runner.count(), 0);

  auto other = std::make_shared<bool>(true);
  TweenDesc s1 = Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &a, &done);
  s1.owner = other;
  // One descriptor started twice makes two separate tweens, so cancelling by owner reports 2 and
  // leaves the tween without an owner.
  runner.Start(s1);
  runner.Start(s1);
  runner.Start(Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &c, &done));
  EXPECT_EQ(runner.CancelOwner(other), 2);
  EXPECT_EQ(runner.count(), 1);
}

TEST(TweenRunner, CallbacksMayStartCancelOrThrow) {
  platform::log::Capture capture;
  TweenRunner runner;
  std::vector<TweenValue> first, chained, victim, after;
  platform::TweenId victimId = 0;
  TweenDesc s = Desc({0, 0, 0}, {1, 0, 0}, 1, 0.1f, Ease::Linear, &first);
  // The victim's id is known only after it has been started, so the callback captures the variable
  // by reference and reads it when it runs.
  s.onComplete = [&] {
    runner.Cancel(victimId);
    runner.Start(Desc({0, 0, 0}, {2, 0, 0}, 1, 0.1f, Ease::Linear, &chained));
  };
  runner.Start(s);
  TweenDesc thrower;
  thrower.seconds = 1.0f;
  thrower.set = [](const TweenValue&) { throw std::runtime_error("setter failed"); };
  runner.Start(thrower);
  victimId = runner.Start(Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &victim));
  runner.Start(Desc({0, 0, 0}, {1, 0, 0}, 1, 1.0f, Ease::Linear, &after));

  // Tweens take their turns in the order they were started. `first` ends and cancels the victim
  // ahead of its turn, then the thrower fails and is dropped, and `after` still moves.
  runner.Advance(0.2f);
  EXPECT_TRUE(chained.empty());  // started during the pass: it moves from the next advance
  EXPECT_TRUE(victim.empty());   // cancelled before its turn in the same pass
  EXPECT_EQ(after.size(), 1u);   // the throwing setter did not stop the others
  EXPECT_TRUE(capture.Contains(platform::log::Level::Error, "Tween: setter failed"));
  EXPECT_EQ(runner.count(), 2);  // the chained tween and `after`
  runner.Advance(0.2f);
  ASSERT_EQ(chained.size(), 1u);
  EXPECT_EQ(chained[0][0], 2.0f);
}
