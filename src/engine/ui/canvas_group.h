// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CanvasGroup: fades, disables or lets touches through a whole branch of the UI. Its alpha
// multiplies into every graphic below it; interactable false disables the controls below;
// blocksRaycasts false makes the graphics below invisible to pointers, so touches reach
// what lies under them. Groups nest (values combine) unless one ignores its parents.
#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The combined effect of the enabled groups on the object and above it.
  static State Resolve(const GameObject& object);
  // Folds this group into the state inherited from above (for walks that go downward).
  void Apply(State& inherited) const;
};

}  // namespace engine
