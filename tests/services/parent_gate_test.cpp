// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parent gate's rules: the right answer runs the way out once; the close key, thirty idle
// seconds or the screen going away refuse it; a wrong answer says so and asks again; three in a
// row shut the gate for a minute, also after closing it and after a restart; the questions come
// from a pool of at least 100 with no answer twice; each outcome is logged; and with no gate at
// all nothing runs.
#include "services/parent_gate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/text.h"
#include "platform/log.h"
#include "platform/preference_store.h"

using app::ParentGate;
using namespace engine;

namespace {

std::int64_t clockNow = 1'800'000'000;

class ParentGateTest : public ::testing::Test {
 public:
  ParentGateTest() {
    platform::PreferenceStore::SetInstance(&store);
    ParentGate::wallClock = [] { return clockNow; };
    GameObject::Create("Screen");  // the scene the gate is asked in
    gate = GameObject::Create("Gate")->AddComponent<ParentGate>();
  }
  ~ParentGateTest() override {
    ParentGate::instance = nullptr;
    ParentGate::wallClock = nullptr;
    platform::PreferenceStore::SetInstance(nullptr);
  }
  void Ask() {
    ParentGate::Ask("Rate this app", [this] { ++ran; });
  }
  void Type(int n) {
    for (char d : std::to_string(n)) gate->Press(d - '0');
  }
  void Answer(int n) { Type(n), gate->Submit(); }
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) engine.Step(0.5f);
  }
  std::string LastLine() const { return log.lines().empty() ? "" : log.lines().back().text; }

  platform::PreferenceStore store{":memory:"};
  platform::log::Capture log;
  Engine engine;
  ParentGate* gate = nullptr;
  int ran = 0;
};

}  // namespace

TEST(ParentGateQuestions, AtLeastAHundredWithNoAnswerTwiceEachATwoDigitTimesASmallNumber) {
  const auto pool = ParentGate::Questions();
  EXPECT_GE(pool.size(), 100u);
  std::set<int> answers;
  for (const ParentGate::Question& q : pool) {
    SCOPED_TRACE(std::to_string(q.a) + " x " + std::to_string(q.b));
    EXPECT_TRUE(answers.insert(q.answer()).second) << "answer given twice";
    // Beyond the small tables a child of seven knows, and a sum a parent does at once.
    EXPECT_TRUE(q.a >= 11 && q.a <= 32 && q.a % 10 != 0);
    EXPECT_TRUE(q.b >= 3 && q.b <= 9);
    EXPECT_LE(std::to_string(q.answer()).size(), static_cast<std::size_t>(ParentGate::kMaxDigits));
  }
}

TEST_F(ParentGateTest, TheRightAnswerRunsTheWayOutAndEveryOtherEndRefusesIt) {
  struct Case {
    const char* what;
    void (*answer)(ParentGateTest&);
    const char* line;
    int ran;
  } cases[] = {
      {"the answer", [](ParentGateTest& t) { t.Answer(t.gate->answer()); }, "Parent gate passed: Rate this app", 1},
      {"the close key", [](ParentGateTest& t) { t.gate->Cancel(); }, "Parent gate refused: Rate this app", 0},
      {"thirty idle seconds", [](ParentGateTest& t) { t.Wait(30.5f); }, "Parent gate timed out: Rate this app", 0},
  };
  const auto pool = ParentGate::Questions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran = 0;
    Ask();
    ASSERT_TRUE(gate->isOpen());
    EXPECT_EQ(LastLine(), "Parent gate asked: Rate this app");
    // The question is one of the pool's, in the words of the question.
    bool inPool = false;
    for (const ParentGate::Question& q : pool)
      if (q.answer() == gate->answer() &&
          gate->question() == "What is " + std::to_string(q.a) + " times " + std::to_string(q.b) + "?")
        inPool = true;
    EXPECT_TRUE(inPool) << gate->question();
    c.answer(*this);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(ran, c.ran);
    gate->Submit();  // a late press does nothing
    EXPECT_EQ(ran, c.ran);
  }
}

