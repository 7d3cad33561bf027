// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image coding for the browser build: stb_image and stb_image_write compiled in, behind the
// same strictness as the desktop's codecs. stb reads no CRC and pads a JPEG whose data ran
// out, so the file's structure is checked first: every PNG chunk whole with a right CRC,
// IHDR first and IEND last; a JPEG's segments whole and its end marker present after the
// last scan. Sizes are checked against the limits before any pixel memory is taken.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/image_checks.h"
#include "platform/image_codec.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
#define STBI_MAX_DIMENSIONS 1000000
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t ReadBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The chunk structure: empty when sound, else what is wrong.
std::string CheckPngChunks(std::span<const std::uint8_t> bytes) {
  std::size_t pos = sizeof kPngSignature;
  bool first = true, idat = false;
  while (pos < bytes.size()) {
    if (bytes.size() - pos < 12) return "PNG: truncated data";
    const std::uint32_t length = ReadBe32(bytes.data() + pos);
    if (length > 0x7fffffffu || bytes.size() - pos - 12 < length) return "PNG: truncated data";
    const std::uint8_t* type = bytes.data() + pos + 4;
    const std::uint32_t crc = ReadBe32(type + 4 + length);
    if (Crc32(type, 4 + length) != crc)
      return fmt::format("PNG: chunk '{}' has a bad CRC", std::string(reinterpret_cast<const char*>(type), 4));
    if (first && std::memcmp(type, "IHDR", 4) != 0) return "PNG: the first chunk is not IHDR";
    first = false;
    if (std::memcmp(type, "IDAT", 4) == 0) idat = true;
    if (std::memcmp(type, "IEND", 4) == 0) return idat ? std::string() : "PNG: no image data";
    pos += 12 + length;
  }
  return "PNG: truncated data";
}

// Empty when every segment is whole and the end marker follows the last scan.
std::string CheckJpegSegments(std::span<const std::uint8_t> bytes) {
  const std::size_t n = bytes.size();
  std::size_t pos = 2;
  while (pos + 1 < n) {
    if (bytes[pos] != 0xff) return "JPEG: a segment does not start with a marker";
    while (pos + 1 < n && bytes[pos + 1] == 0xff) ++pos;  // fill bytes
    if (pos + 1 >= n) break;
    const std::uint8_t marker = bytes[pos + 1];
    if (marker == 0xd9) return {};
    if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
      pos += 2;
      continue;
    }
    if (pos + 4 > n) break;
    const std::size_t length = (std::size_t{bytes[pos + 2]} << 8) | bytes[pos + 3];
    if (length < 2 || pos + 2 + length > n) break;
    pos += 2 + length;
    if (marker != 0xda) continue;
    // Entropy-coded data runs to the next marker that is neither a stuffed zero nor a restart.
    while (pos + 1 < n && !(bytes[pos] == 0xff && bytes[pos + 1] != 0 && (bytes[pos + 1] < 0xd0 || bytes[pos + 1] > 0xd7)))
      ++pos;
  }
  return "JPEG: truncated data";
}

// Reads the header alone: the size within limits and the file long enough for its pixels.
bool CheckHeader(std::span<const std::uint8_t> bytes, const char* codec, std::string& error, const ImageLimits& limits) {
  if (bytes.size() > 0x7fffffff) {
    error = fmt::format("{}: data too large", codec);
    return false;
  }
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
    error = fmt::format("{}: {}", codec, stbi_failure_reason());
    return false;
  }
  error = LimitError(codec, width, height, limits);
  // A PNG too short for rows of one byte a pixel cannot hold the picture its header claims.
  if (error.empty())
    error = codec[0] == 'P' ? PngLengthError(bytes.size(), std::uint64_t(width) + 1, width, height)
                            : JpegLengthError(bytes.size(), width, height);
  return error.empty();
}

bool Decode(std::span<const std::uint8_t> bytes, const char* codec, Image& out, std::string& error,
            const ImageLimits& limits) {
  if (!CheckHeader(bytes, codec, error, limits)) return false;
  const int size = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4),
                                                   stbi_image_free);
  if (!pixels) {
    error = fmt::format("{}: {}", codec, stbi_failure_reason());
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * height * 4);
  return true;
}

void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

}  // namespace

ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

bool CheckImage(std::span<const std::uint8_t> bytes, std::string& error, const ImageLimits& limits) {
  error.clear();
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png:
      return CheckHeader(bytes, "PNG", error, limits);
    case ImageFormat::Jpeg:
      return CheckHeader(bytes, "JPEG", error, limits);
    case ImageFormat::Unknown:
      break;
  }
  error = "image: not a PNG or JPEG file";
  return false;
}

