// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Resolve(gameObject()).interactable; }

bool Selectable::MayPress(const PointerEventData& e) const {
  return isActiveAndEnabled() && IsInteractable() && e.button == PointerEventData::InputButton::Left;
}

// A graphic assigned beforehand is kept; the object's own is only the default.
void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Again at Start: a graphic added after the control is on the object by then.
void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  // Forced because an earlier pass may have recorded the state while there was no graphic to tint.
  ApplyState(true);
}

void Selectable::OnEnable() { ApplyState(true); }

// The exit or release may not arrive while the control is disabled, so both flags are dropped
// here; otherwise it could come back looking hovered or pressed.
void Selectable::OnDisable() {
  isPointerInside_ = false;
  isPointerDown_ = false;
  ApplyState(true);
}

// Catches changes that no pointer event announces, such as interactable or a group above being
// switched.
void Selectable::LateUpdate() { ApplyState(false); }

// The order ranks the states: disabled wins over pressed, and pressed over hovered. A press
// dragged off the control still shows as pressed until release.
Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (isPointerDown_) return State::Pressed;
  if (isPointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState(bool force) {
  State s = CurrentState();
  if (!force && appliedOnce_ && s == applied_) return;
  applied_ = s;
  appliedOnce_ = true;
  Graphic* g = targetGraphic.get();
  if (!g || transition != Transition::ColorTint) return;
  Color c = colors.normalColor;
  switch (s) {
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Disabled:
      c = colors.disabledColor;
      break;
    case State::Normal:
      break;
  }
  g->tint = c * colors.colorMultiplier;
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!MayPress(e)) return;
  isPointerDown_ = true;
  ApplyState(false);
}

// Does not ask MayPress: a control that became uninteractable while held must still let go of its
// press.
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  isPointerDown_ = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  isPointerInside_ = true;
  ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  isPointerInside_ = false;
  ApplyState(false);
}

}  // namespace engine
