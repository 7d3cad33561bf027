// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/image_codec.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <bit>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Image;
using Bytes = std::vector<std::uint8_t>;

// A small picture with every channel varying, some pixels transparent.
Image Pattern(int width, int height) {
  // Pixels are four bytes each in RGBA order, row after row with no padding, so a 5x3 picture
  // takes 60 bytes.
  Image image{width, height, Bytes(static_cast<std::size_t>(width * height * 4))};
  for (int i = 0; i < width * height; ++i) {
    // The products outgrow a byte and wrap modulo 256: pixel 7 gives 7 * 37 = 259, stored as 3.
    // Neighbouring pixels therefore differ sharply, and a swapped channel or a shifted row shows
    // up in a comparison.
    image.rgba[i * 4 + 0] = static_cast<std::uint8_t>(i * 37);
    image.rgba[i * 4 + 1] = static_cast<std::uint8_t>(i * 91 + 7);
    image.rgba[i * 4 + 2] = static_cast<std::uint8_t>(255 - i * 13);
    // Pixels 0, 3, 6 and so on are fully transparent yet keep their colour bytes. An exact
    // comparison then also catches a codec that drops or premultiplies the colour under zero
    // alpha.
    image.rgba[i * 4 + 3] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 255 - i);
  }
  return image;
}

// A smooth opaque gradient: what JPEG keeps well.
Image Gradient(int width, int height) {
  Image image{width, height, Bytes(static_cast<std::size_t>(width * height * 4))};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * width + x) * 4)];
      // Integer division keeps the ramp below 255: with width 48 the last column holds 47 * 255 /
      // 48 = 249.
      p[0] = static_cast<std::uint8_t>(x * 255 / width);
      p[1] = static_cast<std::uint8_t>(y * 255 / height);
      p[2] = 128;
      p[3] = 255;
    }
  return image;
}

// A PNG of any colour type from pixel rows as the file stores them (packed, big-endian, no
// filter bytes), made with the library's encoder.
struct RawPng {
  // These are the PNG standard's own codes: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGBA.
  // The field comes before the bit depth here but after it in spng_ihdr, so the two lists must not
  // be filled in the same order.
  std::uint8_t colorType;
  std::uint8_t bitDepth;
  // 0 stores the rows in plain order and 1 uses Adam7 interlacing. The rows field is given in
  // plain order either way, as the encoder does the reordering.
  std::uint8_t interlace;
  int width, height;
  // Each row starts on a whole byte, so samples narrower than a byte leave unused bits at its end:
  // three 2-bit pixels take one byte with two bits spare.
  Bytes rows;
  std::vector<spng_plte_entry> palette;
  // Entry i is the alpha of palette entry i. When this is empty, no transparency chunk is written.
  Bytes paletteAlpha;
};

// Returns an empty vector when the encode fails, so callers check for that before they hand the
// bytes to the decoder.
Bytes EncodeRaw(const RawPng& raw) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  // The finished file is fetched from the context's own buffer at the end, which works only if
  // this option is set before encoding starts.
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{static_cast<std::uint32_t>(raw.width),
                 static_cast<std::uint32_t>(raw.height),
                 raw.bitDepth,
                 raw.colorType,
                 0,
                 0,
                 raw.interlace};
  spng_set_ihdr(ctx, &ihdr);
  // The palette is set after the header, which says whether one is needed, and before the
  // transparency entries, which refer to palette positions.
  if (!raw.palette.empty()) {
    spng_plte plte{};
    plte.n_entries = static_cast<std::uint32_t>(raw.palette.size());
    for (std::size_t i = 0; i < raw.palette.size(); ++i) plte.entries[i] = raw.palette[i];
    spng_set_plte(ctx, &plte);
  }
  if (!raw.paletteAlpha.empty()) {
    spng_trns trns{};
    trns.n_type3_entries = static_cast<std::uint32_t>(raw.paletteAlpha.size());
    for (std::size_t i = 0; i < raw.paletteAlpha.size(); ++i) trns.type3_alpha[i] = raw.paletteAlpha[i];
    spng_set_trns(ctx, &trns);
  }
  // The encoder takes 16-bit samples in host order; the cases write them as the file does.
  Bytes rows = raw.rows;
  // The file bytes 0x12 0x34 mean 0x1234. A little-endian machine needs them in memory as 0x34
  // 0x12, so each pair is swapped in the local copy and the case's own rows stay as written.
  if (raw.bitDepth == 16 && std::endian::native == std::endian::little)
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2) std::swap(rows[i], rows[i + 1]);
  Bytes out;
  // SPNG_FMT_PNG says the rows are already in the layout the header describes, so nothing is
  // converted. SPNG_ENCODE_FINALIZE also writes the closing chunk, without which the file would be
  // incomplete.
  if (spng_encode_image(ctx, rows.data(), rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE) == 0) {
    std::size_t len = 0;
    int err = 0;
    // Fetching the buffer passes its ownership to the caller, so it is copied and then released
    // with free; freeing the context does not release it.
    auto* buf = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
    out.assign(buf, buf + len);
    std::free(buf);
  }
  spng_ctx_free(ctx);
  return out;
}

