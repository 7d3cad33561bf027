// Image coding: PNG (libspng) and JPEG (libjpeg-turbo) to and from RGBA8 pixels, top row
// first as the files store them. Bad, truncated or oversized input is an error the caller
// sees (a message naming what is wrong), never a crash. Images larger than the limits are
// refused before any pixel memory is taken.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

struct ImageLimits {
  int maxSide = 16384;
  std::int64_t maxPixels = 64ll * 1024 * 1024;
};

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);

// Decodes PNG or JPEG bytes (told apart by their signature). On failure returns false and
// sets error; out is left empty.
bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string& error,
                 const ImageLimits& limits = {});

// Encoders return an empty vector and set error on failure (a bad size, say).
std::vector<std::uint8_t> EncodePng(const Image& image, std::string& error);
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, std::string& error);

}  // namespace platform
