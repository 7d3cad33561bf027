// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_walker.h"

namespace engine {

// Combines canvas groups in two directions: Apply folds one group into a state carried down the
// tree, while Resolve starts at an object and climbs. Alphas multiply, and either flag stays true
// only if every group agrees.
void CanvasGroup::Apply(State& s) const {
  if (ignoreParentGroups) s = {};
  s.alpha *= alpha;
  s.interactable = s.interactable && interactable;
  s.blocksRaycasts = s.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& object) {
  State s;
  for (const GameObject* g = &object; g; g = g->parent()) {
    bool stop = false;
    for (auto& c : g->components()) {
      if (!(ui::KindOf(*c) & ui::kGroup)) continue;
      auto* group = static_cast<CanvasGroup*>(c.get());
      if (!group->alive() || !group->enabled()) continue;
      s.alpha *= group->alpha;
      s.interactable = s.interactable && group->interactable;
      s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
      // The climb ends only after this object's remaining groups have been folded in too.
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return s;
}

}  // namespace engine
