// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/texture_extension.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "album/sprite_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "support/ascii_texture.h"

using cbtest::AsciiColor;
using cbtest::AsciiLines;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;
using app::TextureExtension;
using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::Texture2D;

namespace {

// Which fill: the 8-bit fill bounded by dark pixels, or the float fill bounded by opaque black.
enum class Kind { Bytes, Floats };
const char* Name(Kind kind) { return kind == Kind::Bytes ? "8-bit fill" : "float fill"; }
constexpr Kind kKinds[] = {Kind::Bytes, Kind::Floats};

// The empty position and the false leave history recording off, so these fills need no sprite
// manager; the recording path has its own test at the end. The kind picks which pixels stop the
// fill, and in the 8-bit fill the old colour also counts: dark pixels equal to it are filled
// through.
void Fill(Kind kind, Texture2D& tex, int x, int y, Color fill, Color old) {
  if (kind == Kind::Bytes)
    TextureExtension::FloodFillBorderFromOriginalTexture(tex, x, y, fill, old, {}, false);
  else
    TextureExtension::FloodFillBorder(tex, x, y, fill, old, {}, false);
}

// What the fill hands to the renderer on the next Apply.
RectInt ChangedArea(Texture2D& tex) {
  // Applying comes first because the area taken afterwards is the one that Apply hands over.
  // Taking it also starts the next measurement afresh: a second fill on the same texture reports
  // its own rectangle, not the union with the first.
  tex.Apply();
  return tex.TakeUploadArea();
}

// Seeds are texture coordinates: y counts rows from the bottom row, the last one written.
struct FillCase {
  const char* name;
  Kind kind;
  std::vector<std::string_view> picture;
  int x, y;
  Color fill, old;
  std::vector<std::string_view> expected;
};

TEST(TextureExtensionTest, FillsTheRegionUpToItsOutline) {
  const Color y = AsciiColor('y'), white = AsciiColor('.');
  // In byte units the red channel is 128.255, which rounds to 128, while as a float it is 0.001
  // above 128/255. A fill that compared old colours after rounding would take it for 'R' and run
  // through that pixel; the case that uses it expects the fill to stop there.
  const Color nearlyDarkRed(128 / 255.0f + 0.001f, 0, 0, 1);
  // clang-format off
  const FillCase cases[] = {
      {"black outline", Kind::Bytes,
       {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}, 2, 2, y, white,
       {"......", ".####.", ".#yy#.", ".#yy#.", ".####.", "......"}},
      {"dark colours bound, light colours are filled", Kind::Bytes,
       {"kkkkkkk", "g.lcn.R", "bn.l..R", "mmmmRgb"}, 1, 2, y, white,
       {"kkkkkkk", "gyyyyyR", "byyyyyR", "mmmmRgb"}},
      {"only opaque black bounds", Kind::Floats,
       {"#######", "#gkt.R#", "#mbwlc#", "#######"}, 1, 2, y, white,
       {"#######", "#yyyyy#", "#yyyyy#", "#######"}},
      {"transparent black bounds, transparent white is filled", Kind::Bytes,
       {"w.t..", ".wt..", "ttt.."}, 0, 2, y, white,
       {"yyt..", "yyt..", "ttt.."}},
      {"a dark region of OldColor is refilled whole, other dark pixels bound it", Kind::Bytes,
       {"##########", "#RRRgRRRR#", "#RRRgRkRR#", "#RRRRRRRR#", "##########"}, 5, 2, y, AsciiColor('R'),
       {"##########", "#yyygyyyy#", "#yyygykyy#", "#yyyyyyyy#", "##########"}},
      {"OldColor equal to a dark colour lets the fill through it", Kind::Bytes,
       {"....R..."}, 0, 0, y, AsciiColor('R'),
       {"yyyyyyyy"}},
      {"OldColor that only rounds to a dark colour does not", Kind::Bytes,
       {"....R..."}, 0, 0, y, nearlyDarkRed,
       {"yyyyR..."}},
      {"a region of several light colours is refilled whole", Kind::Bytes,
       {"#.yy.#", "#lcyr#", "######"}, 1, 2, y, white,
       {"#yyyy#", "#yyyr#", "######"}},
      {"a dark fill colour is written like any other", Kind::Bytes,
       {"..#..", "..#.."}, 0, 0, AsciiColor('g'), white,
       {"gg#..", "gg#.."}},
      {"seed on an outline pixel", Kind::Bytes, {"..#.."}, 2, 0, y, white, {"..#.."}},
      {"seed on a dark pixel", Kind::Bytes, {".g..."}, 1, 0, y, white, {".g..."}},
      {"seed on an opaque black pixel", Kind::Floats, {"..#.."}, 2, 0, y, white, {"..#.."}},
  };
  // clang-format on
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case paints its own fresh texture, so no fill sees the paint of an earlier one.
    Texture2D tex = AsciiTexture(c.picture);
    Fill(c.kind, tex, c.x, c.y, c.fill, c.old);
    // The whole picture is compared, so a pixel painted outside the region fails the case just as
    // a missed one does.
    EXPECT_EQ(AsciiPicture(tex), AsciiLines(c.expected));
  }
}

// A one-pixel outline whose pixels touch only at their corners still closes a region.
TEST(TextureExtensionTest, DiagonalOutlineHoldsFromBothSides) {
  // The outline runs through (0,0), (1,1), (2,2) and so on, counted from the bottom left. Paper
  // pixels (2,1) and (1,2) lie on opposite sides of it and touch only at a corner, so a fill that
  // also stepped diagonally would leak between them. Filling from each side in turn catches a leak
  // in either direction.
  const std::vector<std::string_view> picture = {".....#", "....#.", "...#..", "..#...", ".#....", "#....."};
  const std::vector<std::string_view> lowerRight = {".....#", "....#y", "...#yy", "..#yyy", ".#yyyy", "#yyyyy"};
  const std::vector<std::string_view> upperLeft = {"yyyyy#", "yyyy#.", "yyy#..", "yy#...", "y#....", "#....."};
  for (Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    Texture2D fromRight = AsciiTexture(picture), fromLeft = AsciiTexture(picture);
    Fill(kind, fromRight, 3, 1, AsciiColor('y'), AsciiColor('.'));
    Fill(kind, fromLeft, 1, 3, AsciiColor('y'), AsciiColor('.'));
    EXPECT_EQ(AsciiPicture(fromRight), AsciiLines(lowerRight));
    EXPECT_EQ(AsciiPicture(fromLeft), AsciiLines(upperLeft));
  }
}

// Seeds on the first and last rows and columns: runs stop at the edges and never wrap into
// the neighbouring row.
TEST(TextureExtensionTest, StopsAtTheTextureEdges) {
  // In row-by-row storage the pixel after (4,0) is (0,1), on the other side of the middle line. A
  // run that went past the right edge would therefore paint the left half, and one that went past
  // the left edge the right half.
  const std::vector<std::string_view> picture = {"..#..", "..#..", "..#.."};
  const std::string left = AsciiLines({"yy#..", "yy#..", "yy#.."});
  const std::string right = AsciiLines({"..#yy", "..#yy", "..#yy"});
  struct Seed {
    int x, y;
    // A reference to one of the two strings above, which must outlive the seed table.
    const std::string& expected;
  };
  const Seed seeds[] = {{0, 0, left},  {0, 1, left},  {0, 2, left},  {1, 2, left},
                        {4, 0, right}, {4, 2, right}, {3, 1, right}, {4, 1, right}};
  for (Kind kind : kKinds)
    for (const Seed& s : seeds) {
      SCOPED_TRACE(testing::Message() << Name(kind) << " seed " << s.x << "," << s.y);
      Texture2D tex = AsciiTexture(picture);
      Fill(kind, tex, s.x, s.y, AsciiColor('y'), AsciiColor('.'));
      EXPECT_EQ(AsciiPicture(tex), s.expected);
    }
}

TEST(TextureExtensionTest, SeedOutsideTheTextureChangesNothing) {
  const std::vector<std::string_view> picture = {"...", "..."};
  // The picture is 3 by 2, so 3 and 2 are the first coordinates past its right and top edges. The
  // large values guard against narrowing before the bounds check: 65536 cut to 16 bits is 0, which
  // would turn the last seed into the valid pixel (0,0).
  const int seeds[][2] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-70000, 1}, {65536, 65536}};
  for (Kind kind : kKinds)
    for (const auto& s : seeds) {
      SCOPED_TRACE(testing::Message() << Name(kind) << " seed " << s[0] << "," << s[1]);
      Texture2D tex = AsciiTexture(picture);
      Fill(kind, tex, s[0], s[1], AsciiColor('y'), AsciiColor('.'));
      EXPECT_EQ(AsciiPicture(tex), AsciiLines(picture));
      // An unchanged picture is not enough: a marked area would still cost an upload.
      EXPECT_TRUE(ChangedArea(tex).empty());
    }
}

