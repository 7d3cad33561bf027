// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/toggle_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/toggle.h"

namespace engine {

// Keeps toggles that share a group from being on together. No member list is stored: each query
// searches for toggles afresh, so one that is disabled or has its group changed drops out of the
// next result.
std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (Toggle* t : GameObject::FindObjectsOfType<Toggle>())
    if (t->group.get() == this && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
  for (Toggle* t : Members())
    if (t != &toggle && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (Toggle* t : Members())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool allow = allowSwitchOff;
  // Toggle::Set refuses to switch off the last toggle on while this is false, so it is raised for
  // the loop and then put back.
  allowSwitchOff = true;
  for (Toggle* t : Members()) t->Set(false, sendCallback);
  allowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  for (Toggle* t : Members()) {
    if (t == &toggle || !t->isOn()) continue;
    // Bypasses Toggle::Set, so the graphic and the event that Set would handle are dealt with
    // here.
    t->isOn_ = false;
    t->ShowGraphic();
    if (sendCallback) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> members = Members();
  if (members.empty()) return;
  Toggle* first = nullptr;
  for (Toggle* t : members)
    if (t->isOn()) {
      first = t;
      break;
    }
  if (!first && !allowSwitchOff) {
    first = members.front();
    first->SetIsOn(true);
  }
  // If the second and third members are both on, the second stays on and the third is switched
  // off.
  if (first) NotifyToggleOn(*first, true);
}

}  // namespace engine
