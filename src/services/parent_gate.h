// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ParentGate: asks a grown-up before the app lets anyone leave it (a link, rating, other
// apps, sharing) or change the privacy and ads choices. It shows a sum in words ("What is
// seven times eight?") to be answered on its keypad: quick for a parent, hard for a reader of
// eight. The right answer runs the waiting action; a wrong one, the close key, a scene change
// or kTimeoutSeconds without a key refuse it. Every outcome is logged. In kiosk mode every way
// out is refused without asking. While the gate shows,
// its shade takes every touch, so a child's tap beside it does nothing.
#pragma once

#include <functional>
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

  // The gate of this run (the scenes make it, once; it survives scene loads).
  static inline engine::Ref<ParentGate> instance;

  engine::Ref<engine::GameObject> panel;  // shown while the gate asks
  engine::Ref<engine::Text> questionText;
  engine::Ref<engine::Text> typedText;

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

  void Awake() override;
  void Update() override;

 private:
  // Closes the gate, logs the outcome and runs the action if it was passed.
  void Finish(const char* outcome, bool passed);
  void Show();

  bool open_ = false;
  std::string what_, question_, typed_;
  int answer_ = 0;
  std::function<void()> then_;
  engine::Deadline idle_;    // the gate closes when it passes: kTimeoutSeconds after the last key
  int closedByBackAt_ = -1;  // the frame the back key closed the gate
  // An object of the scene the gate was asked in: gone once that scene is.
  engine::Ref<engine::GameObject> scene_;
};

}  // namespace app
