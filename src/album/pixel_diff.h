// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PixelDiff: what one edit changed in a page, kept exactly: the XOR of the pixels before and
// after over the changed rectangle, run-length coded. Applying it to the "after" pixels gives
// the "before" ones and back again, so the same diff undoes and redoes a step. Unchanged
// pixels cost a few bytes a run; a region filled with one colour over one colour costs a run
// a row; the worst case is five bytes a pixel of the rectangle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace app {

class PixelDiff {
 public:
  PixelDiff() = default;

  // The difference of two pictures of the same size (rows of `stride` pixels, bottom row
  // first) inside area.
  static PixelDiff Between(const engine::Color32* before, const engine::Color32* after, int stride,
                           engine::RectInt area);

  // XORs the difference into each given picture (rows of `stride` pixels): after becomes
  // before, before becomes after.
  void ApplyTo(engine::Color32* a, engine::Color32* b, int stride) const;
  void ApplyTo(engine::Color32* pixels, int stride) const { ApplyTo(pixels, nullptr, stride); }

  const engine::RectInt& area() const { return area_; }
  // True when no pixel differs.
  bool empty() const { return !changes_; }
  std::size_t bytes() const { return runs_.size(); }

  // A self-contained byte form, and its reader; nothing for bytes that are damaged, cut short
  // or describe pixels outside a width x height page.
  std::vector<std::uint8_t> Serialize() const;
  static std::optional<PixelDiff> Parse(std::span<const std::uint8_t> bytes, int width, int height);

 private:
  engine::RectInt area_;
  std::vector<std::uint8_t> runs_;
  bool changes_ = false;
};

}  // namespace app
