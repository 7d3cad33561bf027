// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The checks every image codec makes before it decodes or encodes: a picture's size against
// the caller's limits, a file's length against the pixels it claims, and a picture's buffer
// against its size. Each gives an empty string when sound, else the message the caller sees.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <string>

#include "platform/image_codec.h"

namespace platform {

// A decoded size against the limits.
inline std::string LimitError(const char* codec, std::int64_t width, std::int64_t height, const ImageLimits& limits) {
  if (width <= 0 || height <= 0) return fmt::format("{}: image has an empty size {}x{}", codec, width, height);
  if (width > limits.maxSide || height > limits.maxSide)
    return fmt::format("{}: image {}x{} exceeds the {}-pixel side limit", codec, width, height, limits.maxSide);
  if (width * height > limits.maxPixels)
    return fmt::format("{}: image {}x{} exceeds the {}-pixel limit", codec, width, height, limits.maxPixels);
  return {};
}

// Deflate packs at most about 1032 bytes into one, so a PNG shorter than its filtered rows
// (rowBytes each) over that cannot hold the picture its header claims.
inline std::string PngLengthError(std::uint64_t fileBytes, std::uint64_t rowBytes, std::int64_t width,
                                  std::int64_t height) {
  static constexpr std::uint64_t kDeflateMaxRatio = 1032;
  if (fileBytes * kDeflateMaxRatio >= rowBytes * static_cast<std::uint64_t>(height)) return {};
  return fmt::format("PNG: the file ({} bytes) is too short for a picture of {}x{}", fileBytes, width, height);
}

// Every 8x8 block of a JPEG's full-size component takes at least one bit of a Huffman-coded
// stream (its first coefficient's code), so such a file holds at most 512 pixels a byte. The
// arithmetic-coded form, seldom met, can pack a plain picture tighter; it is held to the same
// bound.
inline std::string JpegLengthError(std::uint64_t fileBytes, std::int64_t width, std::int64_t height) {
  static constexpr std::uint64_t kJpegMaxPixelsPerByte = 512;
  const std::uint64_t blocks = ((std::uint64_t(width) + 7) / 8) * ((std::uint64_t(height) + 7) / 8);
  if (fileBytes * kJpegMaxPixelsPerByte >= blocks * 64) return {};
  return fmt::format("JPEG: the file ({} bytes) is too short for a picture of {}x{}", fileBytes, width, height);
}

// An image to encode: a size and a pixel buffer that agree and are not empty.
inline std::string ShapeError(const char* codec, const Image& image) {
  if (image.width <= 0 || image.height <= 0)
    return fmt::format("{}: cannot encode an image of size {}x{}", codec, image.width, image.height);
  const auto expected = static_cast<std::uint64_t>(image.width) * static_cast<std::uint64_t>(image.height) * 4;
  if (image.rgba.size() != expected)
    return fmt::format("{}: a {}x{} image needs {} bytes of pixels, got {}", codec, image.width, image.height, expected,
                       image.rgba.size());
  return {};
}

}  // namespace platform
