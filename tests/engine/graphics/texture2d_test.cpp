// Pictures decoded on first use: the size is known at once, the pixels appear when first
// needed and equal those of a picture decoded at once; files that are plainly broken are
// refused when loaded, and a fault found only later leaves a clear picture and a log line.
#include "engine/graphics/texture2d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/log.h"

namespace {

using engine::Color32;
using engine::Texture2D;

// A 5 x 3 PNG with a different colour in every pixel.
std::vector<std::uint8_t> Png() {
  platform::Image image{5, 3, {}};
  for (int i = 0; i < 15; ++i)
    image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 16), 80, static_cast<std::uint8_t>(255 - i), 255});
  std::string error;
  return platform::EncodePng(image, error);
}

std::vector<std::uint8_t> Jpeg() {
  platform::Image image{8, 6, std::vector<std::uint8_t>(8 * 6 * 4, 200)};
  std::string error;
  return platform::EncodeJpeg(image, 90, error);
}

TEST(Texture2D, ADeferredPictureKnowsItsSizeAndDecodesOnFirstUseToTheSamePixels) {
  for (const auto& bytes : {Png(), Jpeg()}) {
    Texture2D now(0, 0), later(0, 0);
    ASSERT_TRUE(now.LoadImage(bytes));
    ASSERT_TRUE(later.LoadImageDeferred(bytes));
    EXPECT_FALSE(later.resident());
    EXPECT_EQ(later.width(), now.width());
    EXPECT_EQ(later.height(), now.height());

    // A copy of a waiting picture waits too; neither is decoded by copying.
    Texture2D copy(1, 1);
    copy.CopyFrom(later);
    EXPECT_FALSE(later.resident());
    EXPECT_FALSE(copy.resident());

    EXPECT_EQ(later.GetPixel32(4, 2), now.GetPixel32(4, 2));
    EXPECT_TRUE(later.resident());
    EXPECT_EQ(later.GetPixels32(), now.GetPixels32());
    EXPECT_EQ(copy.GetPixels32(), now.GetPixels32());
  }
}

TEST(Texture2D, ADeferredPictureThatIsBrokenIsRefusedOrLeftClear) {
  const std::vector<std::uint8_t> png = Png();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool loads;  // LoadImageDeferred's answer
  };
  std::vector<std::uint8_t> cut(png.begin(), png.end() - 20);
  std::vector<std::uint8_t> huge = png;
  huge[16] = 0x7F;  // the header's width: far beyond the limits
  std::vector<std::uint8_t> garbled = png;
  for (std::size_t i = 40; i < garbled.size() - 16; ++i) garbled[i] ^= 0x5A;  // the pixel data, header and end kept
  const Case cases[] = {
      {"a file cut short is decoded at once and refused", cut, false},
      {"a size beyond the limits is decoded at once and refused", huge, false},
      {"not a picture at all", {'n', 'o', 'p', 'e'}, false},
      {"a whole file with broken pixel data loads, and stays clear", garbled, true},
  };
  for (const Case& c : cases) {
    Texture2D t(2, 2, Color32{9, 9, 9, 9});
    t.name = "page";
    std::string error;
    platform::log::Capture log;
    EXPECT_EQ(t.LoadImageDeferred(c.bytes, &error), c.loads) << c.what;
    if (!c.loads) {
      EXPECT_FALSE(error.empty()) << c.what;
      EXPECT_EQ(t.width(), 2) << c.what << ": unchanged";
      continue;
    }
    EXPECT_EQ(t.width(), 5);
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 0, 0, 0})) << c.what;
    bool logged = false;
    for (const auto& line : log.lines())
      logged = logged || (line.level == platform::log::Level::Error &&
                          line.text.starts_with("Texture2D 'page': the picture cannot be decoded"));
    EXPECT_TRUE(logged) << c.what;
  }
}

}  // namespace
