// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image coding: PNG (libspng) and JPEG (libjpeg-turbo) to and from RGBA8 pixels, top row
// first as the files store them. Bad, truncated or oversized input is an error the caller
// sees (a message naming what is wrong), never a crash. Images larger than the limits, or
// claiming more pixels than their bytes can hold, are refused before any pixel memory is taken.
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

// The largest picture a decoding may make. The default is the decoder's own bound; each use
// asks for less (below), and a file beyond its use's limit is refused on its header alone.
struct ImageLimits {
  int maxSide = 16384;
  std::int64_t maxPixels = 64ll * 1024 * 1024;
};

// A colouring page, a page's stored work or kept picture, a picture of the gallery.
inline constexpr ImageLimits kPageImageLimits{4096, 4096ll * 4096};
// The app's own art: tiles, icons, pens, backgrounds, puzzle pictures.
inline constexpr ImageLimits kArtImageLimits{2048, 2048ll * 2048};

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);

// Reads only the header of PNG or JPEG bytes and says whether decoding them could be tried:
// the size within limits, and the file long enough for the pixels it claims (a compressed
// stream packs only so many pixels into a byte, so a small file claiming a huge picture is a
// bomb). Takes no pixel memory. On failure returns false and sets error.
bool CheckImage(std::span<const std::uint8_t> bytes, std::string& error, const ImageLimits& limits = {});

// Decodes PNG or JPEG bytes (told apart by their signature). On failure returns false and
// sets error; out is left empty.
bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string& error,
                 const ImageLimits& limits = {});

// A line of text a PNG file carries beside its pixels (an iTXt chunk: UTF-8).
struct PngText {
  std::string keyword;  // 1 to 79 Latin letters, digits and spaces
  std::string text;
};

// Encoders return an empty vector and set error on failure (a bad size, say). A PNG may carry
// texts, written before its pixels.
std::vector<std::uint8_t> EncodePng(const Image& image, std::string& error, const std::vector<PngText>& texts = {});
// The text a PNG file carries under keyword before its pixels; empty when it has none (or the
// bytes are no PNG). Decodes no pixels.
std::string ReadPngText(std::span<const std::uint8_t> bytes, const std::string& keyword);
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, std::string& error);

}  // namespace platform
