// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_image.h"

#include "colour/color_picker.h"
#include "engine/core/game_object.h"

namespace app {

void ColorImage::Awake() {
  image = GetComponent<engine::Image>();
  Follow();
}

void ColorImage::Start() {
  if (!image) image = GetComponent<engine::Image>();
  Follow();
}

// A listener id together with a live heard_ means the subscription is in place, so Awake and Start
// can both call this without hearing a colour twice.
void ColorImage::Follow() {
  if (listener_ && heard_) return;
  ColorPicker* target = picker.get();
  if (!target) return;
  heard_ = target;
  listener_ = target->onValueChanged.AddListener([this](const engine::Color& c) { ColorChanged(c); });
}

void ColorImage::OnDestroy() {
  // Removal goes through heard_, since picker may point elsewhere by now. The listener captures
  // this and must not outlive the object.
  if (ColorPicker* target = heard_.get(); target && listener_) target->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void ColorImage::ColorChanged(const engine::Color& color) {
  if (engine::Image* shown = image.get()) shown->color = color;
}

}  // namespace app
