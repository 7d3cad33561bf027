// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image_codec.h"
#include "platform/image_checks.h"

#include <fmt/format.h>
#include <spng.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace platform {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Ancillary chunks (text, ICC profiles, EXIF) are kept in memory by the decoder; these caps
// stop a hostile file from making it hold more than a few megabytes of them.
constexpr std::size_t kPngChunkLimit = 8u * 1024 * 1024;
constexpr std::size_t kPngChunkCacheLimit = 32u * 1024 * 1024;
constexpr int kPngChunkCountLimit = 1000;

struct SpngFree {
  void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngPtr = std::unique_ptr<spng_ctx, SpngFree>;

struct TjFree {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TjPtr = std::unique_ptr<void, TjFree>;

struct CFree {
  void operator()(void* p) const { std::free(p); }
};
struct TjBufferFree {
  void operator()(unsigned char* p) const { tjFree(p); }
};

std::string PngError(int code) {
  switch (code) {
    case SPNG_EOF:
    case SPNG_IO_EOF:
    case SPNG_EIDAT_TOO_SHORT:
      return "PNG: truncated data";
    default:
      return fmt::format("PNG: {}", spng_strerror(code));
  }
}

// Reads a big-endian 32-bit field; the caller has checked that the bytes exist.
std::uint32_t ReadBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Starts a PNG decoder on bytes and reads the header into ihdr, refusing a size beyond limits
// or one the file is too short to hold. Null (and error set) on failure.
SpngPtr OpenPng(std::span<const std::uint8_t> bytes, const ImageLimits& limits, spng_ihdr& ihdr, std::string& error) {
  SpngPtr ctx(spng_ctx_new(0));
  if (!ctx) {
    error = "PNG: out of memory";
    return nullptr;
  }
  const auto side = static_cast<std::uint32_t>(std::max(limits.maxSide, 1));
  spng_set_image_limits(ctx.get(), side, side);
  spng_set_chunk_limits(ctx.get(), kPngChunkLimit, kPngChunkCacheLimit);
  spng_set_option(ctx.get(), SPNG_CHUNK_COUNT_LIMIT, kPngChunkCountLimit);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());

  const int rc = spng_get_ihdr(ctx.get(), &ihdr);
  if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
    // The decoder refused the header against our side limit; its size fields sit right after
    // the signature and the IHDR chunk header, and were read to reach this verdict.
    if (bytes.size() >= 24) error = LimitError("PNG", ReadBe32(bytes.data() + 16), ReadBe32(bytes.data() + 20), limits);
    if (error.empty()) error = PngError(rc);
    return nullptr;
  }
  if (rc != 0) {
    error = PngError(rc);
    return nullptr;
  }
  error = LimitError("PNG", ihdr.width, ihdr.height, limits);
  if (!error.empty()) return nullptr;
  // A file too short for the picture its header claims is refused before the pixels are made.
  static constexpr int kChannels[] = {1, 0, 3, 1, 2, 0, 4};  // by PNG colour type
  const int channels = ihdr.color_type < 7 ? std::max(kChannels[ihdr.color_type], 1) : 1;
  const std::uint64_t rowBytes = (std::uint64_t{ihdr.width} * channels * ihdr.bit_depth + 7) / 8 + 1;
  error = PngLengthError(bytes.size(), rowBytes, ihdr.width, ihdr.height);
  if (!error.empty()) return nullptr;
  return ctx;
}

bool DecodePng(std::span<const std::uint8_t> bytes, Image& out, std::string& error, const ImageLimits& limits) {
  spng_ihdr ihdr{};
  SpngPtr ctx = OpenPng(bytes, limits, ihdr, error);
  if (!ctx) return false;
  std::size_t size = 0;
  int rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  if (rc != 0) {
    error = PngError(rc);
    return false;
  }
  std::vector<std::uint8_t> pixels(size);
  rc = spng_decode_image(ctx.get(), pixels.data(), pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  if (rc != 0) {
    error = PngError(rc);
    return false;
  }
  out.width = static_cast<int>(ihdr.width);
  out.height = static_cast<int>(ihdr.height);
  out.rgba = std::move(pixels);
  return true;
}

std::string JpegError(void* handle) { return fmt::format("JPEG: {}", tjGetErrorStr2(handle)); }

// Starts a JPEG decoder on bytes and reads the header's size, refusing one beyond limits or one
// the file is too short to hold. Null (and error set) on failure.
TjPtr OpenJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits, int& width, int& height,
               std::string& error) {
  if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
    error = "JPEG: data too large";
    return nullptr;
  }
  TjPtr tj(tjInitDecompress());
  if (!tj) {
    error = "JPEG: cannot start the decoder";
    return nullptr;
  }
  int subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height,
                          &subsampling, &colorspace) != 0) {
    error = JpegError(tj.get());
    return nullptr;
  }
  error = LimitError("JPEG", width, height, limits);
  if (!error.empty()) return nullptr;
  error = JpegLengthError(bytes.size(), width, height);
  if (!error.empty()) return nullptr;
  return tj;
}

