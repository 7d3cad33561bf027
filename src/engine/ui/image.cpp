// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/image.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Draws a sprite as one quad, taking its texture coordinates from the sprite's place in the
// texture, and converts between sprite pixels and UI units for native sizing.
float Image::pixelsPerUnit() const {
  float reference = 100;
  if (Canvas* c = canvas()) reference = c->referencePixelsPerUnit;
  float spritePpu = sprite ? sprite->pixelsPerUnit : 100.0f;
  return reference > 0 ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  float ppu = pixelsPerUnit();
  if (ppu <= 0) return;
  glm::vec2 size = sprite->rect.size() / ppu;
  // Anchors that meet in a point make the size delta equal the size itself; stretched anchors
  // would add the parent's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

void Image::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
  Rect area = context.rect;
  Rect uv{0, 0, 1, 1};
  // Without a usable texture the full rect is kept, and the divisions below can't meet a zero.
  if (sprite && sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
    float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
    uv = {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.width / tw, sprite->rect.height / th};
    if (preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0 && area.width > 0 && area.height > 0) {
      // Shrinks one side so the sprite keeps its shape, holding the pivot's place.
      float spriteRatio = sprite->rect.width / sprite->rect.height;
      float rectRatio = area.width / area.height;
      glm::vec2 pivot = rectTransform() ? rectTransform()->pivot() : glm::vec2(0.5f);
      // A 2:1 sprite in a 100 by 100 rect gets height 50; with pivot 0.5 its lower edge moves up
      // by 25.
      if (spriteRatio > rectRatio) {
        float h = area.width / spriteRatio;
        area.y += (area.height - h) * pivot.y;
        area.height = h;
      } else {
        float w = area.height * spriteRatio;
        area.x += (area.width - w) * pivot.x;
        area.width = w;
      }
    }
  }
  mesh.AddQuad(area, uv, drawColor());
}

}  // namespace engine
