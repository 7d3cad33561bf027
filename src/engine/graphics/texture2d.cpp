// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/texture2d.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/image_codec.h"
#include "platform/log.h"

namespace engine {

namespace {

// Keeps a picture's RGBA pixels in memory, decodes them from PNG or JPEG bytes at once or on first
// use, and tracks the rectangle the renderer still has to upload. Pixel reads go through Resident,
// which decodes a waiting picture, and px, which picks the shared or the own buffer; setters also
// call Own before writing and MarkChanged after. Changes pass from changed_ to upload_ in Apply
// and leave through TakeUploadArea. While a picture waits to be decoded, file_ holds its bytes and
// both buffers are empty. The mutex is not recursive, so Resident must run before it is taken.
std::uint32_t BigEndian(const std::uint8_t* p, int n) {
  std::uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// The size a PNG or JPEG file's header gives, when the file also ends as a whole one does
// and the size is within the decoder's limits; false otherwise.
bool PeekWholeImage(std::span<const std::uint8_t> b, int& w, int& h) {
  const std::size_t n = b.size();
  std::uint32_t width = 0, height = 0;
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 45 bytes is the least a PNG can have: 8 of signature, 25 of IHDR chunk and 12 of IEND chunk.
  // The IHDR type sits at 12, after the signature and a 4-byte length.
  if (n >= 45 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    // The closing chunk ends with its 4-byte type and a 4-byte checksum, so the type starts 8
    // bytes from the end. A file cut short fails here.
    if (std::memcmp(b.data() + n - 8, "IEND", 4) != 0) return false;
    width = BigEndian(b.data() + 16, 4);
    height = BigEndian(b.data() + 20, 4);
  } else if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
    if (b[n - 2] != 0xFF || b[n - 1] != 0xD9) return false;
    // Segments up to the frame header, which holds the size.
    std::size_t pos = 2;
    // A frame header needs 9 bytes up to the end of its width: marker 2, length 2, precision 1,
    // height 2, width 2. Running out of bytes leaves the size 0, which is refused below.
    while (pos + 9 <= n) {
      if (b[pos] != 0xFF) return false;
      const std::uint8_t marker = b[pos + 1];
      // A marker may be preceded by extra 0xFF fill bytes, so step one byte and look again.
      if (marker == 0xFF) {
        ++pos;
        continue;
      }
      // These markers stand alone, with no length field to skip by.
      if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
        pos += 2;
        continue;
      }
      // C4, C8 and CC lie in the frame range but are not frame headers, so reading a size from
      // them would give nonsense.
      const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
      if (frame) {
        height = BigEndian(b.data() + pos + 5, 2);
        width = BigEndian(b.data() + pos + 7, 2);
        break;
      }
      // The length counts its own two bytes but not the marker's: a length of 16 moves pos on by
      // 18. Even a length of 0 moves it by 2, so the loop ends.
      pos += 2 + BigEndian(b.data() + pos + 2, 2);
    }
  } else {
    return false;
  }
  const platform::ImageLimits limits;
  // The sizes are compared while still unsigned, so one too large for int is refused before the
  // casts below. The area is multiplied in 64 bits.
  if (width == 0 || height == 0 || width > static_cast<std::uint32_t>(limits.maxSide) ||
      height > static_cast<std::uint32_t>(limits.maxSide) ||
      static_cast<std::int64_t>(width) * height > limits.maxPixels)
    return false;
  w = static_cast<int>(width);
  h = static_cast<int>(height);
  return true;
}

}  // namespace

void Texture2D::PixelBuffer::assign(std::size_t n, Color32 c) {
  bytes_.resize(n * sizeof(Color32));
  std::fill(begin(), end(), c);
}

