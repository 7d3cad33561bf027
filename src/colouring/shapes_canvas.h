// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ShapesCanvas: the canvas that shows the page on the colouring screen. It fits itself to the
// main camera's view, builds the page object ("Image" k+1) for the open page with its own
// paintable copy of the page's line art (sprite "Image_" k+1 "_"), and links that image into
// the page's fill history so the painter, undo and redo all work on the copy.
#pragma once

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include <memory>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/math/rect.h"
#include "engine/ui/rect_transform.h"

namespace app {


class ShapesCanvas : public engine::Component {
 public:
  static inline engine::Ref<ShapesCanvas> instance;

  engine::Ref<engine::RectTransform> shapesContainer;
  engine::Template shapeTemplate;  // must carry a UI image
  engine::Ref<engine::RectTransform> _test;  // where and how large the page is shown
  // The colouring screen's shared state (its page camera), handed over by the screen; without
  // one, the live screen controller's.
  ContextHandle context;

  void Awake() override;
  void Start() override;

  void InstantiateShapes();
  engine::SpritePtr DuplicateSprite(const engine::SpritePtr& targetSprite, int numImage);
  // The rectangle's world rect, assuming its pivot at the centre.
  static engine::Rect RectToScreenSpace(engine::RectTransform& transform);
  void SetRenderCameraReference(engine::Camera* cam);
  void resizeImag();

 private:
  // The camera that shows the page, else the main camera.
  engine::Camera* PageCamera() const;
  void FitToScreen(engine::Camera* camera);
  // Places a page object at the marker's place and size (the object is a root while placed).
  void PlacePage(engine::RectTransform& page);
};

}  // namespace app
