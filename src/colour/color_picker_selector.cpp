// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_picker_selector.h"

#include <string>

#include "colour/color_generateur.h"
#include "colour/color_picker.h"
#include "colour/select_pen.h"
#include "colouring/colouring_context.h"
#include "colouring/paint_tool.h"
#include "engine/anim/tweens.h"
#include "engine/core/debug.h"
#include "engine/ui/toggle.h"

namespace app {

void ColorPickerSelector::Follow() {
  if (listener_ && heard_) return;
  ColorPicker* target = picker.get();
  if (!target) return;
  heard_ = target;
  listener_ = target->onValueChanged.AddListener([this](const engine::Color& c) { ColorChanged(c); });
}

void ColorPickerSelector::OnDestroy() {
  if (ColorPicker* target = heard_.get(); target && listener_) target->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

void ColorPickerSelector::ColorChanged(const engine::Color& color) {
  // Stored first, so the colour is kept even when there is no face to tint.
  SelectedPickerColor = color;
  if (engine::Image* face = BgImage.get()) face->color = color;
}

void ColorPickerSelector::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (const ColouringContext* screen = ContextOr(context)) screen->PlaySfx(static_cast<int>(Sound::selectColor));
  if (engine::Image* face = BgImage.get())
    engine::tween::Scale(face->transform(), {1.0f, 1.0f, 1.0f}, 0.8f, platform::Ease::OutBounce);

  // Opening the picker while the eraser or the zoom is active brings back the tool of the
  // palette shown, so the picked colour goes to a fill or a brush stroke.
  const ColouringContext* screen = ContextOr(context);
  if (ColorGenerateur* generator = screen && screen->pens ? screen->pens.get() : ColorGenerateur::instance.get()) {
    const std::string name = generator->isBucket ? "Bucket" : "Brush";
    engine::GameObject* object = engine::GameObject::Find(name);
    engine::Toggle* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle)
      engine::Debug::LogWarning("ColorPickerSelector: no toggle named " + name + " in the scene");
    else if (!toggle->isOn())
      toggle->SetIsOn(true);
  }

  for (SelectPen* pen : engine::GameObject::FindObjectsOfType<SelectPen>()) pen->test();
  if (engine::GameObject* panel = ColorPickerPanel.get()) panel->SetActive(true);
}

}  // namespace app