bool DecodeJpeg(std::span<const std::uint8_t> bytes, Image& out, std::string& error, const ImageLimits& limits) {
  int width = 0, height = 0;
  TjPtr tj = OpenJpeg(bytes, limits, width, height, error);
  if (!tj) return false;

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Warnings (a truncated stream among them) count as failures: the decoder would otherwise
  // hand back a picture with grey where the data ran out.
  if (tjDecompress2(tj.get(), bytes.data(), static_cast<unsigned long>(bytes.size()), pixels.data(), width, 0, height,
                    TJPF_RGBA, TJFLAG_STOPONWARNING) != 0) {
    error = JpegError(tj.get());
    return false;
  }
  out.width = width;
  out.height = height;
  out.rgba = std::move(pixels);
  return true;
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
  int width = 0, height = 0;
  spng_ihdr ihdr{};
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Png:
      return OpenPng(bytes, limits, ihdr, error) != nullptr;
    case ImageFormat::Jpeg:
      return OpenJpeg(bytes, limits, width, height, error) != nullptr;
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
      ok = DecodePng(bytes, out, error, limits);
      break;
    case ImageFormat::Jpeg:
      ok = DecodeJpeg(bytes, out, error, limits);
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
  SpngPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) {
    error = "PNG: out of memory";
    return {};
  }
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  // Pictures are saved while the user waits (each colouring screen keeps a snapshot of its
  // page): a quick deflate level and one cheap filter keep that short, and line art still
  // compresses well.
  spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, 2);
  spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<std::uint32_t>(image.width);
  ihdr.height = static_cast<std::uint32_t>(image.height);
  ihdr.bit_depth = 8;
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int rc = spng_set_ihdr(ctx.get(), &ihdr);
  std::vector<spng_text> chunks(texts.size());
  std::vector<std::string> bodies(texts.size());
  char empty[1] = {};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].keyword.empty() || texts[i].keyword.size() >= sizeof(spng_text::keyword)) {
      error = "PNG: a text's keyword must be 1 to 79 letters";
      return {};
    }
    std::memcpy(chunks[i].keyword, texts[i].keyword.data(), texts[i].keyword.size());
    chunks[i].type = SPNG_ITXT;
    bodies[i] = texts[i].text;
    chunks[i].length = bodies[i].size();
    chunks[i].text = bodies[i].data();
    chunks[i].language_tag = empty;
    chunks[i].translated_keyword = empty;
  }
  if (rc == 0 && !chunks.empty()) rc = spng_set_text(ctx.get(), chunks.data(), static_cast<std::uint32_t>(chunks.size()));
  if (rc == 0)
    rc = spng_encode_image(ctx.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (rc != 0) {
    error = PngError(rc);
    return {};
  }
  std::size_t length = 0;
  void* buffer = spng_get_png_buffer(ctx.get(), &length, &rc);
  if (buffer == nullptr || rc != 0) {
    error = PngError(rc != 0 ? rc : SPNG_EINTERNAL);
    return {};
  }
  // The buffer now belongs to us and was allocated with the default allocator.
  std::unique_ptr<void, CFree> owned(buffer);
  const auto* begin = static_cast<const std::uint8_t*>(buffer);
  return std::vector<std::uint8_t>(begin, begin + length);
}

std::string ReadPngText(std::span<const std::uint8_t> bytes, const std::string& keyword) {
  if (SniffImageFormat(bytes) != ImageFormat::Png) return {};
  SpngPtr ctx(spng_ctx_new(0));
  if (!ctx) return {};
  spng_set_chunk_limits(ctx.get(), kPngChunkLimit, kPngChunkCacheLimit);
  spng_set_option(ctx.get(), SPNG_CHUNK_COUNT_LIMIT, kPngChunkCountLimit);
  spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  std::uint32_t count = 0;
  if (spng_get_text(ctx.get(), nullptr, &count) != 0 || count == 0) return {};
  std::vector<spng_text> chunks(count);
  if (spng_get_text(ctx.get(), chunks.data(), &count) != 0) return {};
  for (const spng_text& chunk : chunks)
    if (keyword == chunk.keyword && chunk.text != nullptr) return std::string(chunk.text, chunk.length);
  return {};
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality, std::string& error) {
  error = ShapeError("JPEG", image);
  if (!error.empty()) return {};
  TjPtr tj(tjInitCompress());
  if (!tj) {
    error = "JPEG: cannot start the encoder";
    return {};
  }
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  const int rc = tjCompress2(tj.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &buffer, &length,
                             TJSAMP_420, std::clamp(quality, 1, 100), 0);
  std::unique_ptr<unsigned char, TjBufferFree> owned(buffer);
  if (rc != 0) {
    error = JpegError(tj.get());
    return {};
  }
  return std::vector<std::uint8_t>(buffer, buffer + length);
}

}  // namespace platform
