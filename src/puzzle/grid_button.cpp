// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/grid_button.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"

namespace app {

// Drives a tile's animations by state name: Roll and Appear both go through PlayState, which does
// nothing when the object has no animator.
void GridButton::PlayState(const char* state) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play(state);
}

void GridButton::Roll() { PlayState("Roll"); }

void GridButton::Appear() {
  if (image) image->gameObject().SetActive(true);
  PlayState("Appear");
}

}  // namespace app
