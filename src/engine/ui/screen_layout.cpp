// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/screen_layout.h"

#include "engine/core/game_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "platform/i18n.h"

namespace engine::layout {

// Follow lays the screen out again only when the window's pixel size differs from the last one
// handled; Awake and Relayout force it. The scaler is set first because it decides the canvas
// units, then before, describe, the parts and after run in that order, each with its own context.
void ScreenLayout::Follow(bool force) {
  if (!force && Screen::width == width_ && Screen::height == height_) return;
  width_ = Screen::width;
  height_ = Screen::height;
  const ScreenShape shape = ScreenShape::Current();
  auto* root = dynamic_cast<RectTransform*>(&transform());
  auto* canvas = GetComponent<Canvas>();
  if (scaleCanvas)
    if (auto* scaler = GetComponent<CanvasScaler>()) {
      scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
      scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
      scaler->referenceResolution = ReferenceFor(shape.tall);
    }
  const Theme& theme = Theme::For(shape);
  const bool rtl = followReading && platform::i18n::IsRightToLeft();
  // Built anew for each callback, with the root layout updated first: the scaler settings above,
  // or the callback before, may have changed the root's size.
  auto context = [&] {
    if (canvas) canvas->UpdateRootLayout();
    return Context{theme, shape, root ? root->rect().size() : glm::vec2(width_, height_), rtl};
  };
  if (before) before(context());
  if (describe && root) Apply(describe(context()), *root, rtl);
  for (const auto& part : parts_)
    if (root) Apply(part(context()), *root, rtl);
  if (after) after(context());
}

}  // namespace engine::layout
