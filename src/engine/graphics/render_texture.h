// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RenderTexture: a target that immediate drawing (GL, gl.h) draws into. Its pixels live on the
// CPU as a Texture2D, which a RawImage shows like any texture. Drawing marks the pixels it
// changes; when the target stops being the drawing target it applies them, so the renderer
// uploads only the changed rectangle. Blit copies a texture into a target.
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/texture2d.h"

namespace engine {

class RenderTexture;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;

class RenderTexture {
 public:
  RenderTexture(int width, int height);

  std::string name;

  int width() const { return texture_->width(); }
  int height() const { return texture_->height(); }
  // The target's pixels as the texture that shows them.
  const TexturePtr& texture() const { return texture_; }

  // The drawing target of GL, or null. Setting another one (or null) applies the changes of
  // the one before.
  static RenderTexturePtr active();
  static void SetActive(RenderTexturePtr target);

 private:
  TexturePtr texture_;
};

// Copies source over the whole of dest and applies it. A source of another size is sampled at
// the nearest pixel.
void Blit(const Texture2D& source, RenderTexture& dest);

}  // namespace engine
