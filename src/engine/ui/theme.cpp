// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/theme.h"

#include <algorithm>

#include "engine/input/screen.h"

namespace engine::layout {

ScreenShape ScreenShape::Of(int width, int height, float dpi) {
  const float points = static_cast<float>(std::min(width, height)) * 160.0f / std::max(dpi, 1.0f);
  ScreenShape s;
  s.kind = points < 600 ? ScreenClass::Phone : points < 1000 ? ScreenClass::Tablet : ScreenClass::Desktop;
  s.tall = height > width;
  return s;
}

ScreenShape ScreenShape::Current() { return Of(Screen::width, Screen::height, Screen::dpi); }

namespace {
// Every canvas is scaled to the window from a 1280 x 800 layout (800 x 1280 when tall), so the
// measures hold alike for every class today; a class that needs its own changes them here.
Theme Make(ScreenShape /*shape*/) { return Theme{}; }

const Theme kThemes[3][2] = {
    {Make({ScreenClass::Phone, false}), Make({ScreenClass::Phone, true})},
    {Make({ScreenClass::Tablet, false}), Make({ScreenClass::Tablet, true})},
    {Make({ScreenClass::Desktop, false}), Make({ScreenClass::Desktop, true})},
};
}  // namespace

const Theme& Theme::For(ScreenShape shape) { return kThemes[static_cast<int>(shape.kind)][shape.tall ? 1 : 0]; }

}  // namespace engine::layout
