// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CanvasWalker: visits the graphics of one canvas draw unit in drawing order, handing each
// over with what the walk gathered above it: world matrix, rect, canvas-group state and
// clip rectangle. Drawing and pointer hit tests both walk this way, so they always agree.
// Internal to the UI toolkit.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/math/rect.h"
#include "engine/ui/canvas_group.h"

namespace engine {

class Camera;
class Component;
class Canvas;
class GameObject;
class Graphic;

namespace ui {

// What a component is to the UI walks, found once for each concrete type: a dynamic_cast for
// each component of each object at each walk (every frame both draws and hit-tests the
// pointer) cost more than all the rest of the walk. Main thread only.
enum Kind : std::uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8, kRect = 16 };
std::uint8_t KindOf(const Component& c);

struct GraphicVisit {
  Graphic& graphic;
  const glm::mat4& world;  // the graphic's local-to-world matrix
  const Rect& rect;        // its RectTransform's rect
  const CanvasGroup::State& group;
  bool clipped;
  const Rect& clip;  // screen pixels, when clipped
};

class CanvasWalker {
 public:
  virtual ~CanvasWalker() = default;
  // Walks one draw unit (a canvas from CollectCanvasDrawOrder).
  void Walk(Canvas& unit);

 protected:
  virtual void Visit(const GraphicVisit& visit) = 0;
  glm::vec2 ToScreen(const glm::vec3& world) const;
  // The screen bounds of a rect under a world matrix.
  Rect ScreenBounds(const glm::mat4& world, const Rect& rect) const;

  Camera* camera_ = nullptr;  // null: the unit lays out in screen pixels
  float scaleFactor_ = 1;

 private:
  struct State {
    glm::mat4 world;
    Rect rect;
    CanvasGroup::State group;
    bool clipped = false;
    Rect clip;
  };
  void WalkObject(GameObject& g, const State& above, bool unitRoot);
};

}  // namespace ui
}  // namespace engine
