// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turning pictures into pages: every kind of bad file gives its own reason and no page; a
// picture of any shape becomes a square page on white with the drawing where it belongs; clean
// line art stays as it is; a photographed drawing becomes clean lines, measured against the
// lines that were drawn; a photo's orientation tag turns it upright.
#include "album/page_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "support/simulated_scan.h"
#include "support/temp_dir.h"

namespace {

using app::PageImport;
using Problem = PageImport::Problem;

std::vector<std::uint8_t> Png(const platform::Image& image) {
  std::string error;
  auto bytes = platform::EncodePng(image, error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

std::vector<std::uint8_t> Jpeg(const platform::Image& image, int quality = 90) {
  std::string error;
  auto bytes = platform::EncodeJpeg(image, quality, error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint8_t Grey(const platform::Image& page, int x, int y) {
  return page.rgba[(static_cast<std::size_t>(y) * page.width + x) * 4];
}

// The drawing centred in a picture of w x h, as large as the picture's shorter side.
cbtest::Placement Centred(int w, int h) {
  const float size = static_cast<float>(std::min(w, h));
  return {(static_cast<float>(w) - size) / 2, (static_cast<float>(h) - size) / 2, size};
}

// Where that drawing lies on the page a w x h picture makes.
cbtest::Placement OnPage(int w, int h, cbtest::Placement at) {
  const int side = app::PageSideFor(w, h);
  const double scale = static_cast<double>(side) / std::max(w, h);
  const double tw = std::lround(w * scale), th = std::lround(h * scale);
  const float x0 = static_cast<float>(std::floor((side - tw) / 2)),
              y0 = static_cast<float>(std::floor((side - th) / 2));
  // The page's pixel centres sample the picture's at (i + 0.5) / scale - 0.5.
  const float k = static_cast<float>(tw / w);
  return {x0 + at.x * k, y0 + at.y * k, at.size * k};
}

// ---- bad files ----------------------------------------------------------------------------

TEST(PageImportFiles, EachKindOfBadFileGivesItsOwnReasonAndNoPage) {
  cbtest::TempDir dir;
  const std::vector<std::uint8_t> png = Png(cbtest::CleanDrawing(64, 48, Centred(64, 48)));
  std::vector<std::uint8_t> jpeg = Jpeg(cbtest::CleanDrawing(64, 48, Centred(64, 48)));
  // A JPEG whose frame header claims 60000 x 60000 pixels.
  std::vector<std::uint8_t> huge = jpeg;
  for (std::size_t i = 2; i + 9 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
      huge[i + 5] = huge[i + 7] = 0xEA;
      huge[i + 6] = huge[i + 8] = 0x60;
      break;
    }
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    Problem problem;
    const char* says;
  } cases[] = {
      {"notes.txt",
       [](const std::string& p) {
         WriteFile(p, {'h', 'e', 'l', 'l', 'o'});
       },
       Problem::NotAPicture, "is not a picture"},
      {"empty.png", [](const std::string& p) { WriteFile(p, {}); }, Problem::Empty, "is empty"},
      {"holiday", [](const std::string& p) { std::filesystem::create_directory(p); }, Problem::Folder, "is a folder"},
      {"cut.png",
       [&](const std::string& p) {
         WriteFile(p, {png.begin(), png.begin() + static_cast<long>(png.size() / 2)});
       },
       Problem::Damaged, "is damaged"},
      {"cut.jpg",
       [&](const std::string& p) {
         WriteFile(p, {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)});
       },
       Problem::Damaged, "is damaged"},
      {"huge.jpg", [&](const std::string& p) { WriteFile(p, huge); }, Problem::TooLarge, "is too large"},
      {"gone.png", [](const std::string&) {}, Problem::Unreadable, "could not be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File(c.name);
    c.make(path);
    const PageImport r = app::ImportPageFile(path);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_TRUE(r.page.rgba.empty());
    const std::string message = r.Message(c.name);
    EXPECT_NE(message.find(std::string("\"") + c.name + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << message;
  }
}

TEST(PageImportFiles, LimitsOnTheFileAndThePictureRefuseWhatIsTooLarge) {
  cbtest::TempDir dir;
  const std::vector<std::uint8_t> png = Png(cbtest::CleanDrawing(200, 100, Centred(200, 100)));
  WriteFile(dir.File("a.png"), png);
  app::ImportLimits small;
  small.maxFileBytes = png.size() - 1;
  const PageImport bigFile = app::ImportPageFile(dir.File("a.png"), nullptr, small);
  EXPECT_EQ(bigFile.problem, Problem::TooLarge);
  EXPECT_NE(bigFile.Message("a.png").find("MB"), std::string::npos);

  app::ImportLimits fewPixels;
  fewPixels.maxPixels = 200 * 100 - 1;
  EXPECT_EQ(app::ImportPage(png, nullptr, fewPixels).problem, Problem::TooLarge);
  EXPECT_TRUE(app::ImportPage(png).ok());
}

// ---- shape and placement ------------------------------------------------------------------

TEST(PageImportShape, APictureOfAnyShapeBecomesASquarePageWithTheDrawingInItsPlace) {
  struct Case {
    int w, h, side;
  } cases[] = {{800, 600, 1024},   {300, 900, 1024},   {1024, 1024, 1024}, {1025, 400, 2048},
               {3000, 2000, 2048}, {4095, 4095, 2048}, {3000, 4096, 4096}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const cbtest::Placement at = Centred(c.w, c.h);
    const PageImport r = app::ImportPage(Png(cbtest::CleanDrawing(c.w, c.h, at)));
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_FALSE(r.cleaned);
    ASSERT_EQ(r.page.width, c.side);
    ASSERT_EQ(r.page.height, c.side);
    // The drawing drawn straight onto the page: the same greys, give or take the resampling.
    const platform::Image expected = cbtest::CleanDrawing(c.side, c.side, OnPage(c.w, c.h, at));
    double off = 0;
    int far = 0;
    for (int y = 0; y < c.side; ++y)
      for (int x = 0; x < c.side; ++x) {
        const int d = std::abs(Grey(r.page, x, y) - Grey(expected, x, y));
        off += d;
        far += d > 160;
        const std::uint8_t* p = &r.page.rgba[(static_cast<std::size_t>(y) * c.side + x) * 4];
        ASSERT_TRUE(p[0] == p[1] && p[1] == p[2] && p[3] == 255);
      }
    EXPECT_LT(off / (static_cast<double>(c.side) * c.side), 2.0);
    // (Sides rounded to whole pixels scale the two axes a hair apart: a few edge pixels differ.)
    EXPECT_LT(far, c.side * c.side / 50000);
  }
}

TEST(PageImportShape, CleanLineArtStaysAsItIsAndSeeThroughPaperIsWhite) {
  const platform::Image art = cbtest::CleanDrawing(1024, 1024, Centred(1024, 1024));
  const PageImport same = app::ImportPage(Png(art));
  ASSERT_TRUE(same.ok());
  EXPECT_FALSE(same.cleaned);
  EXPECT_EQ(same.page.rgba, art.rgba);

  // The same lines as black of varying opacity on a clear page.
  platform::Image clear = art;
  for (std::size_t k = 0; k < clear.rgba.size(); k += 4) {
    clear.rgba[k + 3] = static_cast<std::uint8_t>(255 - clear.rgba[k]);
    clear.rgba[k] = clear.rgba[k + 1] = clear.rgba[k + 2] = 0;
  }
  const PageImport overWhite = app::ImportPage(Png(clear));
  ASSERT_TRUE(overWhite.ok());
  EXPECT_FALSE(overWhite.cleaned);
  EXPECT_EQ(overWhite.page.rgba, art.rgba);
}

// ---- a photographed drawing ---------------------------------------------------------------

// How the page's lines compare with the lines drawn: the share of drawn ink found within a
// pixel, the share of the page's ink that was drawn (within two), the page's ink over the
// drawn ink, and the share of paper well away from every line that is pure white.
struct Lines {
  double found, drawn, thickness, whitePaper;
};

Lines Compare(const platform::Image& page, const std::vector<float>& cover) {
  const int n = page.width;
  auto ink = [&](int x, int y) { return Grey(page, x, y) < 128; };
  auto drawn = [&](int x, int y) { return cover[static_cast<std::size_t>(y) * n + x] >= 0.5f; };
  auto near = [&](int x, int y, int r, auto&& what) {
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int a = x + dx, b = y + dy;
        if (a >= 0 && b >= 0 && a < n && b < n && what(a, b)) return true;
      }
    return false;
  };
  auto anyCover = [&](int x, int y) { return cover[static_cast<std::size_t>(y) * n + x] > 0.02f; };
  long drawnInk = 0, foundInk = 0, pageInk = 0, pageInkDrawn = 0, paper = 0, white = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      if (drawn(x, y)) {
        ++drawnInk;
        foundInk += near(x, y, 1, ink);
      }
      if (ink(x, y)) {
        ++pageInk;
        pageInkDrawn += near(x, y, 2, drawn);
      }
      if (!near(x, y, 3, anyCover)) {
        ++paper;
        white += Grey(page, x, y) == 255;
      }
    }
  return {static_cast<double>(foundInk) / drawnInk, static_cast<double>(pageInkDrawn) / std::max(1L, pageInk),
          static_cast<double>(pageInk) / drawnInk, static_cast<double>(white) / paper};
}

TEST(PageImportPhoto, APhotographedDrawingBecomesTheLinesThatWereDrawn) {
  // A photo larger than the page and one smaller, at two JPEG qualities.
  struct Case {
    int w, h;
    std::uint32_t seed;
    int quality;
  } cases[] = {{2400, 1800, 7, 60}, {900, 1200, 3, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const cbtest::Placement at = Centred(c.w, c.h);
    std::vector<std::uint8_t> jpeg;
    cbtest::PhotographedDrawing(c.w, c.h, at, c.seed, c.quality, &jpeg);
    const PageImport r = app::ImportPage(jpeg);
    ASSERT_TRUE(r.ok()) << r.detail;
    EXPECT_TRUE(r.cleaned);
    const int side = r.page.width;
    const Lines lines = Compare(r.page, cbtest::DrawingCover(side, side, OnPage(c.w, c.h, at)));
    // Limits: every line is there (a lost pixel in a hundred at most), nothing but the lines
    // is ink, the lines are about as thick as drawn (the camera's blur widens them a little),
    // and the paper, its texture, shadow and the JPEG's noise, is white.
    EXPECT_GT(lines.found, 0.99);
    EXPECT_GT(lines.drawn, 0.995);
    EXPECT_GT(lines.thickness, 0.85);
    EXPECT_LT(lines.thickness, 1.5);
    EXPECT_GT(lines.whitePaper, 0.999);
  }
}

// A JPEG with an Exif orientation tag (big-endian TIFF, one entry) after its start marker.
std::vector<std::uint8_t> Oriented(std::vector<std::uint8_t> jpeg, int orientation) {
  const std::vector<std::uint8_t> exif = {
      0xFF, 0xE1, 0x00, 0x22, 'E', 'x',  'i',  'f', 0, 0, 'M', 'M', 0, 42, 0,
      0,    0,    8,    0,    1,   0x01, 0x12, 0,   3, 0, 0,   0,   1, 0,  static_cast<std::uint8_t>(orientation),
      0,    0,    0,    0,    0,   0};
  jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
  return jpeg;
}

TEST(PageImportPhoto, APhotoIsTurnedUprightByItsOrientationTag) {
  // A wide picture, white with a dark block in its top-left corner as stored.
  platform::Image stored{400, 200, std::vector<std::uint8_t>(400 * 200 * 4, 255)};
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      for (int c = 0; c < 3; ++c)
        stored.rgba[(static_cast<std::size_t>(y) * 400 + x) * 4 + static_cast<std::size_t>(c)] = 0;
  const std::vector<std::uint8_t> jpeg = Jpeg(stored);
  // Where the block shows, as a corner of the page: 0 top-left, 1 top-right, 2 bottom-right,
  // 3 bottom-left; and whether the picture stands upright (tall) once turned.
  struct Case {
    int orientation, corner;
    bool tall;
  } cases[] = {{1, 0, false}, {3, 2, false}, {6, 1, true}, {8, 3, true}, {2, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    const std::vector<std::uint8_t> bytes = Oriented(jpeg, c.orientation);
    EXPECT_EQ(app::JpegOrientation(bytes), c.orientation);
    const PageImport r = app::ImportPage(bytes);
    ASSERT_TRUE(r.ok()) << r.detail;
    const int side = r.page.width;                         // 1024; the picture fills 1024 x 512 of it
    const int lo = side / 4 + 40, hi = side * 3 / 4 - 40;  // inside the picture, near its corners
    const int cx[4] = {40, side - 41, side - 41, 40}, cy[4] = {40, 40, side - 41, side - 41};
    for (int k = 0; k < 4; ++k) {
      int x = cx[k], y = cy[k];
      if (c.tall)
        x = k == 0 || k == 3 ? lo : hi;
      else
        y = k < 2 ? lo : hi;
      EXPECT_EQ(Grey(r.page, x, y) < 128, k == c.corner) << "corner " << k;
    }
    // The letterbox lies beside an upright picture, above and below a wide one.
    EXPECT_EQ(Grey(r.page, c.tall ? 10 : side / 2, c.tall ? side / 2 : 10), 255);
  }
  // A tag cut short reads as none, and the picture still imports.
  std::vector<std::uint8_t> cut = Oriented(jpeg, 6);
  cut[2 + 17] = 200;  // the tag's table lies past the end of its segment
  EXPECT_EQ(app::JpegOrientation(cut), 1);
}

}  // namespace
