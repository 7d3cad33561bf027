// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the engine needs another frame: at once while anything waits on a frame, the
// time to the next timed thing otherwise, never while everything is still.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

class Waiter : public Component {
 public:
  Routine ForSeconds(float s) { co_await Seconds{s}; }
  Routine ForAFrame() { co_await NextFrame{}; }
  // Copies the pointer into the condition, so the flag must outlive the routine; the test declares
  // it ahead of the engines.
  Routine Until(bool* flag) { co_await WaitUntil{[flag] { return *flag; }}; }
};

TEST(FrameWait, NeedsAFrameOnlyForWhatWaitsAndSaysWhenTheNextTimedThingIsDue) {
  bool never = false;
  struct Case {
    const char* what;
    std::function<void(Waiter&)> start;
    double want;  // real seconds until the next frame is needed
  };
  const Case cases[] = {
      {"everything still", [](Waiter&) {}, kAtRest},
      {"a routine waiting 2 s", [](Waiter& w) { w.StartCoroutine(w.ForSeconds(2)); }, 2},
      {"a routine waiting a frame", [](Waiter& w) { w.StartCoroutine(w.ForAFrame()); }, 0},
      {"a routine waiting on a condition", [&](Waiter& w) { w.StartCoroutine(w.Until(&never)); }, 0},
      {"an object to destroy in 1.5 s", [](Waiter& w) { Destroy(&w.gameObject(), 1.5f); }, 1.5},
      {"a frame asked for", [](Waiter&) { Engine::Current().RequestFrame(); }, 0},
      {"a tween running", [](Waiter& w) { tween::MoveX(w.transform(), 5, 0.5f); }, 0},
      {"a frame asked for at 0.75 s", [](Waiter&) { Engine::Current().RequestFrameAt(Time::time + 0.75); }, 0.75},
      {"at half speed a 2 s wait takes 4 s",
       [](Waiter& w) {
         // Game time runs at half speed, so 2 s of it take 2 / 0.5 = 4 real seconds.
         Time::timeScale = 0.5f;
         w.StartCoroutine(w.ForSeconds(2));
       },
       4},
      {"paused, a timed wait never comes",
       [](Waiter& w) {
         // Game time stands still, so no amount of real time would bring the wait to its end.
         Time::timeScale = 0;
         w.StartCoroutine(w.ForSeconds(2));
       },
       kAtRest},
  };
  for (const Case& c : cases) {
    // A new engine for each case, so nothing left waiting by one case can shorten the answer of
    // the next.
    Engine engine;
    Waiter* w = GameObject::Create("waiter")->AddComponent<Waiter>();
    // Gets Start done first, so what the case starts is the only thing left to wait for.
    engine.Step(0.02f);  // Start
    c.start(*w);
    // kAtRest means no frame is needed at all; it is compared exactly, while real waiting times
    // get a tolerance.
    if (c.want == kAtRest)
      EXPECT_EQ(engine.SecondsUntilNextFrame(), kAtRest) << c.what;
    else
      EXPECT_NEAR(engine.SecondsUntilNextFrame(), c.want, 1e-4) << c.what;
    // The scale is static and would slow or pause the cases that follow.
    Time::timeScale = 1;
  }
}

TEST(FrameWait, ARequestedFrameIsForTheNextFrameOnly) {
  Engine engine;
  engine.RequestFrame();
  EXPECT_EQ(engine.SecondsUntilNextFrame(), 0);
  // This frame uses the request up, so the engine is at rest again afterwards.
  engine.Step(0.02f);
  EXPECT_EQ(engine.SecondsUntilNextFrame(), kAtRest);
  engine.RequestFrameAt(Time::time + 0.1);
  // A requested time that has passed must not go on asking for frames.
  engine.Run(6, 0.02f);  // 0.12 s later it is past
  EXPECT_EQ(engine.SecondsUntilNextFrame(), kAtRest);
}

TEST(FrameWait, EveryMomentAskedForIsKeptUntilAFrameReachesIt) {
  // Two timers of different components: the earlier one's frame must not forget the later.
  Engine engine;
  engine.Step(0.02f);
  engine.RequestFrameIn(3.0);
  engine.RequestFrameIn(1.0);
  engine.RequestFrameIn(1.0);  // asked again: one moment
  EXPECT_NEAR(engine.SecondsUntilNextFrame(), 1.0, 1e-4);
  engine.Step(1.0f);
  EXPECT_NEAR(engine.SecondsUntilNextFrame(), 2.0, 1e-4);
  engine.Step(0.25f);
  EXPECT_NEAR(engine.SecondsUntilNextFrame(), 1.75, 1e-4);
  engine.Step(1.75f);
  EXPECT_EQ(engine.SecondsUntilNextFrame(), kAtRest);
  // From another thread, a wake is for the next frame.
  engine.Wake();
  EXPECT_EQ(engine.SecondsUntilNextFrame(), 0);
  engine.Step(0.02f);
  EXPECT_EQ(engine.SecondsUntilNextFrame(), kAtRest);
}

}  // namespace
