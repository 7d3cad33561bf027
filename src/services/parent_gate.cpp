// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_gate.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "services/kiosk.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "platform/i18n.h"
#include "platform/preference_store.h"

namespace app {

namespace {

// The pool: every product of a two-digit number (not a round ten) and a number from 3 to 9,
// each answer once, asked as the pair with the smaller two-digit number (56 is "14 times 4").
std::vector<ParentGate::Question> MakeQuestions() {
  std::vector<ParentGate::Question> pool;
  std::vector<bool> taken(33 * 10, false);
  for (int a = 11; a <= 32; ++a) {
    if (a % 10 == 0) continue;
    for (int b = 3; b <= 9; ++b) {
      if (taken[a * b]) continue;
      taken[a * b] = true;
      pool.push_back({a, b});
    }
  }
  return pool;
}

std::int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

platform::PreferenceStore& Store() { return platform::PreferenceStore::Instance(); }

}  // namespace

std::span<const ParentGate::Question> ParentGate::Questions() {
  static const std::vector<Question> pool = MakeQuestions();
  return pool;
}

std::int64_t ParentGate::Now() { return wallClock ? wallClock() : SystemSeconds(); }

int ParentGate::lockSecondsLeft() const { return isLocked() ? static_cast<int>(std::ceil(lock_.remaining() - 1e-4)) : 0; }

void AskOrRun(const AskFirst& ask, const std::string& what, std::function<void()> then) {
  // In kiosk mode nothing leaves the app, asked or not.
  if (Kiosk::Refuses(what)) return;
  if (ask)
    ask(what, std::move(then));
  else if (then)
    then();
}

bool BackPressed() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Back) && !engine::Input::GetKeyDown(engine::KeyCode::Escape))
    return false;
  const ParentGate* gate = ParentGate::instance.get();
  return !(gate && gate->holdsBackKey());
}

bool ParentGate::holdsBackKey() const { return open_ || closedByBackAt_ == engine::Time::frameCount; }

void ParentGate::Awake() {
  if (!instance) instance = this;
  // A lockout from an earlier run goes on for the time it had left, never for more than its
  // length (a clock set back does not make it longer).
  const std::string until = Store().GetString(kLockedUntilKey);
  if (until.empty()) return;
  std::int64_t at = 0;
  try {
    at = std::stoll(until);
  } catch (const std::exception&) {
    Store().DeleteKey(kLockedUntilKey);
    return;
  }
  const std::int64_t left = at - Now();
  if (left > 0) lock_.Start(std::min<double>(static_cast<double>(left), kLockoutSeconds));
}

void ParentGate::Ask(const std::string& what, std::function<void()> then) {
  if (Kiosk::Refuses(what)) return;
  if (ParentGate* gate = instance.get()) {
    gate->Open(what, std::move(then));
    return;
  }
  engine::Debug::LogWarning("Parent gate refused: " + what + " (there is no gate to ask)");
}

std::function<void()> ParentGate::Guard(std::string what, std::function<void()> then) {
  return [what = std::move(what), then = std::move(then)] { Ask(what, then); };
}

void ParentGate::Open(const std::string& what, std::function<void()> then) {
  // A second way out asked for while the gate shows replaces the first, unanswered.
  if (open_) Finish("refused", false);
  what_ = what;
  then_ = std::move(then);
  if (lock_.running() && lock_.passed()) {
    lock_.Stop();
    Store().DeleteKey(kLockedUntilKey);
  }
  NewQuestion();
  notice_.clear();
  open_ = true;
  idle_.Start(kTimeoutSeconds);
  scene_ = nullptr;
  const auto& roots = engine::SceneManager::GetActiveScene().roots();
  if (!roots.empty()) scene_ = roots.front().get();
  engine::Debug::Log("Parent gate asked: " + what_);
  Show();
}

void ParentGate::NewQuestion() {
  const auto pool = Questions();
  const Question& q = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  answer_ = q.answer();
  // TRANSLATORS: {a} is a number from 11 to 32 and {b} one from 3 to 9, both in digits.
  question_ = tr("What is {a} times {b}?", {{"a", std::to_string(q.a)}, {"b", std::to_string(q.b)}});
  typed_.clear();
}

