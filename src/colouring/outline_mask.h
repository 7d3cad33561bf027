// OutlineMask: which pixels of a page are its own line art, fixed when the page opens. Fills
// stop at these pixels, strokes skip them and the eraser keeps them, whatever colours are
// painted later, so a black stroke stays paint. One byte a pixel, bottom row first like the
// texture; FromLineArt is the one place that decides what counts as line art.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"

namespace app {

class OutlineMask {
 public:
  static constexpr std::uint8_t kPaint = 0;
  static constexpr std::uint8_t kOutline = 1;

  OutlineMask() = default;
  OutlineMask(int width, int height) : width_(width), height_(height), bytes_(Count(width, height), kPaint) {}

  // The outline of a blank page: pixels whose red, green and blue are all below tolerance
  // and that are not clear (transparent black stays paper). With normalise, those pixels are
  // made opaque black in the page itself, so anti-aliased dark edges look like the rest of
  // the line; the change is marked on the texture, not applied.
  static OutlineMask FromLineArt(engine::Texture2D& page, float tolerance, bool normalise);
  // The same on bare pixels (bottom row first), for work away from the main thread; the area
  // normalisation changed goes to changed when asked.
  static OutlineMask FromLineArt(std::span<engine::Color32> pixels, int width, int height, float tolerance,
                                 bool normalise, engine::RectInt* changed = nullptr);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return bytes_.empty(); }
  // Outside the page counts as outline: nothing paints there.
  bool IsOutline(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ || bytes_[Index(x, y)] != kPaint;
  }
  void Set(int x, int y, std::uint8_t value) { bytes_[Index(x, y)] = value; }
  const std::uint8_t* row(int y) const { return bytes_.data() + static_cast<std::size_t>(y) * width_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  static std::size_t Count(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace app
