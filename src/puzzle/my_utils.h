// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MyUtils: shows and hides panel groups (the puzzle screen's grid, game and settings
// panels). A shown group is opaque, interactable and takes touches; a hidden one is
// transparent, inert and lets touches through to what lies below.
#pragma once

#include <span>

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"

namespace app {

struct MyUtils {
  static void EnableCG(engine::CanvasGroup& group);
  static void DisableCG(engine::CanvasGroup& group);
  // DisableCG on every group, in order; groups that are gone are skipped.
  static void HideAllCGs(std::span<const engine::Ref<engine::CanvasGroup>> groups);
};

}  // namespace app
