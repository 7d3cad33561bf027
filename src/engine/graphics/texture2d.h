// Texture2D: a CPU-side RGBA8 picture that components read and write as Color or Color32,
// whole or by block. Pixel (x, y) is element y * width + x, bottom row first. Apply() hands
// the changed rectangle to the renderer, which uploads only that part. A picture loaded with
// LoadImageDeferred knows its size at once and decodes its pixels only when something first
// needs them (drawing, reading, writing, encoding), so pictures never shown cost no memory.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace engine {

class Texture2D {
 public:
  Texture2D(int width, int height);
  Texture2D(int width, int height, Color32 fill);

  std::string name;

  int width() const { return width_; }
  int height() const { return height_; }

  Color GetPixel(int x, int y) const;
  Color32 GetPixel32(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  void SetPixel32(int x, int y, Color32 c);

  std::vector<Color> GetPixels() const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels(std::span<const Color> pixels);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);

  std::vector<Color32> GetPixels32() const {
    Resident();
    return pixels_;
  }
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels32(std::span<const Color32> pixels);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);

  // Direct access to the pixels for loops that must not pay a call per pixel. A writer says
  // what it changed with MarkChanged so that Apply uploads it.
  std::span<Color32> data() {
    Resident();
    return pixels_;
  }
  std::span<const Color32> data() const {
    Resident();
    return pixels_;
  }
  void MarkChanged(const RectInt& area);

  // Makes every change since the last Apply visible: the changed rectangle joins the area the
  // renderer uploads next.
  void Apply();
  // For the renderer: the area to upload since it last asked, then forgets it.
  RectInt TakeUploadArea();
  const RectInt& pendingUploadArea() const { return upload_; }
  // Counts Apply calls; a renderer that meets a texture for the first time uploads it whole.
  std::uint64_t applyCount() const { return applyCount_; }

  // Changes the size; the pixels become clear.
  void Reinitialize(int width, int height);
  // Copies another texture's size and pixels (a picture still waiting to be decoded is
  // copied as it is, and decodes when the copy's pixels are first needed).
  void CopyFrom(const Texture2D& other);

  // Reads PNG or JPEG bytes and takes the picture's size and pixels. On failure the texture
  // is unchanged, false is returned and error (if given) says why.
  bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // The same, but only the file's header is read now: size and limits are checked and the
  // file must be whole (its last chunk present); the pixels are decoded when first needed.
  // A file whose header cannot be read is decoded at once, so its fault is reported here.
  // Should the later decoding fail, the picture stays clear and the error is logged.
  bool LoadImageDeferred(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
  // False while the pixels wait to be decoded; DecodeNow decodes them. Textures that are
  // not resident may be decoded side by side on other threads (nothing else may touch
  // them meanwhile); a failure is then handed back in failure instead of being logged.
  bool resident() const { return deferred_.empty(); }
  void DecodeNow(std::string* failure = nullptr) const {
    if (!deferred_.empty()) Decode(failure);
  }
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

  // The pixels with the top row first, as image files store them.
  std::vector<std::uint8_t> TopDownRGBA() const;

 private:
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool ValidBlock(int x, int y, int w, int h, std::size_t count) const;
  // Decodes the deferred picture, if there is one.
  void Resident() const {
    if (!deferred_.empty()) Decode();
  }
  void Decode(std::string* failure = nullptr) const;

  int width_ = 0, height_ = 0;
  // The pixels appear on first use of a deferred picture, even through a const accessor.
  mutable std::vector<Color32> pixels_;
  mutable std::vector<std::uint8_t> deferred_;  // the encoded picture, until decoded
  RectInt changed_;  // set since the last Apply
  RectInt upload_;   // applied, not yet taken by the renderer
  std::uint64_t applyCount_ = 0;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