void ParentGate::Lock(double seconds) {
  lock_.Start(seconds);
  Store().SetInt(kWrongKey, 0);
  Store().SetString(kLockedUntilKey, std::to_string(Now() + static_cast<std::int64_t>(std::ceil(seconds))));
  Store().Save();
}

void ParentGate::Press(int digit) {
  if (!open_) return;
  idle_.Start(kTimeoutSeconds);
  if (isLocked() || digit < 0 || digit > 9) return;
  if (static_cast<int>(typed_.size()) < kMaxDigits) typed_.push_back(static_cast<char>('0' + digit));
  Show();
}

void ParentGate::Delete() {
  if (!open_) return;
  idle_.Start(kTimeoutSeconds);
  if (isLocked()) return;
  if (!typed_.empty()) typed_.pop_back();
  Show();
}

void ParentGate::Submit() {
  if (!open_) return;
  idle_.Start(kTimeoutSeconds);
  if (isLocked() || typed_.empty()) return;
  if (std::stoi(typed_) == answer_) {
    Store().SetInt(kWrongKey, 0);
    Finish("passed", true);
    return;
  }
  // A wrong answer keeps the gate open with another question; too many in a row shut it.
  const int wrong = Store().GetInt(kWrongKey) + 1;
  engine::Debug::Log("Parent gate wrong answer " + std::to_string(wrong) + " of " + std::to_string(kTries) + ": " + what_);
  if (wrong >= kTries) {
    Lock(kLockoutSeconds);
    engine::Debug::Log("Parent gate shut for " + std::to_string(static_cast<int>(kLockoutSeconds)) + " s: " + what_);
  } else {
    Store().SetInt(kWrongKey, wrong);
    Store().Save();
  }
  NewQuestion();
  notice_ = tr("Not quite, ask a grown-up");
  Show();
}

void ParentGate::Cancel() {
  if (open_) Finish("refused", false);
}

void ParentGate::Update() {
  if (!open_) return;
  // While shut, the time left is shown each second; when it is over, the gate asks again.
  if (lock_.running()) {
    if (lock_.passed()) {
      lock_.Stop();
      Store().DeleteKey(kLockedUntilKey);
      notice_.clear();
      NewQuestion();
      Show();
    } else if (lockSecondsLeft() != shownSeconds_) {
      Show();
    }
    if (lock_.running() && engine::Engine::HasCurrent()) {
      const double toNextSecond = lock_.remaining() - std::floor(lock_.remaining());
      engine::Engine::Current().RequestFrameIn(toNextSecond > 1e-3 ? toNextSecond : 1.0);
    }
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Back) || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    closedByBackAt_ = engine::Time::frameCount;
    Finish("refused", false);
  } else if (idle_.passed())
    Finish("timed out", false);
  else if (!scene_)
    Finish("refused", false);  // the screen it was asked on is gone
}

void ParentGate::Finish(const char* outcome, bool passed) {
  open_ = false;
  idle_.Stop();
  std::function<void()> then = std::move(then_);
  then_ = nullptr;
  typed_.clear();
  engine::Debug::Log(std::string("Parent gate ") + outcome + ": " + what_);
  if (panel) panel->SetActive(false);
  if (passed && then) then();
}

void ParentGate::Show() {
  if (panel) panel->SetActive(open_);
  const bool locked = isLocked();
  shownSeconds_ = lockSecondsLeft();
  if (questionText)
    questionText->text = locked ? trn("Try again in {n} second", "Try again in {n} seconds", shownSeconds_,
                                      {{"n", std::to_string(shownSeconds_)}})
                                : question_;
  if (typedText) typedText->text = locked || typed_.empty() ? "?" : typed_;
  if (noticeText) noticeText->text = locked ? tr("Too many wrong answers. Ask a grown-up.") : notice_;
  if (keypad) {
    if (auto* group = keypad->GetComponent<engine::CanvasGroup>()) {
      group->alpha = locked ? 0.35f : 1.0f;
      group->interactable = !locked;
    }
  }
}

}  // namespace app
