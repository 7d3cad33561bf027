// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Checks at which point of a frame a coroutine resumes and what ends it for good. Host's update
// methods and its routines append to one shared journal, so comparing the whole vector proves the
// order between callbacks and resumes. The fixture steps one frame and clears the journal; a test
// then starts a routine, steps the engine and reads what was added.
std::vector<std::string> journal;

class Host : public Component {
 public:
  void Update() override { journal.push_back("Update"); }
  void LateUpdate() override { journal.push_back("LateUpdate"); }

  Routine Waits() {
    journal.push_back("begin");
    co_await NextFrame{};
    journal.push_back("next");
    co_await EndOfFrame{};
    journal.push_back("end");
    co_await Seconds{0.05f};
    journal.push_back("seconds@" + std::to_string(Time::frameCount));
  }
  Routine Child() {
    journal.push_back("child");
    co_await NextFrame{};
    journal.push_back("child done");
  }
  Routine Parent() {
    co_await Child();
    journal.push_back("parent after child");
  }
  // Never returns, so only something outside the routine can end it. The wait in each round is
  // what hands control back; without it StartCoroutine would never return.
  Routine Forever() {
    for (;;) {
      journal.push_back("tick");
      co_await NextFrame{};
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    host = GameObject::Create("host")->AddComponent<Host>();
    engine.Step(0.02f);  // Start
    // Drops whatever the first frame and earlier tests logged, as the journal outlives the
    // fixture.
    journal.clear();
  }
  Engine engine;
  Host* host = nullptr;
};

}  // namespace

TEST_F(RoutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
  host->StartCoroutine(host->Waits());
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));  // runs to its first wait at once
  journal.clear();
  engine.Step(0.02f);  // frame 2
  EXPECT_EQ(journal, (std::vector<std::string>{"Update", "next", "LateUpdate", "end"}));
  journal.clear();
  // The steps bring the time since frame 2 to 0.02, 0.04 and 0.06, so 0.05 is first passed on
  // frame 5. The fourth step shows that the routine resumes only once.
  for (int i = 0; i < 4; ++i) engine.Step(0.02f);  // 0.05 s after frame 2: resumes on frame 5
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "seconds@5"), 1);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  host->StartCoroutine(host->Parent());
  engine.Step(0.02f);
  // "child" comes before "Update" because StartCoroutine runs through Parent into Child up to its
  // first wait. The caller then goes on within the same resume, with no extra frame in between.
  EXPECT_EQ(journal, (std::vector<std::string>{"child", "Update", "child done", "parent after child", "LateUpdate"}));
}

TEST_F(RoutineTest, StopsWithDeactivationDestructionOrStopCoroutine) {
  RoutineId id = host->StartCoroutine(host->Forever());
  engine.Step(0.02f);
  host->StopCoroutine(id);
  engine.Step(0.02f);
  // One tick from the start and one from the first step; the step after StopCoroutine adds none.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 2);

  journal.clear();
  host->StartCoroutine(host->Forever());
  host->gameObject().SetActive(false);
  // Switching the object on again does not revive a routine that ended when it was switched off.
  host->gameObject().SetActive(true);
  engine.Step(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 1);  // only the start

  journal.clear();
  host->StartCoroutine(host->Forever());
  // host must not be used after this line.
  DestroyImmediate(&host->gameObject());
  engine.Step(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tick"), 1);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  host->gameObject().SetActive(false);
  // An id of 0 means that nothing was started. The empty journal also shows that calling Forever()
  // by itself runs none of its body.
  EXPECT_EQ(host->StartCoroutine(host->Forever()), 0u);
  EXPECT_TRUE(journal.empty());
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  bool flag = false;
  struct Local {
    // The flag comes in as a reference parameter, which the coroutine keeps across its waits, so
    // the variable has to outlive the routine.
    static Routine Run(bool& f) {
      co_await WaitUntil{[&] { return f; }};
      journal.push_back("released");
    }
  };
  host->StartCoroutine(Local::Run(flag));
  engine.Step(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "released"), 0);
  flag = true;
  engine.Step(0.02f);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "released"), 1);
}
