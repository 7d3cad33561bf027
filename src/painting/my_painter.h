// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MyPainter: paints on a render target shown by the UI element it sits on (a square RawImage
// whose pivot is its bottom-left corner). For every brush segment or bucket tap it first
// finds, on the CPU, the pixels of the touched area of the line art `original`: a scanline
// flood fill over the line art, kept inside the segment's bounding box. Then it draws each
// run it found as a one-pixel line into `drawing`, whose material's shader does the
// colouring (paint_materials.h: the soft brush colours a soft-edged band around the segment,
// the bucket fills). The line art alone decides the regions, so colours painted earlier
// never stop a fill. Its own tool, colour, width and hardness change through the public
// operations that buttons call.
#pragma once

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "colouring/paint_tool.h"
#include "colouring/texture_extension.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "painting/paint_data.h"

namespace engine {
class Camera;
}

namespace app {

class MyPainter : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  // Runs whose neighbour rows are still to be looked at.
  std::deque<FloodFillRange> ranges;
  // A line-art pixel has red, green and blue all below this.
  static constexpr float tolerance = 0.05f;
  engine::RenderTexturePtr drawing;
  // The line art: square, its side is `size`.
  engine::TexturePtr original;
  engine::Color color = engine::Color::gray();
  float hardness = 3;
  // Brush radius in pixels; Bigger and Smaller hold it within kMinWidth .. kMaxWidth.
  float lineWidth = 20;
  std::shared_ptr<engine::Material> bucketMaterial;
  std::shared_ptr<engine::Material> brushMaterial;
  PaintTool tool = PaintTool::PaintBrush;
  // The pointer and the end of the last segment, in drawing pixels from the bottom-left.
  glm::vec2 currentMousePosition{0.0f};
  glm::vec2 previousMousePosition{0.0f};
  engine::Ref<engine::RectTransform> myRect;
  // The line art's pixels, row-major, bottom row first. Bytes hold the picture's values
  // exactly at a quarter of the memory of float colours.
  std::vector<engine::Color32> oriPixels;
  // Visited marks of the fill, element y * size + x; each stroke clears them in its own box.
  std::vector<std::uint8_t> pixelsChecked;
  PaintData data;
  int size = 0;

  static constexpr float kMinWidth = 5;
  static constexpr float kMaxWidth = 200;

  void Start() override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // For buttons.
  void Bigger();
  void Smaller();
  void ChangeColor();
  void Bucket();
  void Brush();
  void Clear();

  // The screen point through the camera onto this rect, in drawing pixels.
  void SetCurrentMousePosition(glm::vec3 pos, engine::Camera* cam);
  // A brush segment from the previous point, or with any other tool the whole area under
  // the pointer; nothing when the pointer is off the drawing.
  void Draw();
  void PaintLine(glm::vec2 from, glm::vec2 to, float rad);
  // One run of the fill through (x, y), drawn and queued.
  void LinearFill(int x, int y);
  // A line primitive from (x, y) to (x2, y2) in the colour, with the active pass.
  void DrawLine(float x, float x2, float y, float y2);
  // Whether line-art pixel i is paper rather than line.
  bool CheckPixel(int i) const;

 private:
  void Convert(const engine::PointerEventData& eventData, glm::vec2 screen);
  void Limits();
  // CheckPixel of every pixel, made at start-up from oriPixels: the fill reads it a word at
  // a time.
  std::vector<std::uint8_t> paper_;
  // The box as whole columns and rows a scan may step onto (see PaintLine).
  int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

}  // namespace app
