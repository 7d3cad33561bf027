// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Synthetic line-art pages for benchmarks: white paper with opaque black outlines at least
// 3 pixels wide (rings, framed boxes, wavy closed blobs, double rings, open arcs), laid on a
// grid so that the paper around them is one large region. The same size and seed always give
// the same page.
#pragma once

#include <cstdint>

#include "engine/graphics/texture2d.h"

namespace cbbench {

struct LineArtPage {
  engine::Texture2D texture;
  int backgroundX = 0, backgroundY = 0;  // a pixel of the large paper region around the shapes
  int smallX = 0, smallY = 0;            // the centre of the small circle in the first cell
};

// A square page of size x size pixels (size >= 64).
LineArtPage MakeLineArtPage(int size, std::uint32_t seed = 1);

// The page of that size, made on first use and kept for the run (benchmarks reuse it).
const LineArtPage& CachedLineArtPage(int size);

}  // namespace cbbench
