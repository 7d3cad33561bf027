// Painter: paints straight into the texture of the page image it sits on. A tap with the
// bucket fills the region under the finger up to the black outline, a drag with the brush or
// eraser paints a hard-edged stroke segment by segment, and a tap with the sticker stamps a
// soft red disc. Before the first frame it turns the page's dark outline pixels into opaque
// black and keeps the blank page under "Clear", from which the page can be reset.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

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

class Painter : public engine::Component,
                public engine::IPointerDownHandler,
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

  // A colour is an outline colour when its red, green and blue are all below this.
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

  void Start() override;

  void OnPointerDown(engine::PointerEventData& eventData) override;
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
  // Paints every pixel whose centre lies within rad + 1 of the segment, except opaque black
  // and clear ones, within the segment's box of rad around it.
  void PaintLine(glm::vec2 _from, glm::vec2 to, float rad, engine::Color col);
  // Blends col into the disc of rad around pos with a soft edge, leaving outline colours.
  void PaintCircle(glm::vec2 pos, float rad, engine::Color col, float hardness);
  // Fills the 4-connected region of (aX, aY) up to opaque black pixels.
  void Fill(int aX, int aY, engine::Color aFillColor);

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
  void Convert(const engine::PointerEventData& eventData);
  void NormaliseOutlines();
};

}  // namespace app