// The CRC that PNG puts at the end of each chunk, worked out bit by bit without a table. It starts
// from all ones and is inverted at the end, so zero bytes of input give 0.
std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The term 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is mixed in only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Appends the most significant byte first, as PNG stores its integers: 20000 is 0x4e20 and goes in
// as 00 00 4e 20.
void PutBe32(Bytes& b, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// Only a signature and an IHDR chunk claiming the given size: no pixel data follows.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The length counts the chunk's data alone: 4 bytes of width, 4 of height and 5 single-byte
  // fields. The type and the CRC are not part of it.
  PutBe32(b, 13);
  // The CRC covers the type and the data but not the length, so the place where the type starts is
  // kept for the checksum below.
  const std::size_t type = b.size();
  for (char c : {'I', 'H', 'D', 'R'}) b.push_back(static_cast<std::uint8_t>(c));
  PutBe32(b, width);
  PutBe32(b, height);
  // Bit depth 8 and colour type 6 (RGBA), then zero for compression, filter and interlace: a valid
  // header, so a refusal comes from the size and not from its format.
  for (std::uint8_t v : {8, 6, 0, 0, 0}) b.push_back(v);
  // The checksum is computed before PutBe32 appends anything, so it covers just the 17 bytes of
  // type and data. The whole file is then 8 + 4 + 17 + 4 = 33 bytes.
  PutBe32(b, Crc32(&b[type], b.size() - type));
  return b;
}

TEST(ImageCodec, PngRoundTripIsExactAndSniffed) {
  const Image image = Pattern(5, 3);
  std::string error;
  const Bytes png = platform::EncodePng(image, error);
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_EQ(platform::SniffImageFormat(png), platform::ImageFormat::Png);

  Image decoded;
  ASSERT_TRUE(platform::DecodeImage(png, decoded, error)) << error;
  EXPECT_EQ(decoded.width, 5);
  EXPECT_EQ(decoded.height, 3);
  EXPECT_EQ(decoded.rgba, image.rgba);
}

