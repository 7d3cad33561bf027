// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A colour swatch: releasing the pointer on it makes its tint the current colour.
#include "colour/select_color.h"

#include <gtest/gtest.h>

#include "palette_screen.h"

using namespace colourtest;

namespace {
class SelectColorTest : public PaletteScreen {};
}  // namespace

TEST_F(SelectColorTest, SwatchTintBecomesCurrentOnRelease) {
  Image* swatch = MakeImage("Swatch", canvas->transform(), {300, -200}, {60, 60});
  swatch->color = Color(0.2f, 0.4f, 0.6f, 1);
  swatch->gameObject().AddComponent<app::SelectColor>();
  Frame();
  Frame();
  const Color before = brush->CurrentColor;

  Down(700, 100);
  EXPECT_EQ(Current(), before);  // the press alone changes nothing
  Up(700, 100);
  EXPECT_EQ(Current(), Color(0.2f, 0.4f, 0.6f, 1));
}
