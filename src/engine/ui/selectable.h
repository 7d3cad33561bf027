// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Selectable: the base of the controls (buttons, toggles, sliders). It is interactable when
// its own flag and every canvas group above it allow, and shows its state (normal, hovered,
// pressed, disabled) by tinting its target graphic, by default the graphic on its object.
// Controls that override LateUpdate or the pointer handlers call these first.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
  };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 protected:
  // Left button (or a finger), on an active and interactable control.
  bool MayPress(const PointerEventData& eventData) const;

  bool isPointerInside_ = false;
  bool isPointerDown_ = false;

 private:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  State CurrentState() const;
  void ApplyState(bool force);
  State applied_ = State::Normal;
  bool appliedOnce_ = false;
};

}  // namespace engine
