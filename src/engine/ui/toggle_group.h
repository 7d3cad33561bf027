// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ToggleGroup: makes its toggles (those whose group is this) act as one choice: at most one
// is on, and unless allowSwitchOff, exactly one once the group has started.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  // The enabled toggles of this group that are on.
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  // Switches every toggle off, even when the group does not allow it.
  void SetAllTogglesOff(bool sendCallback = true);
  // Switches the others off because toggle went on.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  // Leaves one toggle on (the first in the scene) unless switching off is allowed.
  void EnsureValidState();

  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  bool AnyOtherOn(const Toggle& toggle) const;
  std::vector<Toggle*> Members() const;
};

}  // namespace engine
