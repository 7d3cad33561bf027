// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Painter: paints straight into the texture of the page image it sits on. A tap with the
// bucket fills the region under the finger up to the page's own line art (with small gaps in
// the lines closed, unless a parent turned that off; a tap on a line fills the region that
// covers most of the fingertip), a tap with the brush paints a dot and a drag a hard-edged stroke from where the
// finger went down (only inside the region it began in, when a parent asks for that), the
// eraser brings back the blank page under its stroke, and a tap with the sticker stamps a
// soft red disc. Paint goes under the line art: each painted pixel is the colour shaded by the
// blank page there, so the soft edges of the lines take the colour. Before the first frame it
// fixes the page's outline (the mask: its dark line art, made opaque black), its regions, and
// keeps the blank page under "Clear". Each fill and each whole stroke (press to release) is
// one step of the page's history (PageSession), when it has one. Two fingers never paint: a
// second finger takes back what the first began (the pinch is the camera's).
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "colouring/colouring_context.h"
#include "colouring/outline_mask.h"
#include "colouring/page_regions.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Camera;
}

namespace app {

class PageSession;

class Painter : public engine::Component,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IInitializePotentialDragHandler,
                public engine::IBeginDragHandler,
                public engine::IDragHandler,
                public engine::IEndDragHandler {
 public:
  // A pixel position of a fill, one 32-bit word with x in the low half. Its 16-bit
  // coordinates bound a fillable page to 32767 pixels a side.
  struct Point {
    std::int16_t x, y;
    Point(std::int16_t x_, std::int16_t y_) : x(x_), y(y_) {}
    // Keeps the low 16 bits of each coordinate.
    Point(int x_, int y_) : x(static_cast<std::int16_t>(x_)), y(static_cast<std::int16_t>(y_)) {}
  };

  // The page's ink: pixels whose red, green and blue are all below this share of the paper's
  // brightness there (so on white paper, below this); the sticker also leaves such colours.
  float tolerance = 0.5f;
  // The texture of the image's sprite, shared with it; every operation paints into it.
  engine::TexturePtr texture;
  // Multiplies the falloff weight of stroke pixels; any positive value gives a hard edge.
  float hardness = 3.0f;
  // The pointer in texture pixels (x column, y row from the bottom).
  glm::vec2 currentMousePosition{0.0f};
  // Where the last stroke segment ended; the next one starts here.
  glm::vec2 previousMousePosition{0.0f};
  engine::Ref<engine::RectTransform> myRect;
  // The page as it was before the first frame, outlines made opaque black. The page's
  // pixels are bytes, so bytes keep them exactly at a quarter of the memory of floats.
  std::vector<engine::Color32> oriPixels;
  // The pointer in the rect's local space, then in texture pixels.
  glm::vec2 clickPoint{0.0f};
  engine::Ref<engine::Image> component;
  // The size of the image's rect, refreshed at every pointer conversion.
  glm::vec2 sizeDelta{0.0f};
  // The page's own line art, fixed at start: fills stop at it, paint goes under it.
  OutlineMask mask;
  // The page's regions, found with the mask; the bucket and the stay-inside brush use them.
  std::shared_ptr<const PageRegions> regions;
  // The screen's density in dots per inch, for the size of a fingertip on the page: a tap
  // means the region under the finger's contact area (PageRegions::UnderFingertip). 0 takes
  // the density the display reports (engine::Screen::dpi).
  float screenDpi = 0.0f;
  // The colouring screen's shared state (tool, colour, width, the page's session), handed over
  // by the screen that made this page; without one, the live screen controller's.
  ContextHandle context;

  void Start() override;
  void OnDisable() override;
  // Fixes the mask and the regions from the texture's line art (making its ink opaque black),
  // keeps the blank page and stores it under "Clear": the start-up of a painter that has no
  // page session.
  void PrepareBlankPage();

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // A stroke starts where the finger went down, not where it crossed the drag threshold.
  void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  // Turns a screen point (z ignored) into texture pixels through this rect as the camera sees
  // it. When the point cannot be projected onto the rect the old position stays.
  void SetCurrentMousePosition(glm::vec3 screenPosition, engine::Camera* cam);
  // Acts at currentMousePosition with the screen's current tool: a stroke segment for the
  // brush and the eraser, a fill for the others.
  void Draw();
  // Paints every pixel whose centre lies within rad + 1 of the segment, within the segment's
  // box of rad around it, except clear pixels: paper takes col, the line art col shaded by it
  // (a mask without shades keeps its lines). A stroke kept inside a region paints only there.
  void PaintLine(glm::vec2 _from, glm::vec2 to, float rad, engine::Color col);
  // The same shape, bringing back the blank page's pixels (the outline stays as it is).
  void EraseLine(glm::vec2 _from, glm::vec2 to, float rad);
  // Ends the stroke under way, if any, as one step of the page's history.
  void EndStroke();
  // A second finger came down: what the first began (a fill or a stroke) is taken back from the
  // page's history, as no step, and the gesture paints nothing more until a new one begins.
  void CancelGesture();
  bool stroking() const { return stroking_; }
  // Blends col into the disc of rad around pos with a soft edge, leaving outline colours.
  void PaintCircle(glm::vec2 pos, float rad, engine::Color col, float hardness);
  // Fills the region of (aX, aY) up to the outline: with the page's regions, the one with gaps
  // closed (or the exact one, as the parent setting says), or for a pixel of a line the region
  // RegionAt gives; with only a mask, its 4-connected region; before start-up, up to opaque
  // black pixels.
  void Fill(int aX, int aY, engine::Color aFillColor);
  // The region a tap or a stroke at texture pixel (x, y) means; 0 for none. After a pointer
  // conversion it is the region under a fingertip there (its size in page pixels follows the
  // zoom and screenDpi); otherwise the region under the pixel, or for a line pixel the
  // nearest one within a few pixels.
  std::uint32_t RegionAt(int x, int y) const;
  // The fingertip's diameter in page pixels at the last pointer conversion (0 before one).
  float fingertip() const { return fingertip_; }

  static float GaussFalloff(float distance, float inRadius);
  // The point of the segment nearest to point; the start of a segment that has no length.
  static glm::vec2 NearestPointStrict(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point);
  // The centre of the pixel whose lower-left corner is p.
  static std::array<glm::vec2, 1> Sample(glm::vec2 p);
  bool isBorder(const engine::Color& c) const;
  static bool isNotBorder(const engine::Color& c);
  // Whether page pixel i was not an outline colour before the first frame.
  bool CheckPixel(int i) const;

 private:
  // The context in use: the one handed over, else the live screen controller's.
  ColouringContext* Context() const;
  void Convert(const engine::PointerEventData& eventData);
  float fingertip_ = 0.0f;
  bool MaskFits() const;
  bool RegionsFit() const;
  // Keeps the stroke starting at currentMousePosition inside its region, when a parent asks.
  void Confine();
  bool IsOutline(int x, int y, engine::Color32 c) const;
  // Paints the stroke shape of one segment with paint, or with the blank page when erasing.
  void StrokeSegment(glm::vec2 from, glm::vec2 to, float rad, engine::Color32 paint, bool erase);
  void Painted(const engine::RectInt& area);
  // One step of the page's history for what changed inside area.
  void Record(const engine::RectInt& area);
  // A region fill waiting for its finger to lift, with what the session counts it by (none
  // waits while regions is null).
  struct PendingFill {
    std::uint32_t region = 0;
    bool exact = false;
    engine::Color32 value;
    std::shared_ptr<const PageRegions> regions;
  };
  // One step for a region fill over area.
  void RecordFill(const engine::RectInt& area, const PendingFill& fill);
  PendingFill pendingFill_;

  // Ends the gesture under way and gives the area it painted (empty when none was under way).
  engine::RectInt TakeStroke();
  // Whether this gesture is one of two fingers or more (checked as each of its events comes).
  bool ManyFingers();

  engine::Ref<PageSession> session_;
  bool stroking_ = false;
  bool gestureCancelled_ = false;
  engine::RectInt strokeArea_;
  // A stroke kept inside the region it began in (0 when it began in none: it paints nothing).
  bool strokeConfined_ = false;
  std::uint32_t strokeRegion_ = 0;
};

}  // namespace app