// The fill marks the bounding rectangle of what it painted and leaves applying to the caller.
TEST(TextureExtensionTest, MarksTheRectangleItPaintedWithoutApplying) {
  const std::vector<std::string_view> picture = {"#######", "#..#..#", "#.##..#", "#######"};
  for (Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    Texture2D tex = AsciiTexture(picture);
    Fill(kind, tex, 1, 1, AsciiColor('y'), AsciiColor('.'));
    // This has to be checked before ChangedArea, which calls Apply itself.
    EXPECT_EQ(tex.applyCount(), 0u);
    // The region is the L of (1,1), (1,2) and (2,2). Its bounding rectangle starts at 1,1 and is 2
    // by 2, so it also covers the outline pixel (2,1), which was not painted.
    EXPECT_EQ(ChangedArea(tex), (RectInt{1, 1, 2, 2}));
    // The same colour again rewrites the region and ends.
    Fill(kind, tex, 5, 2, AsciiColor('.'), AsciiColor('.'));
    EXPECT_EQ(AsciiPicture(tex), AsciiLines({"#######", "#yy#..#", "#y##..#", "#######"}));
    EXPECT_EQ(ChangedArea(tex), (RectInt{4, 1, 2, 2}));
    // The seed is on the black frame, so nothing is painted and no area may be left over from the
    // fills before.
    Fill(kind, tex, 0, 0, AsciiColor('y'), AsciiColor('.'));
    EXPECT_TRUE(ChangedArea(tex).empty());
  }
}

TEST(TextureExtensionTest, OpaqueBlackPaintedByTheFloatFillBecomesOutline) {
  // The three fills build on each other. The first turns the left part black, the second paints
  // the right part up to the old line, and the third starts on a pixel the first one blackened. It
  // must do nothing even though its old colour is black, because the float fill stops at opaque
  // black whatever the old colour is.
  Texture2D tex = AsciiTexture({"...#...", "...#...", "...#..."});
  TextureExtension::FloodFillBorder(tex, 0, 0, Color::black(), AsciiColor('.'), {}, false);
  TextureExtension::FloodFillBorder(tex, 6, 1, AsciiColor('y'), AsciiColor('.'), {}, false);
  TextureExtension::FloodFillBorder(tex, 1, 1, AsciiColor('r'), AsciiColor('#'), {}, false);
  EXPECT_EQ(AsciiPicture(tex), AsciiLines({"####yyy", "####yyy", "####yyy"}));
}

TEST(TextureExtensionTest, WritesTheRoundedByteFormOfTheFillColour) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(Name(kind));
    Texture2D tex = AsciiTexture({"..", ".."});
    // Times 255 the channels are 127.5, 63.75, 382.5 and 254.49: the first two round up to 128 and
    // 64, the third is clamped to 255, and the last rounds down to 254.
    Fill(kind, tex, 1, 1, Color(0.5f, 0.25f, 1.5f, 0.998f), AsciiColor('.'));
    for (Color32 p : tex.data()) EXPECT_EQ(p, (Color32{128, 64, 255, 254}));
  }
}

// Coordinates of a fill are 16-bit, so a side beyond 32767 pixels is not filled at all.
TEST(TextureExtensionTest, LeavesTexturesBeyondTheSideLimitAlone) {
  struct Size {
    int w, h;
    bool fills;
  };
  // Strips one pixel wide reach the limit on either side with little memory. The longest side
  // allowed, 32767, is the largest signed 16-bit value.
  const Size sizes[] = {{32767, 1, true}, {1, 32767, true}, {32768, 1, false}, {1, 32768, false}};
  for (Kind kind : kKinds)
    for (const Size& s : sizes) {
      SCOPED_TRACE(testing::Message() << Name(kind) << " " << s.w << "x" << s.h);
      Texture2D tex(s.w, s.h, Color32{255, 255, 255, 255});
      // The seed is the last pixel, so the fill has to travel the full strip before the first
      // pixel changes.
      Fill(kind, tex, s.w - 1, s.h - 1, AsciiColor('y'), AsciiColor('.'));
      const Color32 expected = s.fills ? Color32{255, 255, 0, 255} : Color32{255, 255, 255, 255};
      EXPECT_EQ(tex.data().front(), expected);
      EXPECT_EQ(tex.data().back(), expected);
      EXPECT_EQ(ChangedArea(tex), s.fills ? (RectInt{0, 0, s.w, s.h}) : RectInt{});
    }
}

// The float predicate agrees with the fill's darkness test on every byte colour: luma <= 0.6
// for channels v / 255 is 299 r + 587 g + 114 b <= 153000 in whole numbers.
TEST(TextureExtensionTest, BorderPredicatesAgreeWithByteDarkness) {
  // Disagreements are counted and checked once, since an expectation for each of the 16.7 million
  // colours would be slow and could flood the log.
  int disagreements = 0;
  for (int r = 0; r < 256; ++r)
    for (int g = 0; g < 256; ++g)
      for (int b = 0; b < 256; ++b) {
        // Alpha varies with r and b to show that it has no say in the darkness. Grey 153 lies
        // exactly on the limit, 1000 * 153 = 153000, so float rounding in the predicate would show
        // up there.
        const Color c(Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
                              static_cast<std::uint8_t>(r ^ b)));
        if (TextureExtension::isBorder(c) != (299 * r + 587 * g + 114 * b <= 153000)) ++disagreements;
      }
  EXPECT_EQ(disagreements, 0);

  // Equality counts as border, and transparency does not matter: clear is a border because its
  // channels are zero, while transparent white is not.
  EXPECT_TRUE(TextureExtension::isBorder(Color(0.6f, 0.6f, 0.6f, 0)));
  EXPECT_FALSE(TextureExtension::isBorder(Color(0.601f, 0.601f, 0.601f, 1)));
  EXPECT_TRUE(TextureExtension::isBorder(Color::clear()));
  EXPECT_FALSE(TextureExtension::isBorder(Color(1, 1, 1, 0)));
  // The two predicates are not opposites: black and clear satisfy both. Of the colours tried here,
  // only the one with a negative channel fails isNotBorder.
  for (Color c : {Color::black(), Color::white(), Color::clear(), Color(0.3f, 0.9f, 0.1f, 0.5f)})
    EXPECT_TRUE(TextureExtension::isNotBorder(c));
  EXPECT_FALSE(TextureExtension::isNotBorder(Color(-1, 0, 0, 1)));
}

// The region by its definition: the 4-connected pixels around the seed that are not outline
// pixels, found by a plain breadth-first search over the untouched picture.
std::string ReferenceFill(Kind kind, const Texture2D& tex, int sx, int sy, Color fill, Color old, RectInt& area) {
  const int w = tex.width(), h = tex.height();
  // The old colour matters only to the 8-bit kind, where a dark pixel equal to it is open. The
  // float kind stops at exact opaque black and nothing else.
  auto outline = [&](int x, int y) {
    const Color c = tex.GetPixel(x, y);
    return kind == Kind::Bytes ? TextureExtension::isBorder(c) && c != old : c == Color::black();
  };
  // Paint goes into a copy while outline() keeps reading the untouched picture. Otherwise a dark
  // fill colour would turn pixels already painted into outline during the search.
  Texture2D out = tex;
  area = {};
  if (sx < 0 || sy < 0 || sx >= w || sy >= h || outline(sx, sy)) return AsciiPicture(out);
  std::vector<bool> seen(static_cast<std::size_t>(w) * h);
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  // Pixels are marked when queued, not when taken out, so none enters the queue twice.
  seen[static_cast<std::size_t>(sy) * w + sx] = true;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    out.data()[static_cast<std::size_t>(y) * w + x] = Color32(fill);
    // The area starts empty and grows by one pixel at a time, which gives the bounding rectangle
    // of exactly the painted pixels.
    area = RectInt::Union(area, {x, y, 1, 1});
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : steps) {
      const int nx = x + d[0], ny = y + d[1];
      if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
      const std::size_t k = static_cast<std::size_t>(ny) * w + nx;
      if (seen[k] || outline(nx, ny)) continue;
      seen[k] = true;
      queue.push_back({nx, ny});
    }
  }
  return AsciiPicture(out);
}

