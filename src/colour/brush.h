// Brush: the holder of the colouring screen's current colour, with an on-screen indicator
// tinted to match. Every writer of CurrentColor calls ColorSelection afterwards.
#pragma once

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/ui/image.h"

namespace app {

class Brush : public engine::Component {
 public:
  engine::Color CurrentColor = engine::Color::white();
  engine::Ref<engine::Image> image;

  void Start() override { ColorSelection(); }
  // Re-tints the indicator with the current colour.
  void ColorSelection() {
    if (image) image->color = CurrentColor;
  }
};

}  // namespace app
