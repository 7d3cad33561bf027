// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image: a graphic that shows a sprite stretched over its rect (or fitted inside it, keeping
// the sprite's shape, with preserveAspect), tinted by its colour. Without a sprite it is a
// plain coloured rectangle.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  SpritePtr sprite;
  bool preserveAspect = false;

  TexturePtr mainTexture() override { return sprite ? sprite->texture : nullptr; }
  void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;
  // Sprite pixels per UI unit: the sprite's pixels per unit over the canvas's reference.
  float pixelsPerUnit() const;
  // Sizes the rect to the sprite's own size.
  void SetNativeSize();
};

}  // namespace engine