void Texture2D::TakeRows(platform::Image& image, PixelBuffer& pixels) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::uint8_t* rows = image.rgba.data();
  // Row y trades places with row height - 1 - y. With 5 rows, 0 swaps with 4 and 1 with 3, and the
  // middle row stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(rows + static_cast<std::size_t>(y) * rowBytes, rows + static_cast<std::size_t>(y + 1) * rowBytes,
                     rows + static_cast<std::size_t>(image.height - 1 - y) * rowBytes);
  pixels.Adopt(std::move(image.rgba));
}

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, Color32{}) {}

std::vector<Color32> Texture2D::GetPixels32() const {
  Resident();
  return {px().begin(), px().end()};
}

std::span<Color32> Texture2D::data() {
  Resident();
  // A buffer shared through ShareFrom is left to its other readers before a writable span is given
  // out.
  Own();
  return {pixels_.data(), pixels_.size()};
}

std::span<const Color32> Texture2D::data() const {
  Resident();
  return {px().data(), px().size()};
}

Texture2D::Texture2D(int width, int height, Color32 fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

Texture2D::Texture2D(const Texture2D& other) { *this = other; }

// A whole copy: pixels (or the file still to decode), name, changes and upload state alike.
Texture2D& Texture2D::operator=(const Texture2D& other) {
  if (this == &other) return *this;
  CopyFrom(other);
  name = other.name;
  releaseAfterUpload = other.releaseAfterUpload;
  changed_ = other.changed_;
  upload_ = other.upload_;
  applyCount_ = other.applyCount_;
  return *this;
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  // The empty check must come before the clamps, whose upper bound would be -1 for a texture
  // without width or height. In one 10 wide, x = 12 reads column 9.
  Resident();
  // Reads outside the picture clamp to its edge, as a sampler would.
  if (px().empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return px()[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  // Unlike a read, a write outside the picture is dropped, and it neither decodes nor unshares
  // anything.
  if (!InBounds(x, y)) return;
  Resident();
  Own();
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  MarkChanged({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const {
  Resident();
  return {px().begin(), px().end()};
}

// Checks a block before it is read or written; a refusal is logged and changes nothing. A 4 by 3
// block must come with exactly 12 pixels.
bool Texture2D::ValidBlock(int x, int y, int w, int h, std::size_t count) const {
  if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width_ || y + h > height_) {
    platform::log::Error("Texture2D '" + name + "': block outside the texture");
    return false;
  }
  if (count != static_cast<std::size_t>(w) * h) {
    platform::log::Error("Texture2D '" + name + "': pixel count does not match the block");
    return false;
  }
  return true;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
  auto block = GetPixels32(x, y, w, h);
  return {block.begin(), block.end()};
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int w, int h) const {
  std::vector<Color32> out;
  // The count is made from the block's own size, so only the bounds can fail. The max calls keep a
  // negative size from becoming a huge count before ValidBlock refuses it.
  if (!ValidBlock(x, y, w, h, static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0))) return out;
  Resident();
  out.resize(static_cast<std::size_t>(w) * h);
  // The block is packed w pixels to a row while the texture steps by width_: in one 100 wide, a
  // block at (5, 2) starts at element 205 and goes on at 305.
  for (int row = 0; row < h; ++row)
    std::memcpy(&out[static_cast<std::size_t>(row) * w], &px()[static_cast<std::size_t>(y + row) * width_ + x],
                static_cast<std::size_t>(w) * 4);
  return out;
}

void Texture2D::SetPixels(std::span<const Color> pixels) { SetPixels(0, 0, width_, height_, pixels); }

void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
  if (!ValidBlock(x, y, w, h, pixels.size())) return;
  Resident();
  Own();
  for (int row = 0; row < h; ++row) {
    Color32* dst = &pixels_[static_cast<std::size_t>(y + row) * width_ + x];
    const Color* src = &pixels[static_cast<std::size_t>(row) * w];
    for (int i = 0; i < w; ++i) dst[i] = Color32(src[i]);
  }
  MarkChanged({x, y, w, h});
}

void Texture2D::SetPixels32(std::span<const Color32> pixels) { SetPixels32(0, 0, width_, height_, pixels); }

void Texture2D::SetPixels32(int x, int y, int w, int h, std::span<const Color32> pixels) {
  if (!ValidBlock(x, y, w, h, pixels.size())) return;
  Resident();
  Own();
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x], &pixels[static_cast<std::size_t>(row) * w],
                static_cast<std::size_t>(w) * 4);
  MarkChanged({x, y, w, h});
}

// Edits that skip this are not uploaded, and are lost if ReleasePixels later frees the pixels for
// the file to be decoded again.
void Texture2D::MarkChanged(const RectInt& area) {
  changed_ = RectInt::Union(changed_, RectInt::Intersect(area, {0, 0, width_, height_}));
  // The atomic flag spares a lock on each pixel written once the file is gone.
  if (hasFile_.load(std::memory_order_relaxed)) ForgetFile();
}

void Texture2D::ForgetFile() {
  // Decode first: dropping the file of a waiting picture would lose its only source of pixels.
  Resident();
  std::lock_guard<std::mutex> lock(mutex_);
  file_.reset();
  hasFile_.store(false, std::memory_order_relaxed);
}

bool Texture2D::ReleasePixels() {
  if (!resident() || !hasFile_.load(std::memory_order_relaxed) || !upload_.empty()) return false;
  // Declared outside the locked block so that the old pixels are freed after the lock is released.
  PixelBuffer gone;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The flag above was read without the lock, so the file itself is checked again under it.
    if (!file_) return false;
    gone.swap(pixels_);
    shared_.reset();
    resident_.store(false, std::memory_order_release);
  }
  return true;
}

