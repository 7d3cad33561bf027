// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every backend drawing with the software compositor shares: its size, its textures, a
// redraw the backend then shows on its screen, and screenshots of the last frame drawn.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/frame_compositor.h"
#include "platform/image_codec.h"

namespace platform {

class CompositorBackend : public Backend {
 public:
  int width() const override { return compositor_.width(); }
  int height() const override { return compositor_.height(); }

  void UploadTexture(const PixelUpload& upload) override { compositor_.Upload(upload); }
  void ReleaseTexture(std::uint64_t texture) override { compositor_.Release(texture); }

  void Redraw(float r, float g, float b, std::span<const RenderBatch> batches,
              std::span<const ClipRect> damage) override {
    compositor_.Redraw(r, g, b, batches, damage);
    Present();
  }

  bool SaveScreenshot(const std::string& path, std::string& error) override {
    if (!compositor_.hasFrame()) {
      error = "no frame has been drawn yet";
      return false;
    }
    Image image;
    return compositor_.ReadFrame(image, error) && WritePngFile(path, image, error);
  }

 protected:
  // Shows what the last redraw changed; a backend with no screen has nothing to show.
  virtual void Present() {}

  FrameCompositor compositor_;
};

}  // namespace platform
