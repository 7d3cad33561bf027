// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas batches: the UI's own triangles for the renderer, in screen pixels (origin
// bottom-left, y up), each vertex tinted with the graphic's colour times its canvas groups'
// alpha, uv with v = 0 at the texture's bottom row, and RectMask2D clip rectangles
// (intersected when nested). Batches are in draw order: later siblings on top.
//
// For the renderer, once a frame:
//   CollectCanvasDrawOrder(units);            // also brings canvas sizes and layouts up to date
//   for (Canvas* c : units) { list.Clear(); BuildCanvasBatches(*c, list); draw list.batches() }
// A unit whose renderCamera() is null is an overlay: it draws over everything the cameras
// drew. Any other unit draws after that camera's sprites. Units come sorted: camera units by
// camera depth, then sortingOrder; overlay units after them by sortingOrder; ties keep
// hierarchy order. Texture ids are engine::TextureId (texture_ids.h); 0 is plain white.
// BatchList keeps its storage between frames, so an unchanged frame allocates nothing. It
// also keeps the frame's draw items: every Next call starts one (a graphic's mesh, a sprite),
// so the renderer can compare one frame's items with the last one's, whatever drew them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/backend.h"

namespace engine {
class Canvas;
}

namespace engine::ui {

// One drawable's triangles: a run of vertices and indices of one batch.
struct DrawItem {
  std::uint32_t batch = 0;
  std::uint32_t firstVertex = 0, vertexCount = 0;
  std::uint32_t firstIndex = 0, indexCount = 0;
};

class BatchList {
 public:
  // Forgets the batches and items but keeps their storage.
  void Clear() {
    count_ = 0;
    draws_.clear();
  }
  // The batch to add one drawable's triangles to: the last one when it has the same texture,
  // clip and blend, otherwise a fresh one appended after it. Starts a new draw item.
  platform::RenderBatch& Next(std::uint64_t texture, bool clipped, const platform::ClipRect& clip,
                              platform::BlendMode blend = platform::BlendMode::Alpha);
  std::span<const platform::RenderBatch> batches() const { return {items_.data(), count_}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // The draw items in draw order, with their vertex and index counts as they stand now.
  std::span<const DrawItem> draws();
  // The same as the last draws() call gave, counts unchanged since.
  std::span<const DrawItem> drawItems() const { return draws_; }

 private:
  std::vector<platform::RenderBatch> items_;
  std::size_t count_ = 0;
  std::vector<DrawItem> draws_;
};

// Every canvas that draws on its own, in draw order: root canvases and nested canvases with
// overrideSorting, active and enabled. Replaces the contents of out.
void CollectCanvasDrawOrder(std::vector<Canvas*>& out);

// Appends the triangles of one draw unit (a canvas from CollectCanvasDrawOrder): its
// graphics in hierarchy order, leaving out nested canvases that draw on their own.
void BuildCanvasBatches(Canvas& canvas, BatchList& out);

}  // namespace engine::ui
