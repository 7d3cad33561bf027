#include "engine/graphics/texture2d.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/image_codec.h"
#include "platform/log.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, Color32{}) {}

Texture2D::Texture2D(int width, int height, Color32 fill) {
  if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, fill);
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Reads outside the picture clamp to its edge, as a sampler would.
  if (pixels_.empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32(c)); }

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (!InBounds(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  MarkChanged({x, y, 1, 1});
}

std::vector<Color> Texture2D::GetPixels() const { return {pixels_.begin(), pixels_.end()}; }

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
  if (!ValidBlock(x, y, w, h, static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0))) return out;
  out.resize(static_cast<std::size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    std::memcpy(&out[static_cast<std::size_t>(row) * w], &pixels_[static_cast<std::size_t>(y + row) * width_ + x],
                static_cast<std::size_t>(w) * 4);
  return out;
}

void Texture2D::SetPixels(std::span<const Color> pixels) { SetPixels(0, 0, width_, height_, pixels); }

void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color> pixels) {
  if (!ValidBlock(x, y, w, h, pixels.size())) return;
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
  for (int row = 0; row < h; ++row)
    std::memcpy(&pixels_[static_cast<std::size_t>(y + row) * width_ + x], &pixels[static_cast<std::size_t>(row) * w],
                static_cast<std::size_t>(w) * 4);
  MarkChanged({x, y, w, h});
}

void Texture2D::MarkChanged(const RectInt& area) {
  changed_ = RectInt::Union(changed_, RectInt::Intersect(area, {0, 0, width_, height_}));
}

void Texture2D::Apply() {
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
  if (width < 0 || height < 0) throw std::invalid_argument("Texture2D: negative size");
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
  changed_ = {0, 0, width, height};
}

void Texture2D::CopyFrom(const Texture2D& other) {
  width_ = other.width_;
  height_ = other.height_;
  pixels_ = other.pixels_;
  changed_ = {0, 0, width_, height_};
}

std::vector<std::uint8_t> Texture2D::TopDownRGBA() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&out[static_cast<std::size_t>(height_ - 1 - y) * rowBytes],
                &pixels_[static_cast<std::size_t>(y) * width_], rowBytes);
  return out;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, std::string* error) {
  platform::Image image;
  std::string why;
  if (!platform::DecodeImage(bytes, image, why)) {
    if (error) *error = why;
    return false;
  }
  width_ = image.width;
  height_ = image.height;
  pixels_.resize(static_cast<std::size_t>(width_) * height_);
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(&pixels_[static_cast<std::size_t>(y) * width_],
                &image.rgba[static_cast<std::size_t>(height_ - 1 - y) * rowBytes], rowBytes);
  changed_ = {0, 0, width_, height_};
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::string error;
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
