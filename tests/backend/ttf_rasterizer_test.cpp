// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL_ttf rasterizer: white text whose alpha is the glyph coverage, measured exactly as
// drawn, wrapped at a width, bold from the font's bold sibling, and a clear error for a font
// that cannot be opened.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text_rasterizer.h"

namespace {

std::string Font(const char* file) {
  const char* assets = std::getenv("CB_ASSETS");
  return std::string(assets ? assets : "assets") + "/fonts/" + file;
}

TEST(TtfRasterizer, DrawsWhiteCoverageMeasuredAsDrawn) {
  auto ttf = platform::CreateTtfRasterizer();
  platform::TextStyle style{Font("Quicksand-Regular.ttf"), 32};
  platform::Image image;
  std::string error;
  ASSERT_TRUE(ttf->Rasterize("Colour", style, image, error)) << error;
  ASSERT_GT(image.width, 60);
  ASSERT_GT(image.height, 20);
  int covered = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    EXPECT_EQ(image.rgba[i], 255);
    EXPECT_EQ(image.rgba[i + 2], 255);
    covered += image.rgba[i + 3] > 128;
  }
  EXPECT_GT(covered, 100);
  int w = 0, h = 0;
  ASSERT_TRUE(ttf->Measure("Colour", style, w, h));
  EXPECT_EQ(w, image.width);
  EXPECT_EQ(h, image.height);

  // Bold comes from the sibling file and is wider; wrapping makes lines.
  platform::TextStyle bold = style;
  bold.bold = true;
  int bw = 0, bh = 0;
  ASSERT_TRUE(ttf->Measure("Colour", bold, bw, bh));
  EXPECT_GT(bw, w);
  platform::TextStyle wrapped = style;
  wrapped.wrapWidth = w + 4;
  int ww = 0, wh = 0;
  ASSERT_TRUE(ttf->Measure("Colour Colour Colour", wrapped, ww, wh));
  EXPECT_LE(ww, wrapped.wrapWidth);
  EXPECT_GE(wh, 3 * h - 3);

  ASSERT_TRUE(ttf->Rasterize("", style, image, error));
  EXPECT_EQ(image.width, 0);
}

TEST(TtfRasterizer, NamesAFontThatCannotBeOpened) {
  auto ttf = platform::CreateTtfRasterizer();
  platform::Image image;
  std::string error;
  EXPECT_FALSE(ttf->Rasterize("x", {"/nowhere/none.ttf", 20}, image, error));
  EXPECT_NE(error.find("/nowhere/none.ttf"), std::string::npos) << error;
  int w = 1, h = 1;
  EXPECT_FALSE(ttf->Measure("x", {"/nowhere/none.ttf", 20}, w, h));
  EXPECT_EQ(w, 0);
}

// A text in letters Quicksand lacks (a page titled in Russian, Arabic or Chinese, or with a
// rainbow emoji) is drawn in the font beside it that has them, exactly as that font draws
// it, never as empty boxes; Latin stays in Quicksand.
TEST(TtfRasterizer, TextsInOtherScriptsAreSetInAFontThatHasTheirLetters) {
  auto ttf = platform::CreateTtfRasterizer();
  const struct {
    const char* text;
    const char* font;
  } cases[] = {
      {"Colour", "Quicksand-Regular.ttf"},
      {"Кошка и клубок", "DejaVuSans.ttf"},
      {"قطة وكرة صوف", "DejaVuSans.ttf"},
      {"猫和毛线球", "wqy-microhei.ttc"},
      {"Rainbow \xF0\x9F\x8C\x88", "Symbola_hint.ttf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    platform::Image asked, direct;
    std::string error;
    ASSERT_TRUE(ttf->Rasterize(c.text, {Font("Quicksand-Regular.ttf"), 32}, asked, error)) << error;
    ASSERT_TRUE(ttf->Rasterize(c.text, {Font(c.font), 32}, direct, error)) << error;
    EXPECT_EQ(asked.width, direct.width);
    EXPECT_EQ(asked.height, direct.height);
    EXPECT_TRUE(asked.rgba == direct.rgba);
    int w = 0, h = 0;
    ASSERT_TRUE(ttf->Measure(c.text, {Font("Quicksand-Regular.ttf"), 32}, w, h));
    EXPECT_EQ(w, asked.width);
  }
}

}  // namespace

