// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzle/ui_particles.h"

#include "engine/ui/rect_transform.h"

namespace app {

// Moves the effect under the given element and starts it; the anchored position is cleared after
// reparenting because it is relative to the parent.
void UIParticles::PlayParticles(engine::Transform& parent) {
  engine::Transform& t = transform();
  t.SetParent(&parent, true);
  t.SetAsFirstSibling();
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&t)) rt->SetAnchoredPosition({0, 0});
  for (auto& system : particles)
    if (system) system->Play();
}

}  // namespace app
