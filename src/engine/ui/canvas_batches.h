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
// BatchList keeps its storage between frames, so an unchanged frame allocates nothing.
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

class BatchList {
 public:
  // Forgets the batches but keeps their storage.
  void Clear() { count_ = 0; }
  // The batch to add triangles to: the last one when it has the same texture, clip and
  // blend, otherwise a fresh one appended after it.
  platform::RenderBatch& Next(std::uint64_t texture, bool clipped, const platform::ClipRect& clip,
                              platform::BlendMode blend = platform::BlendMode::Alpha);
  std::span<const platform::RenderBatch> batches() const { return {items_.data(), count_}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::vector<platform::RenderBatch> items_;
  std::size_t count_ = 0;
};

// Every canvas that draws on its own, in draw order: root canvases and nested canvases with
// overrideSorting, active and enabled. Replaces the contents of out.
void CollectCanvasDrawOrder(std::vector<Canvas*>& out);

// Appends the triangles of one draw unit (a canvas from CollectCanvasDrawOrder): its
// graphics in hierarchy order, leaving out nested canvases that draw on their own.
void BuildCanvasBatches(Canvas& canvas, BatchList& out);

}  // namespace engine::ui