bool DecodeImage(std::span<const std::uint8_t> bytes, Image& out, std::string& error, const ImageLimits& limits) {
  out = Image{};
  error.clear();
  bool ok = false;
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png:
      error = CheckPngChunks(bytes);
      ok = error.empty() && Decode(bytes, "PNG", out, error, limits);
      break;
    case ImageFormat::Jpeg:
      error = CheckJpegSegments(bytes);
      ok = error.empty() && Decode(bytes, "JPEG", out, error, limits);
      break;
    case ImageFormat::Unknown:
      error = "image: not a PNG or JPEG file";
      break;
  }
  if (!ok) out = Image{};
  return ok;
}

std::vector<std::uint8_t> EncodePng(const Image& image, std::string& error, const std::vector<PngText>& texts) {
  error = ShapeError("PNG", image);
  if (!error.empty()) return {};
  // The texts as iTXt chunks (uncompressed, no language), put right after the header.
  std::vector<std::uint8_t> chunks;
  for (const PngText& t : texts) {
    if (t.keyword.empty() || t.keyword.size() > 79) {
      error = "PNG: a text's keyword must be 1 to 79 letters";
      return {};
    }
    std::vector<std::uint8_t> chunk(8);
    std::memcpy(chunk.data() + 4, "iTXt", 4);
    chunk.insert(chunk.end(), t.keyword.begin(), t.keyword.end());
    chunk.insert(chunk.end(), {0, 0, 0, 0, 0});
    chunk.insert(chunk.end(), t.text.begin(), t.text.end());
    const std::uint32_t length = static_cast<std::uint32_t>(chunk.size() - 8);
    for (int k = 0; k < 4; ++k) chunk[k] = static_cast<std::uint8_t>(length >> (24 - 8 * k));
    const std::uint32_t crc = Crc32(chunk.data() + 4, chunk.size() - 4);
    for (int k = 0; k < 4; ++k) chunk.push_back(static_cast<std::uint8_t>(crc >> (24 - 8 * k)));
    chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  }
  std::vector<std::uint8_t> out;
  // A quick deflate level, as on the desktop: pictures are saved while the user waits.
  stbi_write_png_compression_level = 2;
  if (!stbi_write_png_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    error = "PNG: the encoder failed";
    return {};
  }
  constexpr std::size_t kAfterHeader = sizeof kPngSignature + 12 + 13;  // IHDR holds 13 bytes
  out.insert(out.begin() + kAfterHeader, chunks.begin(), chunks.end());
  return out;
}

std::string ReadPngText(std::span<const std::uint8_t> bytes, const std::string& keyword) {
  if (SniffImageFormat(bytes) != ImageFormat::Png) return {};
  // The text chunks (tEXt, and iTXt stored uncompressed) before the image data.
  for (std::size_t pos = sizeof kPngSignature; bytes.size() - pos >= 12;) {
    const std::uint32_t length = ReadBe32(bytes.data() + pos);
    if (length > 0x7fffffffu || bytes.size() - pos - 12 < length) break;
    const std::uint8_t* type = bytes.data() + pos + 4;
    if (std::memcmp(type, "IDAT", 4) == 0 || std::memcmp(type, "IEND", 4) == 0) break;
    const std::string_view data(reinterpret_cast<const char*>(type + 4), length);
    const bool text = std::memcmp(type, "tEXt", 4) == 0, itxt = std::memcmp(type, "iTXt", 4) == 0;
    const std::size_t end = data.find('\0');
    if ((text || itxt) && end != std::string_view::npos && data.substr(0, end) == keyword &&
        Crc32(type, 4 + length) == ReadBe32(type + 4 + length)) {
      if (text) return std::string(data.substr(end + 1));
      // Compression flag and method, then the language tag and the translated keyword.
      if (data.size() < end + 3 || data[end + 1] != 0) return {};
      const std::size_t language = data.find('\0', end + 3);
      const std::size_t translated = language == std::string_view::npos ? language : data.find('\0', language + 1);
      if (translated == std::string_view::npos) return {};
      return std::string(data.substr(translated + 1));
    }
    pos += 12 + length;
  }
  return {};
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, std::string& error) {
  error = ShapeError("JPEG", image);
  if (!error.empty()) return {};
  // JPEG has no transparency: the alpha is dropped, as the desktop's encoder does.
  std::vector<std::uint8_t> out;
  if (!stbi_write_jpg_to_func(Append, &out, image.width, image.height, 4, image.rgba.data(), std::clamp(quality, 1, 100))) {
    error = "JPEG: the encoder failed";
    return {};
  }
  return out;
}

}  // namespace platform
