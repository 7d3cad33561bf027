// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::ShowGraphic() {
  // Hides by alpha alone, so the graphic's object stays active.
  if (Graphic* g = graphic.get()) g->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::Start() {
  Selectable::Start();
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
  group = newGroup;
  if (isOn_ && newGroup && isActiveAndEnabled()) newGroup->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* g = group.get();
  bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  // The last toggle on in a group that must keep one on stays on.
  if (!on && inGroup && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
  // Changed before the group is told, so listeners of the toggles it switches off already see this
  // one on.
  isOn_ = on;
  if (on && inGroup) g->NotifyToggleOn(*this, notify);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (!MayPress(e)) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
