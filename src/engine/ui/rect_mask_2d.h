// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RectMask2D: clips everything below it to its rect, both drawing (a clip rectangle on the
// batches) and pointer hits. Nested masks clip to their overlap. Scroll views use one on
// their viewport. Axis-aligned rects only: a turned mask clips to its screen bounds.
#pragma once

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class RectMask2D : public Component {
 public:
  RectTransform* rectTransform() const;
};

}  // namespace engine
