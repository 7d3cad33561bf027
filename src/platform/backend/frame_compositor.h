// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// FrameCompositor: the software drawing both backends share. It keeps the textures (top row
// first, in the frame's byte order, so an opaque copy is a plain memory copy) and one frame in
// memory, and redraws only the damaged rectangles of that frame: each is cleared and every
// primitive that touches it is drawn clipped to it. Which pixels a primitive covers and which
// texel each shows depend on the primitive alone, never on the rectangle, so a partial redraw
// gives exactly the pixels of a full one.
// Upright rectangles in one colour (nearly everything a UI draws) are copies with nearest
// sampling: opaque ones are not blended, a source of one colour is a fill, and a large opaque
// picture drawn at the same size frame after frame is scaled once and then copied. Anything
// else is triangles with interpolated texture coordinates and colours. Blending is straight
// alpha, rounded as SDL's software blitter rounds it (see the .cpp); an additive batch adds its
// colour times its alpha, as that blitter's add mode does. No SDL in here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/image_codec.h"

namespace platform {

class FrameCompositor {
 public:
  // Pixels are 0xAARRGGBB words (bytes B, G, R, A), rows top first.
  struct Span {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // frame pixels, origin top-left, half-open
  };

  // A word of a lent texture's pixels, read where the engine wrote bytes.
  using LentWord = std::uint32_t __attribute__((__may_alias__));

  FrameCompositor() = default;
  FrameCompositor(const FrameCompositor&) = delete;
  FrameCompositor& operator=(const FrameCompositor&) = delete;

  // A new size drops the kept frame: the next redraw covers it whole.
  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint32_t* pixels() const { return frame_.data(); }
  bool hasFrame() const { return drawn_; }

  void Upload(const PixelUpload& upload);
  void Release(std::uint64_t texture);
  int textureCount() const { return static_cast<int>(textures_.size()); }

  // Redraws the damaged rectangles (screen pixels, origin bottom-left) with the batches in
  // order over the clear colour; the whole frame when it has none kept yet.
  void Redraw(float r, float g, float b, std::span<const RenderBatch> batches, std::span<const ClipRect> damage);
  // What the last Redraw changed, origin top-left, for showing it.
  std::span<const Span> changed() const { return changed_; }

  // The frame as RGBA, top row first, fully opaque.
  bool ReadFrame(Image& out, std::string& error) const;

 private:
  struct Texture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // A lent texture's pixels instead (RGBA bytes, bottom row first), and its see-through
    // texels counted per row and per kLentBlock columns, for the uploads of an area.
    const LentWord* lent = nullptr;
    std::vector<std::uint8_t> lentTranslucent;
    std::int64_t translucent = 0;  // texels with alpha below 255
    std::uint64_t version = 0;     // counts uploads
    // Row y, counted from the top; a lent row holds red in its low byte (see Texel).
    const LentWord* Row(int y) const {
      return lent ? lent + static_cast<std::size_t>(height - 1 - y) * width
                  : pixels.data() + static_cast<std::size_t>(y) * width;
    }
    // Texel (x, y), y from the top, in the frame's byte order.
    std::uint32_t At(int x, int y) const {
      const std::uint32_t p = Row(y)[x];
      return lent ? (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu) : p;
    }
  };
  static constexpr int kLentBlock = 64;
  enum class Mode : std::uint8_t { Fill, BlendFill, Copy, BlendCopy, AddFill, AddCopy, Triangles };
  // Nearest sampling along one axis: texel(i) = (start + i * step) >> 16, i counted from the
  // rectangle's first pixel (from its last one when flipped).
  struct Axis {
    std::int64_t start = 0, step = 1 << 16;
    int texels = 1;  // texture size on this axis
    bool flip = false;
    bool operator==(const Axis&) const = default;
  };
  struct Scaled;
  struct Prim {
    Mode mode = Mode::Fill;
    Span bounds;            // what it may touch: its rectangle within its clip and the frame
    Span rect;              // a copy's or fill's own rectangle, for sampling
    std::uint32_t colour = 0;  // fill colour, or the copy's tint, 0xAARRGGBB
    const Texture* texture = nullptr;
    std::uint64_t textureId = 0;
    Axis ax, ay;
    const Scaled* scaled = nullptr;
    bool shift = false;  // blends by the shift rule (see the .cpp)
    bool additive = false;  // adds its colour times its alpha to the frame (an additive batch)
    int firstTriangle = 0, triangles = 0;
  };
  struct Vertex {
    std::int64_t x = 0, y = 0;  // 1/256 pixel, origin top-left
    float u = 0, v = 0;         // v = 0 at the texture's top row
    std::uint8_t c[4] = {255, 255, 255, 255};  // r, g, b, a
  };
  struct Triangle {
    Vertex v[3];
  };
  // A large opaque picture scaled once to the size it is drawn at.
  struct Scaled {
    std::uint64_t texture = 0, version = 0;
    Axis ax, ay;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    bool seen = false;  // drawn in the frame being prepared
  };

  void Lend(Texture& t, const PixelUpload& upload);
  void Prepare(std::span<const RenderBatch> batches);
  void AddBatch(const RenderBatch& batch);
  void Push(Prim p);
  bool AddQuad(const RenderBatch& batch, const int* indices, const Texture* texture, std::uint64_t id,
               const Span& clip);
  void AddTriangle(const RenderBatch& batch, const int* indices, const Texture* texture, const Span& clip);
  const Scaled* ScaledCopy(const Prim& p);
  // The texture turned on its diagonal (texel (x, y) is the source's (y, x)), kept while the
  // source is unchanged: a quad turned a quarter is drawn as a copy of it.
  const Texture& Transposed(std::uint64_t id, const Texture& source);
  void DrawRect(const Span& area, std::uint32_t clear);
  void DrawPrim(const Prim& p, const Span& area);
  void DrawCopy(const Prim& p, const Span& area, bool blend);
  void DrawAddCopy(const Prim& p, const Span& area);
  void DrawTriangle(const Triangle& t, const Texture* texture, const Span& area, bool additive);

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> frame_;
  bool drawn_ = false;
  std::unordered_map<std::uint64_t, Texture> textures_;
  // Reused from frame to frame, so a redraw allocates nothing once they have grown.
  std::vector<Prim> prims_;
  std::vector<Triangle> triangles_;
  std::vector<Span> changed_;
  std::vector<std::int32_t> columns_;
  std::vector<std::uint32_t> row_;
  std::vector<Scaled> scaled_;
  std::unordered_map<std::uint64_t, Texture> transposed_;
  bool warnedMissing_ = false;
};

// Writes an image as a PNG file, making its parent folders; a failure says why.
bool WritePngFile(const std::string& path, const Image& image, std::string& error);

}  // namespace platform
