// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SelectColor: a plain colour swatch. Releasing the pointer on it makes the tint of its own
// image the current colour.
#pragma once

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

namespace app {

class SelectColor : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  // The colouring screen's shared state (the current colour), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;
  // The swatch takes the press itself: a release is only heard by the object that took it.
  void OnPointerDown(engine::PointerEventData& /*eventData*/) override {}
  void OnPointerUp(engine::PointerEventData& eventData) override;
};

}  // namespace app
