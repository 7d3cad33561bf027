// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Toggle: an on/off control. A click flips it; its graphic (a check mark) shows only while
// it is on; onValueChanged reports each real change. In a ToggleGroup, switching one on
// switches the others off, and a group that does not allow switching off keeps one on.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;    // shown while on
  Ref<ToggleGroup> group;  // set before the toggle is first enabled, or through SetGroup
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  // Joins a group (or none); switching on here switches the group's others off.
  void SetGroup(ToggleGroup* newGroup);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine
