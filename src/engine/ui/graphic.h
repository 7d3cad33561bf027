// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Graphic: the base of everything a canvas draws (images, raw images, text). It has a colour,
// says whether pointers can hit it, and fills a UiMesh in its rect's own space. Controls tint
// it (pressed, disabled, a check mark shown or hidden) through tint, leaving color as the
// scene set it. A graphic draws only under an enabled Canvas, blended as its material's
// shader says (alpha blending without one).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/rect.h"
#include "engine/graphics/material.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic knows when it builds its mesh.
struct MeshContext {
  Rect rect;              // its RectTransform's rect
  float scaleFactor = 1;  // screen pixels per UI unit of its root canvas
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  Color tint = Color::white();  // set by controls; multiplies color when drawn
  MaterialPtr material;         // null: the UI's default alpha blending

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above this object, or null.
  Canvas* canvas() const;

  // The texture the mesh samples; null draws plain colour.
  virtual TexturePtr mainTexture() { return nullptr; }
  // Fills mesh (already cleared); the default is the whole rect in one colour.
  virtual void PopulateMesh(UiMesh& mesh, const MeshContext& context);
  // Whether a screen point that lies inside the rect counts as a hit; for shaped graphics.
  virtual bool Raycast(glm::vec2 /*screenPoint*/, Camera* /*eventCamera*/) const { return true; }

  // color times tint.
  Color drawColor() const { return color * tint; }
};

}  // namespace engine