// Random pictures of mixed outlines and colours, wide enough now and then to span several
// 64-pixel words of the visited marks and long runs of one colour.
TEST(TextureExtensionTest, MatchesTheConnectedRegionOnRandomPictures) {
  // The fixed seed makes a failing trial repeatable, as long as the draws below keep their number
  // and order.
  std::mt19937 rng(1234567);
  // A symbol's share of the string is its chance of being picked. The many dots here give large
  // open regions; the string below gives crowded pictures with small ones.
  const std::string sparse = "..............#gRyltwmn";
  const std::string dense = "....##gRyyrltwmnk";
  auto pick = [&](const std::string& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
  };
  for (int trial = 0; trial < 3000; ++trial) {
    const bool wide = trial % 3 == 0;
    const int w = std::uniform_int_distribution<int>(1, wide ? 200 : 12)(rng);
    const int h = std::uniform_int_distribution<int>(1, 12)(rng);
    const std::string& symbols = trial % 2 ? sparse : dense;
    std::vector<std::string> rows(static_cast<std::size_t>(h));
    for (auto& row : rows)
      for (int x = 0; x < w; ++x) row += pick(symbols);
    const std::vector<std::string_view> picture(rows.begin(), rows.end());
    // The kind changes every two trials and the symbols every trial, so four trials cover each
    // pairing. Together with every third picture being wide, the full set of combinations comes
    // round every twelve trials.
    const Kind kind = kKinds[trial % 4 < 2 ? 0 : 1];
    // Both ranges run one past the picture on each side, so some seeds fall outside and must
    // change nothing.
    const int x = std::uniform_int_distribution<int>(-1, w)(rng), y = std::uniform_int_distribution<int>(-1, h)(rng);
    const char fill = pick(dense), old = pick(dense);
    SCOPED_TRACE(testing::Message() << "trial " << trial << ", " << Name(kind) << ", seed " << x << "," << y
                                    << ", fill '" << fill << "' old '" << old << "'\n"
                                    << AsciiLines(picture));

    Texture2D tex = AsciiTexture(picture);
    RectInt expectedArea;
    // The reference has to run before the fill, since it searches the unpainted picture.
    const std::string expected = ReferenceFill(kind, tex, x, y, AsciiColor(fill), AsciiColor(old), expectedArea);
    Fill(kind, tex, x, y, AsciiColor(fill), AsciiColor(old));
    EXPECT_EQ(AsciiPicture(tex), expected);
    EXPECT_EQ(ChangedArea(tex), expectedArea);
    // One broken rule would fail many of the 3000 trials, so the first failing one ends the run,
    // with its picture in the trace.
    if (HasFailure()) break;
  }
}

}  // namespace

TEST(TextureExtensionHistory, RecordedFillGoesIntoTheOpenPagesHistoryAndOutsideSeedsRecordNothing) {
  engine::Engine engine;
  auto* manager = engine::GameObject::Create("Catalogue")->AddComponent<app::SpriteManager>();
  manager->albums.resize(1);
  manager->albums[0].mysprite.resize(3);
  // The open page is the third of three, so a record that went to the first page by default would
  // be noticed.
  manager->albums[0].ImageId = 2;
  engine::Texture2D page(4, 4, engine::Color32{255, 255, 255, 255});
  const engine::Color red{1, 0, 0, 1};
  // The seed is the whole pixel 1,1 while the position carries fractions and a depth. The history
  // must keep 1.7 and 1.2 unrounded and drop the 9.
  app::TextureExtension::FloodFillBorderFromOriginalTexture(page, 1, 1, red, engine::Color::white(),
                                                            glm::vec3(1.7f, 1.2f, 9.0f), true);
  // The page is 4 pixels wide, so x = 9 is outside. Recording is on, yet the history must still
  // hold just the one entry from the fill before.
  app::TextureExtension::FloodFillBorder(page, 9, 1, red, engine::Color::white(), glm::vec3(9, 1, 0), true);
  // A reference into the vectors, read again after the last fill; resizing albums or mysprite in
  // between would leave it dangling.
  const auto& history = manager->albums[0].mysprite[2].history;
  ASSERT_EQ(history.elements.size(), 1u);
  EXPECT_EQ(history.clicking, 0);
  EXPECT_EQ(history.elements[0].position, glm::vec2(1.7f, 1.2f));
  EXPECT_EQ(history.elements[0].newColor, (engine::Color32{255, 0, 0, 255}));
  EXPECT_EQ(history.elements[0].oldColor, (engine::Color32{255, 255, 255, 255}));

  manager->albums[0].ImageId = 7;  // no such page: the pixels change, nothing is recorded
  app::TextureExtension::FloodFillBorder(page, 1, 1, engine::Color::white(), red, glm::vec3(1, 1, 0), true);
  // The first fill had turned the page red, so white at a corner away from the seed shows that
  // this fill ran although it had no page to record to.
  EXPECT_EQ(page.GetPixel32(0, 0), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(history.elements.size(), 1u);
  // The static pointer outlives this test's engine, so it is cleared to keep later tests from
  // finding this manager through it.
  app::SpriteManager::instance = nullptr;
}
