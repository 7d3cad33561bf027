// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures decoded on first use: the size is known at once, the pixels appear when first
// needed and equal those of a picture decoded at once; files that are plainly broken are
// refused when loaded, and a fault found only later leaves a clear picture and a log line.
#include "engine/graphics/texture2d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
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

namespace {

// A picture of side x side with a different colour in every pixel, as a PNG.
std::vector<std::uint8_t> BigPng(int side) {
  platform::Image image{side, side, {}};
  image.rgba.resize(static_cast<std::size_t>(side) * side * 4);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 4093);
  std::string error;
  return platform::EncodePng(image, error);
}

}  // namespace

// The page preparation reads a picture on a worker while the renderer asks for the same
// pixels on the main thread: whoever comes first decodes, the others wait and see the same.
TEST(Texture2D, ADeferredPictureAskedForByManyThreadsAtOnceIsDecodedOnceForAll) {
  const std::vector<std::uint8_t> png = BigPng(256);
  Texture2D reference(0, 0);
  ASSERT_TRUE(reference.LoadImage(png));
  for (int round = 0; round < 20; ++round) {
    Texture2D shared(0, 0);
    ASSERT_TRUE(shared.LoadImageDeferred(png));
    std::vector<std::uint64_t> sums(6);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < sums.size(); ++t)
      threads.emplace_back([&, t] {
        const Texture2D& view = shared;
        std::uint64_t sum = 0;
        for (const Color32& c : view.data()) sum = sum * 31 + c.r + c.g * 3 + c.b * 7;
        sums[t] = sum;
      });
    for (std::thread& t : threads) t.join();
    std::uint64_t expected = 0;
    for (const Color32& c : reference.data()) expected = expected * 31 + c.r + c.g * 3 + c.b * 7;
    for (std::uint64_t s : sums) EXPECT_EQ(s, expected);
  }
}

// A page that is only shown lets its pixels go once uploaded and decodes them again when read;
// a picture that was changed, or has a change still to upload, keeps them.
TEST(Texture2D, AnUnchangedLoadedPictureLetsItsPixelsGoAndAChangedOneKeepsThem) {
  const std::vector<std::uint8_t> png = BigPng(512);
  Texture2D reference(0, 0);
  ASSERT_TRUE(reference.LoadImage(png));

  Texture2D page(0, 0);
  ASSERT_TRUE(page.LoadImageDeferred(png));
  EXPECT_TRUE(page.releaseAfterUpload) << "a page-sized picture is released after upload by default";
  EXPECT_FALSE(page.ReleasePixels()) << "nothing to free before it is decoded";
  page.DecodeNow();
  EXPECT_EQ(page.residentBytes(), std::size_t{512} * 512 * 4);
  page.TakeUploadArea();
  EXPECT_TRUE(page.ReleasePixels());
  EXPECT_EQ(page.residentBytes(), 0u);
  EXPECT_FALSE(page.resident());
  EXPECT_EQ(page.GetPixels32(), reference.GetPixels32()) << "decoded again from its file";

  // A copy shares the file, not the right to be released.
  Texture2D copy(0, 0);
  copy.CopyFrom(page);
  EXPECT_FALSE(copy.releaseAfterUpload);

  // Changed: the pixels are no longer the file's, and stay.
  page.SetPixel32(3, 4, Color32(1, 2, 3, 255));
  page.Apply();
  EXPECT_FALSE(page.ReleasePixels()) << "a change waits to be uploaded";
  page.TakeUploadArea();
  EXPECT_FALSE(page.ReleasePixels()) << "the pixels are not the file's any more";
  EXPECT_EQ(page.GetPixel32(3, 4), Color32(1, 2, 3, 255));

  // A small picture (an icon) keeps its pixels unless asked.
  Texture2D icon(0, 0);
  ASSERT_TRUE(icon.LoadImageDeferred(Png()));
  EXPECT_FALSE(icon.releaseAfterUpload);
}

namespace {

TEST(Texture2D, SharedPixelsStayApartOnEveryWriteAndTheLastHolderKeepsThemWithoutACopy) {
  const Color32 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
  // Each way of writing gives the writer pixels of its own; the other keeps what it showed.
  struct Case {
    const char* how;
    void (*write)(Texture2D&);
  } cases[] = {
      {"SetPixel32",
       [](Texture2D& t) {
         t.SetPixel32(1, 0, Color32{0, 255, 0, 255});
       }},
      {"SetPixels32",
       [](Texture2D& t) {
         t.SetPixels32(1, 0, 1, 1, std::vector<Color32>{Color32{0, 255, 0, 255}});
       }},
      {"SetPixels",
       [](Texture2D& t) { t.SetPixels(1, 0, 1, 1, std::vector<engine::Color>{engine::Color(0, 1, 0, 1)}); }},
      {"data",
       [](Texture2D& t) {
         t.data()[1] = Color32{0, 255, 0, 255};
       }},
  };
  for (const Case& c : cases) {
    for (bool writeTheCopy : {true, false}) {
      SCOPED_TRACE(std::string(c.how) + (writeTheCopy ? ", the copy writes" : ", the source writes"));
      Texture2D source(3, 2, red);
      Texture2D copy(0, 0);
      copy.ShareFrom(source);
      ASSERT_EQ(copy.width(), 3);
      EXPECT_EQ(std::as_const(copy).data().data(), std::as_const(source).data().data()) << "one buffer";
      c.write(writeTheCopy ? copy : source);
      const Texture2D& written = writeTheCopy ? copy : source;
      const Texture2D& other = writeTheCopy ? source : copy;
      EXPECT_EQ(written.GetPixel32(1, 0).packed(), green.packed());
      EXPECT_EQ(other.GetPixel32(1, 0).packed(), red.packed());
      EXPECT_NE(std::as_const(copy).data().data(), std::as_const(source).data().data());
    }
  }
  // The last one holding the buffer writes into it as it is.
  auto source = std::make_unique<Texture2D>(4, 4, blue);
  const Color32* buffer = std::as_const(*source).data().data();
  Texture2D tile(0, 0);
  tile.ShareFrom(*source);
  source.reset();
  tile.SetPixel32(0, 0, red);
  EXPECT_EQ(std::as_const(tile).data().data(), buffer);
  EXPECT_EQ(tile.GetPixel32(0, 0).packed(), red.packed());
  EXPECT_EQ(tile.GetPixel32(3, 3).packed(), blue.packed());
  // A deep copy of shared pixels is a copy.
  Texture2D other(0, 0);
  other.ShareFrom(tile);
  Texture2D deep(0, 0);
  deep.CopyFrom(other);
  EXPECT_NE(std::as_const(deep).data().data(), std::as_const(other).data().data());
  EXPECT_EQ(deep.GetPixels32(), tile.GetPixels32());
}

}  // namespace
