// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/raw_image.h"

#include "engine/ui/rect_transform.h"

namespace engine {

// Draws the uvRect part of the texture as one quad, and can resize the rect to match it.
void RawImage::PopulateMesh(UiMesh& mesh, const MeshContext& context) {
  mesh.AddQuad(context.rect, uvRect, drawColor());
}

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture || !rt) return;
  // Closed to one point, the anchors span nothing, so the size delta is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

}  // namespace engine
