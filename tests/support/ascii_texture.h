// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Small textures drawn as text for pixel tests: one character a pixel, rows written top row
// first as the picture is read (the texture itself stores its bottom row first). A picture
// read back with AsciiPicture compares as text, so a failing test shows both pictures.
//   '#' opaque black   '.' opaque white   'r' red     'y' yellow   'c' cyan      'l' light grey
//   'g' dark green     'b' blue           'k' dark grey            'R' dark red
//   'm' grey of luma exactly 0.6 (dark)   'n' the next grey up (light)
//   't' transparent black                 'w' transparent white
// Any other colour reads back as '?'.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

namespace cbtest {

struct AsciiColour {
  char symbol;
  engine::Color32 colour;
};

inline const std::vector<AsciiColour>& AsciiPalette() {
  static const std::vector<AsciiColour> palette = {
      {'#', {0, 0, 0, 255}},     {'.', {255, 255, 255, 255}}, {'r', {255, 0, 0, 255}},     {'y', {255, 255, 0, 255}},
      {'c', {0, 255, 255, 255}}, {'l', {200, 200, 200, 255}}, {'g', {0, 100, 0, 255}},     {'b', {0, 0, 255, 255}},
      {'k', {64, 64, 64, 255}},  {'R', {128, 0, 0, 255}},     {'m', {153, 153, 153, 255}}, {'n', {154, 154, 154, 255}},
      {'t', {0, 0, 0, 0}},       {'w', {255, 255, 255, 0}},
  };
  return palette;
}

inline engine::Color32 AsciiColor32(char symbol) {
  for (const auto& entry : AsciiPalette())
    if (entry.symbol == symbol) return entry.colour;
  throw std::invalid_argument(std::string("ascii texture: no colour for '") + symbol + "'");
}

inline engine::Color AsciiColor(char symbol) { return engine::Color(AsciiColor32(symbol)); }

inline char AsciiSymbol(engine::Color32 colour) {
  for (const auto& entry : AsciiPalette())
    if (entry.colour == colour) return entry.symbol;
  return '?';
}

// A texture of the picture, with no change pending: pendingUploadArea() after Apply() shows
// only what the code under test changed.
inline engine::Texture2D AsciiTexture(const std::vector<std::string_view>& rows) {
  const int h = static_cast<int>(rows.size());
  const int w = h ? static_cast<int>(rows.front().size()) : 0;
  engine::Texture2D tex(w, h);
  int y = h - 1;
  for (std::string_view row : rows) {
    if (static_cast<int>(row.size()) != w) throw std::invalid_argument("ascii texture: rows differ in length");
    for (int x = 0; x < w; ++x) tex.data()[static_cast<std::size_t>(y) * w + x] = AsciiColor32(row[x]);
    --y;
  }
  return tex;
}

// The rows joined by line ends, top row first: the form AsciiPicture reads a texture back in.
inline std::string AsciiLines(const std::vector<std::string_view>& rows) {
  std::string out;
  for (std::string_view row : rows) {
    out += row;
    out += '\n';
  }
  return out;
}

inline std::string AsciiPicture(const engine::Texture2D& tex) {
  std::string out;
  const int w = tex.width();
  for (int y = tex.height() - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) out += AsciiSymbol(tex.data()[static_cast<std::size_t>(y) * w + x]);
    out += '\n';
  }
  return out;
}

}  // namespace cbtest
