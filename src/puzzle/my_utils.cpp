// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/my_utils.h"

namespace app {

// Switches canvas groups fully on or off. EnableCG and DisableCG set the same three fields to
// opposite values, so either one undoes the other completely.
void MyUtils::EnableCG(engine::CanvasGroup& group) {
  group.alpha = 1;
  group.interactable = true;
  group.blocksRaycasts = true;
}

void MyUtils::DisableCG(engine::CanvasGroup& group) {
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
}

void MyUtils::HideAllCGs(std::span<const engine::Ref<engine::CanvasGroup>> groups) {
  for (const auto& g : groups)
    if (g) DisableCG(*g);
}

}  // namespace app
