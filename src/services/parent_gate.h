// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParentGate: asks a grown-up before the app lets anyone leave it (a link, rating, other
// apps, sharing) or change the privacy and ads choices. It shows a product of a two-digit and a
// one-digit number ("What is 14 times 7?", at most 32 times 9) to be answered on its keypad: a
// parent works it out in a moment, a child of seven has not learnt to multiply beyond the small
// tables. The questions
// come from a pool in which no two share an answer, so typing one number again and again gets
// through no more often than once in the pool's size. The right answer runs the waiting
// action; a wrong one says so and asks another question, and after kTries wrong answers in a
// row the gate stays shut for kLockoutSeconds, shown with the time left, whether the gate is
// closed and asked again or the app restarted. The close key, a scene change or
// kTimeoutSeconds without a key refuse the way out. Every outcome is logged. In kiosk mode
// every way out is refused without asking. While the gate shows, its shade takes every touch,
// so a child's tap beside it does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace app {

// How a control that leaves the app asks first: what names the way out, then runs once the
// asking is passed. The scenes hand the parent gate's Ask to the components that take one;
// left empty, the action runs at once.
using AskFirst = std::function<void(const std::string& what, std::function<void()> then)>;

// Runs then through ask when there is one, at once otherwise.
void AskOrRun(const AskFirst& ask, const std::string& what, std::function<void()> then);

// True on the frame the back key (or Escape) goes down, unless the parent gate shows: then the
// press closes the gate and nothing under it sees the press.
bool BackPressed();

class ParentGate : public engine::Component {
 public:
  static constexpr float kTimeoutSeconds = 30.0f;
  static constexpr int kMaxDigits = 3;
  static constexpr int kTries = 3;                   // wrong answers in a row before the lockout
  static constexpr double kLockoutSeconds = 60.0;
  // Where the lockout is kept, so that it outlasts the gate and the run: the wrong answers in
  // a row, and the moment (seconds since 1970, as text) the gate opens again.
  static constexpr const char* kWrongKey = "ParentGate/WrongAnswers";
  static constexpr const char* kLockedUntilKey = "ParentGate/LockedUntil";

  // One question: a times b, a from 11 to 32 and b from 3 to 9.
  struct Question {
    int a = 0, b = 0;
    int answer() const { return a * b; }
  };
  // Every question the gate asks; no two have the same answer.
  static std::span<const Question> Questions();

  // The wall clock the lockout is measured against across runs (seconds since 1970); tests
  // set their own.
  static inline std::int64_t (*wallClock)() = nullptr;

  // The gate of this run (the scenes make it, once; it survives scene loads).
  static inline engine::Ref<ParentGate> instance;

  engine::Ref<engine::GameObject> panel;  // shown while the gate asks
  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> typedText;
  engine::Ref<engine::Text> noticeText;
  engine::Ref<engine::GameObject> keypad;  // faded and deaf while the gate is shut

  // Asks before then runs; what names the way out in the log. With no gate in this run
  // nothing runs (the way out stays shut).
  static void Ask(const std::string& what, std::function<void()> then);
  // Wraps an action so that the gate asks before it runs.
  static std::function<void()> Guard(std::string what, std::function<void()> then);

  void Open(const std::string& what, std::function<void()> then);
  // The keypad: a digit, the delete key, the tick and the close key.
  void Press(int digit);
  void Delete();
  void Submit();
  void Cancel();

  bool isOpen() const { return open_; }
  // Open, or closed by the back key in this frame.
  bool holdsBackKey() const;
  const std::string& question() const { return question_; }
  int answer() const { return answer_; }
  const std::string& typed() const { return typed_; }
  // What the gate says under the question: "Not quite, ask a grown-up" after a wrong answer.
  const std::string& notice() const { return notice_; }
  // Shut after too many wrong answers, and for how many more seconds (whole, rounded up).
  bool isLocked() const { return lock_.running() && !lock_.passed(); }
  int lockSecondsLeft() const;

  void Awake() override;
  void Update() override;

 private:
  // Closes the gate, logs the outcome and runs the action if it was passed.
  void Finish(const char* outcome, bool passed);
  void Show();
  void NewQuestion();
  void Lock(double seconds);
  static std::int64_t Now();

  bool open_ = false;
  std::string what_, question_, typed_, notice_;
  engine::Deadline lock_;    // running while the gate is shut after too many wrong answers
  int shownSeconds_ = -1;    // the time left as last shown
  int answer_ = 0;
  std::function<void()> then_;
  engine::Deadline idle_;    // the gate closes when it passes: kTimeoutSeconds after the last key
  int closedByBackAt_ = -1;  // the frame the back key closed the gate
  // An object of the scene the gate was asked in: gone once that scene is.
  engine::Ref<engine::GameObject> scene_;
};

}  // namespace app