TEST(ImageCodec, DecodesEveryPngColourTypeToRgba) {
  struct Case {
    const char* name;
    RawPng raw;
    Bytes expected;
  };
  // Gray is copied to three channels, a missing alpha becomes 255, and 16-bit samples keep their
  // high byte, so 0x1234 gives 0x12. Narrow samples are read from the high bits: 0b00011000 holds
  // the indices 0, 1, 2 and two spare bits. In the palette case the alpha comes from the separate
  // list, so index 1 gives 60 and not the entry's own 255.
  const Case cases[] = {
      {"gray 8", {0, 8, 0, 2, 1, {10, 200}, {}, {}}, {10, 10, 10, 255, 200, 200, 200, 255}},
      {"gray 1", {0, 1, 0, 2, 1, {0b10000000}, {}, {}}, {255, 255, 255, 255, 0, 0, 0, 255}},
      {"gray 16", {0, 16, 0, 2, 1, {0x12, 0x34, 0xab, 0xcd}, {}, {}}, {0x12, 0x12, 0x12, 255, 0xab, 0xab, 0xab, 255}},
      {"gray alpha", {4, 8, 0, 1, 1, {77, 33}, {}, {}}, {77, 77, 77, 33}},
      {"rgb", {2, 8, 0, 1, 1, {1, 2, 3}, {}, {}}, {1, 2, 3, 255}},
      {"rgba 16", {6, 16, 0, 1, 1, {0xff, 0, 0x80, 0, 0x01, 0, 0x40, 0}, {}, {}}, {0xff, 0x80, 0x01, 0x40}},
      {"palette with alpha",
       {3, 8, 0, 2, 1, {1, 0}, {{9, 8, 7, 255}, {1, 2, 3, 255}}, {50, 60}},
       {1, 2, 3, 60, 9, 8, 7, 50}},
      {"palette 2-bit",
       {3, 2, 0, 3, 1, {0b00011000}, {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}}, {}},
       {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255}},
      {"interlaced rgb",
       {2, 8, 1, 2, 2, {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42}, {}, {}},
       {10, 11, 12, 255, 20, 21, 22, 255, 30, 31, 32, 255, 40, 41, 42, 255}},
  };
  for (const Case& c : cases) {
    const Bytes png = EncodeRaw(c.raw);
    // An encoder failure stops the test here, so it cannot be mistaken for a decoder fault.
    ASSERT_FALSE(png.empty()) << c.name;
    Image out;
    std::string error;
    ASSERT_TRUE(platform::DecodeImage(png, out, error)) << c.name << ": " << error;
    EXPECT_EQ(out.width, c.raw.width) << c.name;
    EXPECT_EQ(out.height, c.raw.height) << c.name;
    EXPECT_EQ(out.rgba, c.expected) << c.name;
  }
}

// A PNG carries a text beside its pixels (any UTF-8), read back without decoding the pixels;
// other keywords, files without one and other formats read as none.
TEST(ImageCodec, APngCarriesATextBesideItsPixels) {
  std::string error;
  const Image image = Pattern(9, 7);
  // One text has letters outside Latin-1 and the other a line break, so both a narrower encoding
  // and a line-based reader would fail the comparisons below.
  const Bytes png = platform::EncodePng(image, error, {{"Title", "Élan vital 猫"}, {"Source", "a\nb"}});
  ASSERT_FALSE(png.empty()) << error;
  EXPECT_EQ(platform::ReadPngText(png, "Title"), "Élan vital 猫");
  EXPECT_EQ(platform::ReadPngText(png, "Source"), "a\nb");
  EXPECT_EQ(platform::ReadPngText(png, "Author"), "");
  Image out;
  ASSERT_TRUE(platform::DecodeImage(png, out, error)) << error;
  EXPECT_EQ(out.rgba, image.rgba);
  EXPECT_EQ(platform::ReadPngText(platform::EncodePng(image, error), "Title"), "");
  EXPECT_EQ(platform::ReadPngText(platform::EncodeJpeg(Gradient(8, 8), 80, error), "Title"), "");
  // PNG allows a keyword of 1 to 79 bytes. One of 80 makes the whole encode fail with an empty
  // result and a message; the text is not silently left out or cut.
  EXPECT_TRUE(platform::EncodePng(image, error, {{std::string(80, 'k'), "x"}}).empty());
  EXPECT_FALSE(error.empty());
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
  const Image image = Gradient(48, 32);
  std::string error;
  const Bytes jpeg = platform::EncodeJpeg(image, 95, error);
  ASSERT_FALSE(jpeg.empty()) << error;
  EXPECT_EQ(platform::SniffImageFormat(jpeg), platform::ImageFormat::Jpeg);

  Image decoded;
  ASSERT_TRUE(platform::DecodeImage(jpeg, decoded, error)) << error;
  ASSERT_EQ(decoded.width, 48);
  ASSERT_EQ(decoded.height, 32);
  ASSERT_EQ(decoded.rgba.size(), image.rgba.size());
  // The largest difference over every byte, alpha included. JPEG stores no alpha, so a decoder
  // that left it at 0 would show a difference of 255 here.
  int worst = 0;
  for (std::size_t i = 0; i < image.rgba.size(); ++i)
    worst = std::max(worst, std::abs(int{decoded.rgba[i]} - int{image.rgba[i]}));
  EXPECT_LE(worst, 12);
  // Rows stay top first: the gradient's green rises downwards.
  EXPECT_LT(decoded.rgba[1], decoded.rgba[(31 * 48) * 4 + 1]);
}

