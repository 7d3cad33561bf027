// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text rasterising: turns a UTF-8 string into a coverage picture with a TrueType font.
// The SDL2_ttf rasterizer serves windows and offscreen runs alike; until it is installed a
// null one measures nothing, so engine tests run without fonts.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/image_codec.h"

namespace platform {

struct TextStyle {
  std::string fontPath;  // a .ttf file
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;     // pixels; 0: one line
  int lineAlign = 0;     // how wrapped lines sit: 0 left, 1 centred, 2 right
};

class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // White text whose alpha is the glyph coverage, top row first. False (and error) when the
  // font cannot be opened; an empty text gives a 0 x 0 image and true.
  virtual bool Rasterize(std::string_view utf8, const TextStyle& style, Image& out, std::string& error) = 0;
  // Width and height in pixels of the text as Rasterize would draw it.
  virtual bool Measure(std::string_view utf8, const TextStyle& style, int& width, int& height) = 0;

  static TextRasterizer& Instance();
  static void SetInstance(std::unique_ptr<TextRasterizer> r);
};

std::unique_ptr<TextRasterizer> CreateTtfRasterizer();

}  // namespace platform