std::size_t Texture2D::residentBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Capacity counts memory reserved beyond the pixels in use. A shared buffer is counted in full
  // by each texture that reads it.
  return resident() ? px().capacity() * sizeof(Color32) : 0;
}

void Texture2D::Apply() {
  // Areas add up over several Apply calls until the renderer takes them.
  upload_ = RectInt::Union(upload_, changed_);
  changed_ = {};
  ++applyCount_;
}

RectInt Texture2D::TakeUploadArea() {
  RectInt area = upload_;
  upload_ = {};
  return area;
}

void Texture2D::Reinitialize(int width, int height) {
  // Thrown before anything changes, so the texture keeps its old size and pixels.
  if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
  {
    std::lock_guard<std::mutex> lock(mutex_);
    width_ = width;
    height_ = height;
    file_.reset();
    hasFile_.store(false, std::memory_order_relaxed);
    shared_.reset();
    pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
    // Set after the pixels are in place: a thread that sees true through resident() also sees the
    // finished buffer.
    resident_.store(true, std::memory_order_release);
  }
  changed_ = {0, 0, width, height};
}

void Texture2D::CopyFrom(const Texture2D& other) { Copy(other, false); }

void Texture2D::ShareFrom(const Texture2D& other) { Copy(other, true); }

void Texture2D::Unshare() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!shared_) return;
  // The last one holding the pixels takes them back without a copy.
  if (shared_.use_count() == 1)
    pixels_ = std::move(*shared_);
  else
    pixels_ = *shared_;
  shared_.reset();
}

void Texture2D::Copy(const Texture2D& other, bool share) {
  // Copying onto itself would lock the same mutex twice.
  if (this == &other) return;
  // Takes both locks without deadlock, even if another thread copies the opposite way.
  std::scoped_lock lock(mutex_, other.mutex_);
  width_ = other.width_;
  height_ = other.height_;
  // A picture waiting to be decoded is copied as its file, which both then share; a decoded
  // one as its pixels (and its file, while they are unchanged).
  file_ = other.file_;
  hasFile_.store(file_ != nullptr, std::memory_order_relaxed);
  if (!other.resident()) {
    PixelBuffer().swap(pixels_);
    shared_.reset();
    resident_.store(false, std::memory_order_release);
  } else if (share) {
    // Both read one buffer (the same one the other had) until either writes.
    if (!other.shared_) {
      // The other texture's own pixels move into the shared buffer, so it too reads through
      // shared_ from now on, though it is passed as const.
      other.shared_ = std::make_shared<PixelBuffer>(std::move(other.pixels_));
      PixelBuffer().swap(other.pixels_);
    }
    if (shared_ != other.shared_) PixelBuffer().swap(pixels_);
    shared_ = other.shared_;
    resident_.store(true, std::memory_order_release);
  } else {
    pixels_ = other.px();
    shared_.reset();
    resident_.store(true, std::memory_order_release);
  }
  // The whole picture counts as changed; operator= then replaces this with the other's state, so
  // it must set changed_ after the copy.
  changed_ = {0, 0, width_, height_};
}

