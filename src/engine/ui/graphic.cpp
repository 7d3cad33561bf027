// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Finds the rect transform and canvas a graphic depends on, and supplies the plain coloured quad
// drawn by graphics without a mesh of their own.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
  // Starts at the graphic's own object; a disabled canvas is passed over for one further up.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->alive() && canvas->enabled()) return canvas;
  return nullptr;
}

void Graphic::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
  mesh.AddQuad(context.rect, {0, 0, 1, 1}, drawColor());
}

}  // namespace engine
