// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The parent gate's rules: the right answer runs the way out once; a wrong answer, the close
// key, thirty idle seconds or the screen going away refuse it; each outcome is logged; a key
// pressed keeps the gate waiting; and with no gate at all nothing runs.
#include "services/parent_gate.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "platform/log.h"

using app::ParentGate;
using namespace engine;

namespace {

class ParentGateTest : public ::testing::Test {
 public:
  ParentGateTest() {
    GameObject::Create("Screen");  // the scene the gate is asked in
    gate = GameObject::Create("Gate")->AddComponent<ParentGate>();
  }
  ~ParentGateTest() override { ParentGate::instance = nullptr; }
  void Ask() {
    ParentGate::Ask("Rate this app", [this] { ++ran; });
  }
  void Type(int n) {
    for (char d : std::to_string(n)) gate->Press(d - '0');
  }
  void Wait(float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) engine.Step(0.5f);
  }
  std::string LastLine() const { return log.lines().empty() ? "" : log.lines().back().text; }

  platform::log::Capture log;
  Engine engine;
  ParentGate* gate = nullptr;
  int ran = 0;
};

}  // namespace

TEST_F(ParentGateTest, TheRightAnswerRunsTheWayOutAndEveryOtherEndRefusesIt) {
  struct Case {
    const char* what;
    void (*answer)(ParentGateTest&);
    const char* line;
    int ran;
  } cases[] = {
      {"the answer", [](ParentGateTest& t) { t.Type(t.gate->answer()), t.gate->Submit(); },
       "Parent gate passed: Rate this app", 1},
      {"a wrong answer", [](ParentGateTest& t) { t.Type(t.gate->answer() + 1), t.gate->Submit(); },
       "Parent gate refused: Rate this app", 0},
      {"the close key", [](ParentGateTest& t) { t.gate->Cancel(); }, "Parent gate refused: Rate this app", 0},
      {"thirty idle seconds", [](ParentGateTest& t) { t.Wait(30.5f); }, "Parent gate timed out: Rate this app", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ran = 0;
    Ask();
    ASSERT_TRUE(gate->isOpen());
    EXPECT_EQ(LastLine(), "Parent gate asked: Rate this app");
    // The question is a product of two numbers from six to nine, in words.
    EXPECT_GE(gate->answer(), 36);
    EXPECT_LE(gate->answer(), 81);
    EXPECT_EQ(gate->question().rfind("What is ", 0), 0u);
    EXPECT_EQ(gate->question().find_first_of("0123456789"), std::string::npos) << gate->question();
    c.answer(*this);
    EXPECT_FALSE(gate->isOpen());
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(ran, c.ran);
    gate->Submit();  // a late press does nothing
    EXPECT_EQ(ran, c.ran);
  }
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