std::vector<std::uint8_t> Texture2D::TopDownRGBA() const {
  Resident();
  std::vector<std::uint8_t> out(px().size() * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&out[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], &px()[static_cast<std::size_t>(y) * width_],
                rowBytes);
  return out;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
  platform::Image image;
  std::string why;
  // Decoding into a local image, before the lock, leaves the texture untouched on failure and
  // keeps other threads from waiting on it.
  if (!platform::DecodeImage(bytes, image, why)) {
    if (error) *error = why;
    return false;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  width_ = image.width;
  height_ = image.height;
  file_.reset();
  hasFile_.store(false, std::memory_order_relaxed);
  shared_.reset();
  TakeRows(image, pixels_);
  resident_.store(true, std::memory_order_release);
  changed_ = {0, 0, width_, height_};
  return true;
}

bool Texture2D::LoadImageDeferred(std::vector<std::uint8_t> bytes, std::string* error) {
  int w = 0, h = 0;
  // The fallback decodes now and leaves releaseAfterUpload as it was.
  if (!PeekWholeImage(bytes, w, h)) return LoadImage(bytes, error);
  std::lock_guard<std::mutex> lock(mutex_);
  width_ = w;
  height_ = h;
  PixelBuffer().swap(pixels_);
  shared_.reset();
  file_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  hasFile_.store(true, std::memory_order_relaxed);
  resident_.store(false, std::memory_order_release);
  // Pages and other large pictures are only shown from here: the renderer keeps their pixels.
  releaseAfterUpload = static_cast<std::int64_t>(w) * h >= kReleasedPictureArea;
  changed_ = {0, 0, width_, height_};
  return true;
}

void Texture2D::Decode(std::string* failure) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (resident()) return;  // another thread decoded it meanwhile
  platform::Image image;
  std::string why;
  const bool ok = file_ && platform::DecodeImage(*file_, image, why);
  // The header's size has already been given out through width() and height(), so an image of
  // another size counts as a failure.
  if (!ok || image.width != width_ || image.height != height_) {
    if (why.empty()) why = "its size is not the one its header gave";
    const std::string message = "Texture2D '" + name + "': the picture cannot be decoded (" + why + "); it stays clear";
    if (failure)
      *failure = message;
    else
      platform::log::Error(message);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, Color32{});
    // The clear pixels are not the file's: they are never freed for it to be decoded again.
    file_.reset();
    hasFile_.store(false, std::memory_order_relaxed);
    resident_.store(true, std::memory_order_release);
    return;
  }
  // The file is kept on success, which is what lets ReleasePixels free these pixels and a later
  // read bring them back.
  TakeRows(image, pixels_);
  resident_.store(true, std::memory_order_release);
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::string error;
  // TopDownRGBA decodes a waiting picture first. An encoding failure is logged and the caller gets
  // an empty vector.
  auto bytes = platform::EncodePng({width_, height_, TopDownRGBA()}, error);
  if (bytes.empty()) platform::log::Error("Texture2D '" + name + "': PNG encoding failed: " + error);
  return bytes;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::string error;
  auto bytes = platform::EncodeJpeg({width_, height_, TopDownRGBA()}, quality, error);
  if (bytes.empty()) platform::log::Error("Texture2D '" + name + "': JPEG encoding failed: " + error);
  return bytes;
}

}  // namespace engine
