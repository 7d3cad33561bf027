// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_gate.h"

#include <utility>

#include "services/kiosk.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "platform/i18n.h"

namespace app {

namespace {

// Numbers in words, as the question shows them.
const char* const kWords[] = {N_("zero"), N_("one"), N_("two"),   N_("three"), N_("four"),
                              N_("five"), N_("six"), N_("seven"), N_("eight"), N_("nine")};

}  // namespace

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
  // Both factors from six to nine: a product a parent knows at once and a young reader does not.
  const int a = engine::Random::Range(6, 10), b = engine::Random::Range(6, 10);
  answer_ = a * b;
  // TRANSLATORS: {a} and {b} are numbers in words, from six to nine.
  question_ = tr("What is {a} times {b}?", {{"a", tr(kWords[a])}, {"b", tr(kWords[b])}});
  typed_.clear();
  open_ = true;
  idle_.Start(kTimeoutSeconds);
  scene_ = nullptr;
  const auto& roots = engine::SceneManager::GetActiveScene().roots();
  if (!roots.empty()) scene_ = roots.front().get();
  engine::Debug::Log("Parent gate asked: " + what_);
  Show();
}

void ParentGate::Press(int digit) {
  if (!open_ || digit < 0 || digit > 9) return;
  idle_.Start(kTimeoutSeconds);
  if (static_cast<int>(typed_.size()) < kMaxDigits) typed_.push_back(static_cast<char>('0' + digit));
  Show();
}

void ParentGate::Delete() {
  if (!open_) return;
  idle_.Start(kTimeoutSeconds);
  if (!typed_.empty()) typed_.pop_back();
  Show();
}

void ParentGate::Submit() {
  if (!open_ || typed_.empty()) return;
  const bool right = std::stoi(typed_) == answer_;
  Finish(right ? "passed" : "refused", right);
}

void ParentGate::Cancel() {
  if (open_) Finish("refused", false);
}

void ParentGate::Update() {
  if (!open_) return;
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
  if (questionText) questionText->text = question_;
  if (typedText) typedText->text = typed_.empty() ? "?" : typed_;
}

}  // namespace app