// Comparing bytes works because the same picture at the same quality encodes to the same file, so
// -20 must match quality 1 and 1000 must match quality 100.
TEST(ImageCodec, JpegQualityIsClampedToOneToHundred) {
  const Image image = Pattern(32, 32);
  std::string error;
  const Bytes low = platform::EncodeJpeg(image, 1, error);
  const Bytes belowRange = platform::EncodeJpeg(image, -20, error);
  const Bytes high = platform::EncodeJpeg(image, 100, error);
  const Bytes aboveRange = platform::EncodeJpeg(image, 1000, error);
  ASSERT_FALSE(low.empty());
  EXPECT_EQ(belowRange, low);
  EXPECT_EQ(aboveRange, high);
  // Without this the test would also pass if the quality were ignored, since the four files would
  // then be equal.
  EXPECT_LT(low.size(), high.size());
}

TEST(ImageCodec, EncodersRefuseBadSizes) {
  // The -2x4 case has the 32 bytes its size would need without the sign, so only the sign can be
  // the reason to refuse it. A 2x2 picture needs exactly 16 bytes, and 15 and 17 miss that by one
  // on either side.
  const Image bad[] = {
      {0, 0, {}}, {-2, 4, Bytes(32)}, {4, 0, {}}, {2, 2, Bytes(15)}, {2, 2, Bytes(17)},
  };
  for (const Image& image : bad) {
    std::string error;
    EXPECT_TRUE(platform::EncodePng(image, error).empty()) << image.width << "x" << image.height;
    EXPECT_FALSE(error.empty());
    // Cleared so that the message checked next must come from the JPEG encoder and not be left
    // over from the PNG one.
    error.clear();
    EXPECT_TRUE(platform::EncodeJpeg(image, 80, error).empty()) << image.width << "x" << image.height;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageCodec, RefusesImagesBeyondTheLimitsBeforeDecoding) {
  std::string error;
  const Bytes jpeg = platform::EncodeJpeg(Gradient(64, 32), 80, error);
  const Bytes png = platform::EncodePng(Pattern(20, 20), error);
  struct Case {
    Bytes bytes;
    platform::ImageLimits limits;
    std::string message;
  };
  // The header-only files get a limit message, not one about being too short, so the limits are
  // checked first, and the side before the pixel count. The real files sit one past a limit: 20x20
  // is 400 pixels against 399, and 64x32 is 2048 against 2047.
  const Case cases[] = {
      {PngHeaderOnly(20000, 20000), {}, "PNG: image 20000x20000 exceeds the 16384-pixel side limit"},
      {PngHeaderOnly(16385, 1), {}, "PNG: image 16385x1 exceeds the 16384-pixel side limit"},
      {PngHeaderOnly(16384, 16384), {16384, 1000}, "PNG: image 16384x16384 exceeds the 1000-pixel limit"},
      {png, {16384, 399}, "PNG: image 20x20 exceeds the 399-pixel limit"},
      {jpeg, {63, 1 << 20}, "JPEG: image 64x32 exceeds the 63-pixel side limit"},
      {jpeg, {64, 2047}, "JPEG: image 64x32 exceeds the 2047-pixel limit"},
  };
  for (const Case& c : cases) {
    // Starts as a valid 1x1 picture, so the checks below show that a refused decode empties its
    // output and does not leave the earlier picture in place.
    Image out{1, 1, Bytes(4)};
    EXPECT_FALSE(platform::DecodeImage(c.bytes, out, error, c.limits)) << c.message;
    EXPECT_EQ(error, c.message);
    EXPECT_TRUE(out.rgba.empty());
    EXPECT_EQ(out.width, 0);
  }
  // At the limit exactly, the image is fine.
  Image out;
  // Both limits are inclusive: a side of 20 and 400 pixels admit a 20x20 picture.
  EXPECT_TRUE(platform::DecodeImage(png, out, error, {20, 400})) << error;
}

TEST(ImageCodec, APngTooShortForTheSizeItClaimsIsRefusedBeforeItsPixelsAreMade) {
  // A few bytes claiming 8192x8192 would otherwise cost 256 MB before the data runs out.
  Image out;
  std::string error;
  EXPECT_FALSE(platform::DecodeImage(PngHeaderOnly(8192, 8192), out, error));
  EXPECT_EQ(error, "PNG: the file (33 bytes) is too short for a picture of 8192x8192");
  EXPECT_TRUE(out.rgba.empty());
  // A real picture as plain as a picture can be, packed as tight as the encoder can, passes.
  const Image white{4096, 4096, Bytes(std::size_t{4096} * 4096 * 4, 255)};
  const Bytes png = platform::EncodePng(white, error);
  ASSERT_FALSE(png.empty()) << error;
  ASSERT_TRUE(platform::DecodeImage(png, out, error)) << error;
  EXPECT_EQ(out.rgba, white.rgba);
}

// A real JPEG whose frame header is made to claim another size.
Bytes JpegClaiming(const Bytes& jpeg, std::uint16_t width, std::uint16_t height) {
  Bytes b = jpeg;
  // Looks for the first baseline (c0) or progressive (c2) frame marker, starting past the two-byte
  // start-of-image marker. The bound keeps the writes up to i + 8 inside the file; if no marker is
  // found, the copy comes back unchanged.
  for (std::size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xff && (b[i + 1] == 0xc0 || b[i + 1] == 0xc2)) {
      // After the two marker bytes come two of length and one of precision, so the height starts
      // at offset 5 and the width at 7, high byte first. 7000 is 0x1b58 and is written as 1b 58.
      b[i + 5] = static_cast<std::uint8_t>(height >> 8);
      b[i + 6] = static_cast<std::uint8_t>(height);
      b[i + 7] = static_cast<std::uint8_t>(width >> 8);
      b[i + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  return b;
}

// A small file claiming a huge picture is refused on its header, by the check alone as by the
// decoder, for JPEG as for PNG; each use's limit refuses what is too large for it.
TEST(ImageCodec, BombsAreRefusedOnTheirHeaderAlone) {
  std::string error;
  const Bytes jpeg = platform::EncodeJpeg(Gradient(16, 16), 80, error);
  ASSERT_FALSE(jpeg.empty()) << error;
  const Bytes bomb = JpegClaiming(jpeg, 7000, 7000);
  struct Case {
    const char* name;
    Bytes bytes;
    platform::ImageLimits limits;
    std::string message;
  };
  // Patching overwrites bytes in place, so the claimed files are as long as the real JPEG and its
  // size can be used in the message. Under the page and art limits the side is refused first,
  // although those files are too short as well.
  const Case cases[] = {
      {"jpeg 7000x7000", bomb, {},
       "JPEG: the file (" + std::to_string(bomb.size()) + " bytes) is too short for a picture of 7000x7000"},
      {"jpeg 1000x1000", JpegClaiming(jpeg, 1000, 1000), {},
       "JPEG: the file (" + std::to_string(jpeg.size()) + " bytes) is too short for a picture of 1000x1000"},
      {"png 8192x8192 as a page", PngHeaderOnly(8192, 8192), platform::kPageImageLimits,
       "PNG: image 8192x8192 exceeds the 4096-pixel side limit"},
      {"png 4096x4096 as art", PngHeaderOnly(4096, 4096), platform::kArtImageLimits,
       "PNG: image 4096x4096 exceeds the 2048-pixel side limit"},
      {"jpeg 4097x16 as a page", JpegClaiming(jpeg, 4097, 16), platform::kPageImageLimits,
       "JPEG: image 4097x16 exceeds the 4096-pixel side limit"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(platform::CheckImage(c.bytes, error, c.limits)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
    Image out;
    EXPECT_FALSE(platform::DecodeImage(c.bytes, out, error, c.limits)) << c.name;
    EXPECT_EQ(error, c.message) << c.name;
  }
  // Real pictures pass: the plainest JPEG the encoder makes, at the page limit's side.
  const Image white{4096, 64, Bytes(std::size_t{4096} * 64 * 4, 255)};
  const Bytes plain = platform::EncodeJpeg(white, 100, error);
  EXPECT_TRUE(platform::CheckImage(plain, error, platform::kPageImageLimits)) << error;
  Image out;
  EXPECT_TRUE(platform::DecodeImage(plain, out, error, platform::kPageImageLimits)) << error;
  EXPECT_TRUE(platform::CheckImage(jpeg, error, platform::kArtImageLimits)) << error;
  EXPECT_FALSE(platform::CheckImage(Bytes{'G', 'I', 'F', '8'}, error));
  EXPECT_EQ(error, "image: not a PNG or JPEG file");
}

TEST(ImageCodec, BadOrTruncatedDataIsAnError) {
  std::string error;
  const Bytes png = platform::EncodePng(Pattern(16, 16), error);
  const Bytes jpeg = platform::EncodeJpeg(Gradient(16, 16), 80, error);
  Bytes badCrc = png;
  // The offset is 8 bytes of signature, 4 of length, 4 of type and 13 of data, which makes 29.
  badCrc[29] ^= 0x01;  // a byte of the IHDR's CRC
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;  // expected text at the start of the error
  };
  // Cutting the PNG at 20 bytes ends it just after the width, inside the IHDR data. Where the rest
  // of the wording may come from the decoding library, only the format prefix is expected.
  const Case cases[] = {
      {"empty", {}, "image: not a PNG or JPEG file"},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, "image: not a PNG or JPEG file"},
      {"png signature only", Bytes(png.begin(), png.begin() + 8), "PNG: truncated data"},
      {"png cut in the header", Bytes(png.begin(), png.begin() + 20), "PNG: truncated data"},
      {"png cut in the pixels", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
       "PNG: truncated data"},
      {"png bad crc", badCrc, "PNG: "},
      {"jpeg cut in the header", Bytes(jpeg.begin(), jpeg.begin() + 10), "JPEG: "},
      {"jpeg cut in the pixels", Bytes(jpeg.begin(), jpeg.end() - 40), "JPEG: "},
  };
  for (const Case& c : cases) {
    Image out;
    EXPECT_FALSE(platform::DecodeImage(c.bytes, out, error)) << c.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << ": " << error;
    EXPECT_GT(error.size(), c.message.size() - 1) << c.name;
    EXPECT_TRUE(out.rgba.empty()) << c.name;
  }
}

// Random truncations and byte flips of valid files must give an error or a well-formed
// image; the sanitizer build turns any memory fault here into a failure.
TEST(ImageCodec, DamagedFilesNeverCrash) {
  std::string error;
  // The middle file is interlaced with a 4-bit palette: nine pixels need 36 bits, so 5 bytes a row
  // for 7 rows. Each 0x21 byte holds the indices 2 and 1, both inside the three-entry palette, so
  // the undamaged file is valid.
  const Bytes files[] = {
      platform::EncodePng(Pattern(23, 17), error),
      EncodeRaw({3, 4, 1, 9, 7, Bytes(7 * 5, 0x21), {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}, {}}),
      platform::EncodeJpeg(Gradient(40, 24), 75, error),
  };
  // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
  std::mt19937 rng(12345);
  for (const Bytes& file : files) {
    ASSERT_FALSE(file.empty());
    for (int round = 0; round < 400; ++round) {
      Bytes damaged = file;
      // Even rounds cut the file to between 0 and size - 1 bytes, so it is always shorter than the
      // original.
      if (round % 2 == 0) damaged.resize(std::uniform_int_distribution<std::size_t>(0, file.size() - 1)(rng));
      // Two rounds in three flip 1 to 4 bits. Together with the cuts this gives files that are
      // only cut (round 0), only flipped (1), both (2) or left whole (3).
      const int flips = round % 3 == 0 ? 0 : 1 + static_cast<int>(rng() % 4);
      // A file cut to nothing has no byte to flip, and taking the remainder by its size would
      // divide by zero.
      for (int f = 0; f < flips && !damaged.empty(); ++f)
        damaged[rng() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (rng() % 8));
      Image out;
      if (platform::DecodeImage(damaged, out, error)) {
        ASSERT_GT(out.width, 0);
        ASSERT_GT(out.height, 0);
        ASSERT_EQ(out.rgba.size(), static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
      } else {
        ASSERT_FALSE(error.empty());
        ASSERT_TRUE(out.rgba.empty());
      }
    }
  }
}

}  // namespace
