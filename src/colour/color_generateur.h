// ColorGenerateur: builds the row of pens for the palette of the current tool inside the
// content rect of the pens' scroll view. Switching palettes rebuilds the row; asking for
// the palette already shown does nothing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace app {

class ColorGenerateur : public engine::Component {
 public:
  static inline engine::Ref<ColorGenerateur> instance;

  engine::Template Bucket;  // a fill pen: UI image + SelectPen, tagged "Bucket"
  engine::Template Brush;   // a brush pen: UI image + SelectPen, tagged "Brush"
  engine::Ref<engine::RectTransform> PenParent;
  int BrushDistance = 100;  // pitch between pens, in UI units
  int BucketDistance = 100;
  bool isBucket = false;  // true while the fill palette is shown

  void Awake() override;
  // The screen opens on the fill palette.
  void Start() override;

  void GenerateBucket();
  void GenerateBrush();
};

}  // namespace app
