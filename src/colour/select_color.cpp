// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/select_color.h"

#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "colouring/colouring_context.h"
#include "engine/ui/image.h"

namespace app {

// CurrentColor is set before ColorSelection, which tints the indicator and the key from it.
// Without an Image on this object, a context or a current brush, the release changes nothing.
void SelectColor::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  const engine::Image* image = GetComponent<engine::Image>();
  const ColouringContext* screen = ContextOr(context);
  Brush* brush = screen ? screen->currentBrush.get() : nullptr;
  if (!image || !brush) return;
  brush->CurrentColor = image->color;
  brush->ColorSelection();
}

}  // namespace app
