// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/kiosk.h"

#include <string>

#include "services/parent_gate.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "platform/window_control.h"

namespace app {

using engine::KeyCode;

void Kiosk::Enter() {
  active_ = true;
  platform::WindowControl& window = platform::WindowControl::Instance();
  window.SetFullscreen(true);
  window.SetCloseRefused(true);
  engine::Debug::Log("Kiosk mode: on");
}

void Kiosk::Leave() {
  if (!active_) return;
  active_ = false;
  platform::WindowControl::Instance().SetCloseRefused(false);
  engine::Debug::Log("Kiosk mode: off");
}

bool Kiosk::Refuses(std::string_view what) {
  if (!active_) return false;
  engine::Debug::Log("Kiosk mode: refused " + std::string(what));
  return true;
}

void Kiosk::Make() {
  if (instance) return;
  engine::GameObject* object = engine::GameObject::Create("Kiosk");
  object->AddComponent<Kiosk>();
  engine::DontDestroyOnLoad(object);
}

void Kiosk::Awake() {
  if (!instance) instance = this;
}

void Kiosk::Update() {
  if (engine::Input::GetKeyDown(KeyCode::F11) && !Refuses("leaving full screen")) {
    platform::WindowControl& window = platform::WindowControl::Instance();
    window.SetFullscreen(!window.fullscreen());
  }
  if (!active_) return;
  // The keyboard is the app's in kiosk mode, so the desktop never sees its closing keys.
  if (engine::Input::GetKey(KeyCode::Alt) && engine::Input::GetKeyDown(KeyCode::F4))
    Refuses("closing the window with Alt+F4");
  // The grown-up's way out: Ctrl+Alt+K held down, then the gate's question.
  const bool holding = engine::Input::GetKey(KeyCode::Control) && engine::Input::GetKey(KeyCode::Alt) &&
                       engine::Input::GetKey(KeyCode::K);
  if (!holding) {
    held_ = 0;
    asked_ = false;
    return;
  }
  held_ += engine::Time::unscaledDeltaTime;
  // Held keys send nothing more: the loop wakes when the hold is long enough.
  if (held_ < kHoldSeconds && !asked_) engine::Engine::Current().RequestFrameIn(kHoldSeconds - held_);
  if (held_ < kHoldSeconds || asked_) return;
  asked_ = true;
  if (ParentGate* gate = ParentGate::instance.get())
    gate->Open("Leave kiosk mode", [] { Leave(); });
  else
    engine::Debug::LogWarning("Kiosk mode: there is no parent gate to ask, so kiosk mode stays on");
}

}  // namespace app
