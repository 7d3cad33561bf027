// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Button: a control that runs its onClick listeners when clicked (pressed and released over
// it) or pressed from code, while interactable. A button that is not interactable stays
// visible, tinted as disabled, and ignores presses.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Presses the button as a click would: listeners run only when interactable.
  void Press() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
  }
  void OnPointerClick(PointerEventData& eventData) override {
    if (eventData.button == PointerEventData::InputButton::Left) Press();
  }
};

}  // namespace engine
