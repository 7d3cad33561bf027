// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorImage: a preview that shows the picker's colour: the Image on its own object is
// tinted with every colour the picker reports.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/ui/image.h"

namespace app {

class ColorPicker;

class ColorImage : public engine::Component {
 public:
  engine::Ref<ColorPicker> picker;   // the picker to follow
  engine::Ref<engine::Image> image;  // taken from this object when created

  // The preview follows picker from its creation, or from its start when picker is set
  // after the component was added.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Follow();
  void ColorChanged(const engine::Color& color);

  engine::Ref<ColorPicker> heard_;
  int listener_ = 0;
};

}  // namespace app
