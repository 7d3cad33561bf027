// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's image coding (stb behind structure checks): exact PNG round trips,
// close JPEG ones, and the desktop's strictness: truncated, damaged or oversized files are
// errors that name what is wrong, never a picture padded with grey.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/image_codec.h"

namespace {

using platform::Image;
using Bytes = std::vector<std::uint8_t>;

Image Gradient(int width, int height, bool translucent) {
  Image image{width, height, Bytes(static_cast<std::size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * width + x) * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 128;
      p[3] = translucent ? static_cast<std::uint8_t>((x + y) * 7) : 255;
    }
  return image;
}

TEST(WebImageCodec, RoundTripsKeepThePictureTopRowFirst) {
  std::string error;
  const Image image = Gradient(37, 21, true);
  const Bytes png = platform::EncodePng(image, error);
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_EQ(platform::SniffImageFormat(png), platform::ImageFormat::Png);
  Image decoded;
  ASSERT_TRUE(platform::DecodeImage(png, decoded, error)) << error;
  EXPECT_EQ(decoded.width, 37);
  EXPECT_EQ(decoded.height, 21);
  EXPECT_EQ(decoded.rgba, image.rgba);

  const Image opaque = Gradient(48, 32, false);
  const Bytes jpeg = platform::EncodeJpeg(opaque, 95, error);
  ASSERT_FALSE(jpeg.empty()) << error;
  ASSERT_TRUE(platform::DecodeImage(jpeg, decoded, error)) << error;
  ASSERT_EQ(decoded.rgba.size(), opaque.rgba.size());
  int worst = 0;
  for (std::size_t i = 0; i < opaque.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int{decoded.rgba[i]} - int{opaque.rgba[i]}));
  EXPECT_LE(worst, 12);
  EXPECT_LT(decoded.rgba[1], decoded.rgba[(31 * 48) * 4 + 1]);  // green rises downwards
}

TEST(WebImageCodec, BadTruncatedOrOversizedDataIsAnError) {
  std::string error;
  const Bytes png = platform::EncodePng(Gradient(16, 16, true), error);
  const Bytes jpeg = platform::EncodeJpeg(Gradient(64, 32, false), 80, error);
  Bytes badCrc = png;
  badCrc[29] ^= 0x01;  // a byte of the IHDR's CRC
  Bytes badPixels = png;
  badPixels[png.size() / 2] ^= 0x55;  // inside the image data: its chunk's CRC no longer matches
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;  // the start of the error
    platform::ImageLimits limits{};
  };
  const Case cases[] = {
      {"empty", {}, "image: not a PNG or JPEG file"},
      {"png signature only", Bytes(png.begin(), png.begin() + 8), "PNG: truncated data"},
      {"png cut in the header", Bytes(png.begin(), png.begin() + 20), "PNG: truncated data"},
      {"png cut in the pixels", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
       "PNG: truncated data"},
      {"png without its end", Bytes(png.begin(), png.end() - 12), "PNG: truncated data"},
      {"png bad header crc", badCrc, "PNG: chunk 'IHDR' has a bad CRC"},
      {"png damaged pixels", badPixels, "PNG: chunk 'IDAT' has a bad CRC"},
      {"jpeg cut in the header", Bytes(jpeg.begin(), jpeg.begin() + 10), "JPEG: truncated data"},
      {"jpeg cut in the pixels", Bytes(jpeg.begin(), jpeg.end() - 40), "JPEG: truncated data"},
      {"jpeg without its end marker", Bytes(jpeg.begin(), jpeg.end() - 2), "JPEG: truncated data"},
      {"png beyond the pixel limit", png, "PNG: image 16x16 exceeds the 255-pixel limit", {16384, 255}},
      {"jpeg beyond the side limit", jpeg, "JPEG: image 64x32 exceeds the 63-pixel side limit", {63, 1 << 20}},
  };
  for (const Case& c : cases) {
    Image out{1, 1, Bytes(4)};
    EXPECT_FALSE(platform::DecodeImage(c.bytes, out, error, c.limits)) << c.name;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << ": " << error;
    EXPECT_TRUE(out.rgba.empty()) << c.name;
  }
}

// Random truncations and byte flips give an error or a whole picture, never a crash.
TEST(WebImageCodec, DamagedFilesNeverCrash) {
  std::string error;
  const Bytes files[] = {platform::EncodePng(Gradient(23, 17, true), error),
                         platform::EncodeJpeg(Gradient(40, 24, false), 75, error)};
  std::mt19937 rng(12345);
  for (const Bytes& file : files)
    for (int round = 0; round < 300; ++round) {
      Bytes damaged = file;
      if (round % 2) damaged.resize(rng() % damaged.size());
      for (int flips = rng() % 4; flips > 0 && !damaged.empty(); --flips) damaged[rng() % damaged.size()] ^= 1 << (rng() % 8);
      Image out;
      if (platform::DecodeImage(damaged, out, error))
        EXPECT_EQ(out.rgba.size(), static_cast<std::size_t>(out.width) * out.height * 4);
      else
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace

// A page's title and source travel in its PNG: written beside the pixels, read back without
// decoding them, and the picture still decodes exactly.
TEST(WebImageCodec, PngTextsAreWrittenAndReadBack) {
  std::string error;
  const Image image = Gradient(9, 7, true);
  const Bytes png = platform::EncodePng(image, error, {{"Title", "Élan vital 猫"}, {"Source", "a\nb"}});
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_EQ(platform::ReadPngText(png, "Title"), "Élan vital 猫");
  EXPECT_EQ(platform::ReadPngText(png, "Source"), "a\nb");
  EXPECT_EQ(platform::ReadPngText(png, "Author"), "");
  EXPECT_EQ(platform::ReadPngText(platform::EncodePng(image, error), "Title"), "");
  Image decoded;
  ASSERT_TRUE(platform::DecodeImage(png, decoded, error)) << error;
  EXPECT_EQ(decoded.rgba, image.rgba);
  EXPECT_TRUE(platform::EncodePng(image, error, {{"", "x"}}).empty());
  EXPECT_NE(error.find("keyword"), std::string::npos) << error;
}

// The header alone says whether a file may be decoded: beyond the limits or not an image, no.
TEST(WebImageCodec, CheckImageReadsTheHeaderAgainstTheLimits) {
  std::string error;
  const Bytes png = platform::EncodePng(Gradient(64, 32, false), error);
  const Bytes jpeg = platform::EncodeJpeg(Gradient(64, 32, false), 80, error);
  EXPECT_TRUE(platform::CheckImage(png, error, {64, 64 * 32})) << error;
  EXPECT_TRUE(platform::CheckImage(jpeg, error, {64, 64 * 32})) << error;
  EXPECT_FALSE(platform::CheckImage(png, error, {32, 32 * 32}));
  EXPECT_NE(error.find("side limit"), std::string::npos) << error;
  EXPECT_FALSE(platform::CheckImage(jpeg, error, {64, 1000}));
  EXPECT_NE(error.find("pixel limit"), std::string::npos) << error;
  EXPECT_FALSE(platform::CheckImage(Bytes{'G', 'I', 'F', '8'}, error));
  EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos) << error;
}
