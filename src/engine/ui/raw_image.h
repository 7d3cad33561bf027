// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RawImage: a graphic that shows any texture (or a part of it, uvRect) over its rect, such
// as a picture built at run time. Without a texture it is a plain coloured rectangle.
#pragma once

#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  TexturePtr texture;
  Rect uvRect{0, 0, 1, 1};  // in texture coordinates, v = 0 at the bottom row

  TexturePtr mainTexture() override { return texture; }
  void PopulateMesh(UiMesh& mesh, const MeshContext& context) override;
  // Sizes the rect to the texture's size in pixels times the uv rect.
  void SetNativeSize();
};

}  // namespace engine
