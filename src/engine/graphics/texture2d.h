// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Texture2D: a CPU-side RGBA8 picture that components read and write as Color or Color32,
// whole or by block. Pixel (x, y) is element y * width + x, bottom row first. Apply() hands
// the changed rectangle to the renderer, which uploads only that part. A picture loaded with
// LoadImageDeferred knows its size at once and decodes its pixels only when something first
// needs them (drawing, reading, writing, encoding), so pictures never shown cost no memory.
// The decoding happens once, on whichever thread first asks, under the texture's own lock.
// Such a picture keeps its file's bytes while its pixels are unchanged, so a picture that is
// only shown can let its pixels go once the renderer has its own copy (releaseAfterUpload).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/math/rect.h"

namespace platform {
struct Image;
}

namespace engine {

class Texture2D {
 public:
  Texture2D(int width, int height);
  Texture2D(int width, int height, Color32 fill);
  Texture2D(const Texture2D& other);
  Texture2D& operator=(const Texture2D& other);

  std::string name;
  // For a picture that is only shown: once the renderer has uploaded it whole, the pixels
  // here are freed and decoded again from the kept file bytes should anything read them.
  // Only a picture loaded from a file, unchanged since, is ever freed. Set by default for
  // large pictures loaded with LoadImageDeferred (pages); CopyFrom does not pass it on.
  bool releaseAfterUpload = false;
  // For a large picture that is painted on (the open page): the renderer draws straight from
  // these pixels instead of the backend keeping a copy of them. Never with releaseAfterUpload.
  bool drawnInPlace = false;
  // Pictures loaded with LoadImageDeferred from this many pixels up are released after upload.
  static constexpr std::int64_t kReleasedPictureArea = 512 * 512;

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

  std::vector<Color32> GetPixels32() const;
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels32(std::span<const Color32> pixels);
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);

  // Direct access to the pixels for loops that must not pay a call per pixel. A writer says
  // what it changed with MarkChanged so that Apply uploads it (which also forgets the file
  // bytes: the pixels are no longer the file's).
  std::span<Color32> data();
  std::span<const Color32> data() const;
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
  // The same without copying the pixels: both read one buffer until either writes to it
  // (data(), SetPixels...), which then takes a copy of its own, or none when it is the last
  // one holding the buffer. For the main thread, with other read by no other thread now.
  void ShareFrom(const Texture2D& other);

  // Reads PNG or JPEG bytes and takes the picture's size and pixels. On failure the texture
  // is unchanged, false is returned and error (if given) says why.
  bool LoadImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
  // The same, but only the file's header is read now: size and limits are checked and the
  // file must be whole (its last chunk present); the pixels are decoded when first needed.
  // A file whose header cannot be read is decoded at once, so its fault is reported here.
  // Should the later decoding fail, the picture stays clear and the error is logged.
  bool LoadImageDeferred(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
  // False while the pixels wait to be decoded; DecodeNow decodes them. Any thread may ask
  // for the pixels of a texture that is not being written: the first decodes them, under
  // the texture's lock, and the others wait for it. A failure is handed back in failure
  // instead of being logged.
  bool resident() const { return resident_.load(std::memory_order_acquire); }
  void DecodeNow(std::string* failure = nullptr) const {
    if (!resident()) Decode(failure);
  }
  // Frees the pixels of a picture that still holds its file's bytes unchanged and has no
  // change waiting to be uploaded; they are decoded again when next needed. For the
  // renderer, on the main thread, once it holds a copy. False when it kept them.
  bool ReleasePixels();
  // Bytes of pixels held now (0 while waiting to be decoded).
  std::size_t residentBytes() const;
  // The file the pixels come from while they are unchanged, else null.
  std::shared_ptr<const std::vector<std::uint8_t>> file() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return file_;
  }
  std::vector<std::uint8_t> EncodeToPNG() const;
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

  // The pixels with the top row first, as image files store them.
  std::vector<std::uint8_t> TopDownRGBA() const;

 private:
  // The pixels, held as the bytes a decoder writes (RGBA, the texture's rows in order), so a
  // decoded picture becomes them in place, without a second buffer beside it.
  class PixelBuffer {
   public:
    Color32* data() { return reinterpret_cast<Color32*>(bytes_.data()); }
    const Color32* data() const { return reinterpret_cast<const Color32*>(bytes_.data()); }
    std::size_t size() const { return bytes_.size() / sizeof(Color32); }
    std::size_t capacity() const { return bytes_.capacity() / sizeof(Color32); }
    bool empty() const { return bytes_.empty(); }
    Color32* begin() { return data(); }
    Color32* end() { return data() + size(); }
    const Color32* begin() const { return data(); }
    const Color32* end() const { return data() + size(); }
    Color32& operator[](std::size_t i) { return data()[i]; }
    const Color32& operator[](std::size_t i) const { return data()[i]; }
    void assign(std::size_t n, Color32 c);
    void swap(PixelBuffer& other) noexcept { bytes_.swap(other.bytes_); }
    void Adopt(std::vector<std::uint8_t> bytes) { bytes_ = std::move(bytes); }

   private:
    std::vector<std::uint8_t> bytes_;
  };
  // A decoded image (top row first) becomes the pixels (bottom row first), its rows turned
  // in place.
  static void TakeRows(platform::Image& image, PixelBuffer& pixels);

  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool ValidBlock(int x, int y, int w, int h, std::size_t count) const;
  // Decodes the deferred picture, if there is one.
  void Resident() const {
    if (!resident()) Decode();
  }
  void Decode(std::string* failure = nullptr) const;
  void Copy(const Texture2D& other, bool share);
  // The pixels as they are read: shared with other textures (ShareFrom), or the texture's own.
  const PixelBuffer& px() const { return shared_ ? *shared_ : pixels_; }
  // Before a write: pixels of its own.
  void Own() {
    if (shared_) Unshare();
  }
  void Unshare();
  // The pixels are no longer the file's: its bytes go.
  void ForgetFile();

  int width_ = 0, height_ = 0;
  // The pixels appear on first use of a deferred picture, even through a const accessor.
  mutable PixelBuffer pixels_;
  // Pixels read by several textures at once, instead of pixels_ (see ShareFrom).
  mutable std::shared_ptr<PixelBuffer> shared_;
  // The file the pixels were loaded from, while they are unchanged (shared by copies).
  mutable std::shared_ptr<const std::vector<std::uint8_t>> file_;
  mutable std::atomic<bool> resident_{true};   // false while the pixels wait to be decoded
  mutable std::atomic<bool> hasFile_{false};   // file_ is set (read without the lock)
  mutable std::mutex mutex_;                   // guards decoding, file_ and resident_ changes
  RectInt changed_;  // set since the last Apply
  RectInt upload_;   // applied, not yet taken by the renderer
  std::uint64_t applyCount_ = 0;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
