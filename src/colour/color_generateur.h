// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorGenerateur: builds the row of pens for the palette of the current tool inside the
// content rect of the pens' scroll view. Switching palettes rebuilds the row; asking for
// the palette already shown does nothing. Each palette keeps its choice (its lifted pen, or
// the picker's colour) while the other one is shown, and gets it back with its row; the
// colour of each tool also shows on a dot on the tool's key.
#pragma once

#include <memory>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace app {


class ColorGenerateur : public engine::Component {
 public:
  static inline engine::Ref<ColorGenerateur> instance;
  // The colouring screen's shared state (the current colour), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;

  engine::Template Bucket;  // a fill pen: UI image + SelectPen, tagged "Bucket"
  engine::Template Brush;   // a brush pen: UI image + SelectPen, tagged "Brush"
  engine::Ref<engine::RectTransform> PenParent;
  int BrushDistance = 100;  // pitch between pens, in UI units
  int BucketDistance = 100;
  bool isBucket = false;  // true while the fill palette is shown
  // The dots on the bucket's and the brush's keys, tinted with each tool's colour.
  engine::Ref<engine::Image> BucketKey, BrushKey;

  // What a palette had chosen when the other one took the strip: the lifted pen (-1 for a
  // colour from the picker, which lifts none) and the colour.
  struct Choice {
    int pen = 0;
    engine::Color colour = engine::Color::white();
    bool made = false;  // false until the palette was shown and left
  };
  Choice bucketChoice, brushChoice;

  void Awake() override;
  // The screen opens on the fill palette.
  void Start() override;

  void GenerateBucket();
  void GenerateBrush();

 private:
  // Keeps the shown palette's choice in choice (nothing when no row is shown).
  void Keep(Choice& choice) const;
  // Makes the palette's choice current (its first pen until it has one) and points the
  // current colour's key dot at key.
  void Bring(const Choice& choice, const engine::Color* firstPen, const engine::Ref<engine::Image>& key);
};

}  // namespace app