TEST_F(ParentGateTest, AWrongAnswerSaysSoAndAsksAgainAndTheRightOneStartsTheCountAfresh) {
  Ask();
  EXPECT_EQ(gate->notice(), "");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Two wrong answers: the gate stays open, says so, clears the typing; nothing runs.
    for (int wrong = 1; wrong <= 2; ++wrong) {
      Answer(gate->answer() + 1);
      EXPECT_TRUE(gate->isOpen());
      EXPECT_FALSE(gate->isLocked());
      EXPECT_EQ(gate->notice(), "Not quite, ask a grown-up");
      EXPECT_EQ(gate->typed(), "");
      EXPECT_EQ(LastLine(), "Parent gate wrong answer " + std::to_string(wrong) + " of 3: Rate this app");
      EXPECT_EQ(ran, 0);
    }
    // The right answer then passes, and the next asking starts with no wrong answers behind it.
    Answer(gate->answer());
    EXPECT_EQ(ran, 1);
    ran = 0;
    Ask();
    EXPECT_EQ(gate->notice(), "");
  }
}

TEST_F(ParentGateTest, ThreeWrongAnswersShutItForAMinuteThroughClosingAndARestart) {
  // The gate's card, as far as this needs: the question and the notice under it.
  gate->questionText = GameObject::Create("Question")->AddComponent<Text>();
  gate->noticeText = GameObject::Create("Notice")->AddComponent<Text>();
  Ask();
  for (int i = 0; i < 3; ++i) Answer(gate->answer() + 1);
  ASSERT_TRUE(gate->isLocked());
  EXPECT_EQ(LastLine(), "Parent gate shut for 60 s: Rate this app");
  EXPECT_EQ(gate->lockSecondsLeft(), 60);
  EXPECT_EQ(gate->questionText->text, "Try again in 60 seconds");
  EXPECT_EQ(gate->noticeText->text, "Too many wrong answers. Ask a grown-up.");
  Wait(1.5f);
  EXPECT_EQ(gate->questionText->text, "Try again in 59 seconds");
  // The right answer is not taken while shut.
  Answer(gate->answer());
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(gate->isOpen());

  // Closed and asked again, it is still shut, with the time it had left.
  Wait(18.5f);
  gate->Cancel();
  Ask();
  EXPECT_TRUE(gate->isLocked());
  EXPECT_EQ(gate->lockSecondsLeft(), 40);
  Answer(gate->answer());
  EXPECT_EQ(ran, 0);

  // A restart 30 s after it shut: the new run's gate is shut for the 30 s left.
  gate->Cancel();
  Ref<Text> question = gate->questionText;
  DestroyImmediate(&gate->gameObject());
  ParentGate::instance = nullptr;
  clockNow += 30;
  gate = GameObject::Create("Gate")->AddComponent<ParentGate>();
  gate->questionText = question;
  Ask();
  EXPECT_TRUE(gate->isLocked());
  EXPECT_EQ(gate->lockSecondsLeft(), 30);
  Wait(29);
  EXPECT_TRUE(gate->isLocked());
  Answer(gate->answer());
  EXPECT_EQ(ran, 0);
  Wait(1.5f);
  // Over: it asks again and takes the answer.
  ASSERT_TRUE(gate->isOpen());
  EXPECT_FALSE(gate->isLocked());
  EXPECT_EQ(gate->notice(), "");
  EXPECT_EQ(gate->questionText->text, gate->question());
  Answer(gate->answer());
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(store.HasKey(ParentGate::kLockedUntilKey));
}

TEST_F(ParentGateTest, KeysKeepItWaitingAndItsScreenGoingAwayOrNoGateRefuses) {
  Ask();
  Wait(20);
  gate->Press(4);
  gate->Delete();
  Wait(20);
  EXPECT_TRUE(gate->isOpen());  // twenty seconds since the last key
  Wait(11);
  EXPECT_EQ(LastLine(), "Parent gate timed out: Rate this app");

  // Asked on a screen that is then left: refused.
  Ask();
  DestroyImmediate(GameObject::Find("Screen"));
  engine.Step(0.02f);
  EXPECT_FALSE(gate->isOpen());
  EXPECT_EQ(LastLine(), "Parent gate refused: Rate this app");

  // Without a gate in the run the way stays shut.
  DestroyImmediate(&gate->gameObject());
  Ask();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(LastLine(), "Parent gate refused: Rate this app (there is no gate to ask)");
}
