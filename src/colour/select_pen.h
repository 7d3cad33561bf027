// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SelectPen: one pen of the palette row. Touching it brings back its tool, lowers the other
// pens, lifts this one, makes its colour the current colour and plays its sound. The pen the
// row is built with chosen starts lifted and selected.
#pragma once

#include <memory>

#include "colouring/colouring_context.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/ui/event_handlers.h"

namespace app {


class SelectPen : public engine::Component, public engine::IPointerDownHandler {
 public:
  // The colouring screen's shared state (the current colour, the screen's speaker), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;
  engine::Color color = engine::Color::white();   // the colour this pen selects
  float Y = 30.0f;                                // how far a selected pen is lifted
  float tr = 0.0f;                                // resting local height, taken at start
  std::shared_ptr<engine::AudioClip> ColorAudio;  // may be absent
  bool liftAtStart = false;                       // the row's chosen pen

  void Start() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

  // Lowers every pen of the row and makes the current colour white (eraser, zoom, picker).
  void test();
  // Lifts this pen to height Y and makes its colour current, leaving the others as they are.
  void SelectThisColor();
  // Whether the pen stands lifted (or will, once it starts).
  bool lifted() const;

 private:
  void LowerRow();
  void MakeColourCurrent(const engine::Color& c) const;
  bool started_ = false;
};

}  // namespace app
