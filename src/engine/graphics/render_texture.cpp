// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/render_texture.h"

#include <cstring>

namespace engine {

namespace {
// Tracks the active drawing target and copies textures into targets. The slot is a weak reference:
// it keeps no target alive, and active() returns null once the last owner lets go.
std::weak_ptr<RenderTexture>& activeSlot() {
  static std::weak_ptr<RenderTexture> slot;
  return slot;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) : texture_(std::make_shared<Texture2D>(width, height)) {}

RenderTexturePtr RenderTexture::active() { return activeSlot().lock(); }

void RenderTexture::SetActive(RenderTexturePtr target) {
  // Setting the same target again applies nothing; its changes wait until it is replaced.
  if (RenderTexturePtr previous = activeSlot().lock(); previous && previous != target) previous->texture()->Apply();
  activeSlot() = target;
}

void Blit(const Texture2D& source, RenderTexture& dest) {
  Texture2D& out = *dest.texture();
  const int w = out.width(), h = out.height();
  if (w == 0 || h == 0) return;
  auto dst = out.data();
  auto src = source.data();
  if (source.width() == w && source.height() == h) {
    // Equal sizes mean equal layout, so the rows copy as one block.
    std::memcpy(dst.data(), src.data(), dst.size_bytes());
  } else if (source.width() > 0 && source.height() > 0) {
    for (int y = 0; y < h; ++y) {
      // Samples at pixel centres in whole numbers: 4 source rows into 2 pick rows 1 and 3. The
      // wide type prevents overflow.
      const int sy = static_cast<int>((static_cast<long long>(y) * 2 + 1) * source.height() / (2LL * h));
      for (int x = 0; x < w; ++x) {
        const int sx = static_cast<int>((static_cast<long long>(x) * 2 + 1) * source.width() / (2LL * w));
        dst[static_cast<std::size_t>(y) * w + x] = src[static_cast<std::size_t>(sy) * source.width() + sx];
      }
    }
  }
  out.MarkChanged({0, 0, w, h});
  out.Apply();
}

}  // namespace engine
