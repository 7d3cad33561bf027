// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorPickerSelector: the swatch that opens the colour picker. Its face shows the colour
// last picked. Touching it brings back the tool of the palette now shown, lowers every pen
// (the current colour is white while the picker is open) and opens the picker's panel.
#pragma once

#include <memory>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"

namespace app {

class ColorPicker;

class ColorPickerSelector : public engine::Component, public engine::IPointerDownHandler {
 public:
  // The colouring screen's shared state (its sounds), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;
  engine::Ref<ColorPicker> picker;                             // the picker it follows
  engine::Ref<engine::GameObject> ColorPickerPanel;            // the panel it opens
  engine::Color SelectedPickerColor = engine::Color::white();  // the last colour picked
  engine::Ref<engine::Image> BgImage;                          // the swatch face

  // The swatch follows picker from its creation, or from its start when picker is set
  // after the component was added.
  void Awake() override { Follow(); }
  void Start() override { Follow(); }
  void OnDestroy() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;

 private:
  void Follow();
  void ColorChanged(const engine::Color& color);

  engine::Ref<ColorPicker> heard_;
  int listener_ = 0;
};

}  // namespace app
