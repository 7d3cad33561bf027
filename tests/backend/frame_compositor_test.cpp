// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The software compositor: redrawing any set of rectangles gives exactly the pixels a full
// redraw gives, inside them, and leaves every other pixel as it was; blending rounds as the
// pictures were first made.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "platform/backend/frame_compositor.h"

namespace {

using platform::ClipRect;
using platform::FrameCompositor;
using platform::RenderBatch;
using platform::RenderVertex;

constexpr int kW = 96, kH = 64;

// Random pictures and the batches that draw them: copies at their own size, stretched,
// mirrored and half off the frame, fills, tints, see-through texels, clips and triangles.
struct Scene {
  std::mt19937 rng;
  explicit Scene(unsigned seed) : rng(seed) {}

  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  // Three small pictures, the third opaque, uploaded to each compositor given.
  void UploadTextures(std::initializer_list<FrameCompositor*> to) {
    for (std::uint64_t id = 1; id <= 3; ++id) {
      const int w = Int(1, 9), h = Int(1, 9);
      std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
      for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(Int(0, 255));
      if (id == 3)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
      for (FrameCompositor* c : to) {
        c->Resize(kW, kH);
        c->Upload({id, w, h, rgba.data(), {0, 0, w, h}});
      }
    }
  }

  RenderBatch Quad(std::uint64_t texture, float x0, float y0, float x1, float y1, float u0, float u1, RenderVertex c) {
    RenderBatch b;
    b.texture = texture;
    auto at = [&](float x, float y, float u, float v) {
      RenderVertex r = c;
      r.x = x;
      r.y = y;
      r.u = u;
      r.v = v;
      return r;
    };
    b.vertices = {at(x0, y0, u0, 0), at(x0, y1, u0, 1), at(x1, y1, u1, 1), at(x1, y0, u1, 0)};
    b.indices = {0, 1, 2, 0, 2, 3};
    return b;
  }

  std::vector<RenderBatch> Frame() {
    std::vector<RenderBatch> out;
    for (int k = 0; k < 14; ++k) {
      RenderVertex c{0, 0, 0, 0, static_cast<std::uint8_t>(Int(0, 255)), static_cast<std::uint8_t>(Int(0, 255)),
                     static_cast<std::uint8_t>(Int(0, 255)), static_cast<std::uint8_t>(Int(0, 255))};
      if (Int(0, 2) == 0) c.r = c.g = c.b = c.a = 255;  // untinted
      const float x0 = static_cast<float>(Int(-20, kW)) + 0.3f * static_cast<float>(Int(0, 3));
      const float y0 = static_cast<float>(Int(-20, kH));
      const float x1 = x0 + static_cast<float>(Int(1, 60)), y1 = y0 + static_cast<float>(Int(1, 40));
      const bool flip = Int(0, 4) == 0;
      RenderBatch b = Quad(static_cast<std::uint64_t>(Int(0, 3)), x0, y0, x1, y1, flip ? 1.0f : 0.0f,
                           flip ? 0.0f : (Int(0, 1) ? 1.0f : 0.37f), c);
      if (Int(0, 3) == 0) {
        // Turned a little: drawn as triangles.
        for (auto& v : b.vertices) v.x += (v.y - y0) * 0.3f;
      }
      if (Int(0, 3) == 0) {
        b.clipped = true;
        b.clip = {Int(0, kW / 2), Int(0, kH / 2), Int(0, kW), Int(0, kH)};
      }
      out.push_back(b);
    }
    // A large opaque picture stretched over the frame, so that its scaled copy gets used.
    out.insert(out.begin(), Quad(3, -3, -2, kW + 5, kH + 1, 0, 1, {0, 0, 0, 0, 255, 255, 255, 255}));
    return out;
  }
};

std::vector<std::uint32_t> Pixels(const FrameCompositor& c) {
  return {c.pixels(), c.pixels() + static_cast<std::size_t>(c.width()) * c.height()};
}

TEST(FrameCompositor, RedrawingRectanglesGivesTheFullRedrawsPixelsThereAndKeepsTheRest) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    Scene a(seed);
    FrameCompositor full, partial;
    a.UploadTextures({&full, &partial});
    const ClipRect whole{0, 0, kW, kH};
    // Frames follow one another; the full compositor redraws everything each time, the other
    // only random rectangles, which must match inside and keep the last frame outside.
    for (int frame = 0; frame < 4; ++frame) {
      std::vector<RenderBatch> batches = a.Frame();
      const std::vector<std::uint32_t> before = Pixels(partial);
      std::vector<ClipRect> damage;
      const int n = a.Int(1, 4);
      for (int k = 0; k < n; ++k) damage.push_back({a.Int(-10, kW), a.Int(-10, kH), a.Int(0, kW), a.Int(0, kH)});
      full.Redraw(0.2f, 0.4f, 0.6f, batches, {&whole, 1});
      partial.Redraw(0.2f, 0.4f, 0.6f, batches, frame == 0 ? std::span<const ClipRect>(&whole, 1) : damage);
      const std::vector<std::uint32_t> want = Pixels(full), got = Pixels(partial);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          bool inside = frame == 0;
          for (const ClipRect& d : damage)
            inside = inside || (x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height);
          const std::size_t i = static_cast<std::size_t>(kH - 1 - y) * kW + x;
          ASSERT_EQ(got[i], inside ? want[i] : before[i])
              << "seed " << seed << " frame " << frame << " pixel " << x << ", " << y << (inside ? " inside" : " outside");
        }
    }
  }
}

TEST(FrameCompositor, AFrameRedrawnInTilesEqualsOneDrawnWhole) {
  // Every tile of the frame redrawn apart: primitives cut at tile edges land exactly.
  for (unsigned seed = 100; seed < 120; ++seed) {
    Scene s(seed);
    FrameCompositor whole, tiled;
    s.UploadTextures({&whole, &tiled});
    std::vector<RenderBatch> batches = s.Frame();
    const ClipRect all{0, 0, kW, kH};
    whole.Redraw(0, 0, 0, batches, {&all, 1});
    tiled.Redraw(1, 1, 1, s.Frame(), {&all, 1});  // something else first
    std::vector<ClipRect> tiles;
    for (int y = 0; y < kH; y += 7)
      for (int x = 0; x < kW; x += 11) tiles.push_back({x, y, 11, 7});
    tiled.Redraw(0, 0, 0, batches, tiles);
    ASSERT_EQ(Pixels(tiled), Pixels(whole)) << "seed " << seed;
  }
}

TEST(FrameCompositor, BlendsRoundAsThePicturesWereFirstMade) {
  // One texel over a grey frame; results as SDL's software blitter gave them.
  struct Case {
    const char* what;
    std::uint8_t texel[4];  // r, g, b, a
    float x1;               // quad width: 1 is the texel's own size
    RenderVertex tint;
    std::uint8_t clear[3];
    std::uint8_t want[3];
  };
  const RenderVertex white{0, 0, 0, 0, 255, 255, 255, 255};
  const Case cases[] = {
      // Plain copies at their own size blend d + (s - d) * a / 256.
      {"own size", {255, 255, 255, 195}, 1, white, {250, 115, 107}, {253, 221, 219}},
      // Plain stretched copies within the frame premultiply and truncate each step.
      {"stretched", {91, 91, 109, 14}, 2, white, {255, 255, 255}, {245, 245, 246}},
      // Tints multiply and truncate first.
      {"tinted", {255, 255, 255, 255}, 1, {0, 0, 0, 0, 128, 64, 255, 128}, {0, 0, 0}, {64, 32, 128}},
  };
  for (const Case& c : cases) {
    FrameCompositor comp;
    comp.Resize(4, 1);
    comp.Upload({1, 1, 1, c.texel, {0, 0, 1, 1}});
    Scene s(1);
    RenderBatch b = s.Quad(1, 0, 0, c.x1, 1, 0, 1, c.tint);
    const ClipRect all{0, 0, 4, 1};
    comp.Redraw(c.clear[0] / 255.0f, c.clear[1] / 255.0f, c.clear[2] / 255.0f, {&b, 1}, {&all, 1});
    const std::uint32_t p = comp.pixels()[0];
    EXPECT_EQ(((p >> 16) & 255u), c.want[0]) << c.what;
    EXPECT_EQ(((p >> 8) & 255u), c.want[1]) << c.what;
    EXPECT_EQ((p & 255u), c.want[2]) << c.what;
  }
}

TEST(FrameCompositor, NoDamageDrawsNothingAndANewSizeRedrawsWhole) {
  Scene s(7);
  FrameCompositor c;
  s.UploadTextures({&c});
  std::vector<RenderBatch> batches = s.Frame();
  const ClipRect corner{0, 0, 4, 4};
  c.Redraw(0, 0, 0, batches, {&corner, 1});  // no frame kept yet: all of it
  ASSERT_EQ(c.changed().size(), 1u);
  EXPECT_EQ(c.changed()[0].x1 - c.changed()[0].x0, kW);
  const std::vector<std::uint32_t> first = Pixels(c);
  c.Redraw(1, 1, 1, s.Frame(), {});
  EXPECT_TRUE(c.changed().empty());
  EXPECT_EQ(Pixels(c), first);
  c.Resize(kW + 1, kH);
  c.Redraw(0, 0, 0, batches, {&corner, 1});
  ASSERT_EQ(c.changed().size(), 1u);
  EXPECT_EQ(c.changed()[0].x1 - c.changed()[0].x0, kW + 1);
}

TEST(FrameCompositor, APictureThatBecomesSeeThroughInPlacesIsBlendedThereAndCopiedOnceOpaqueAgain) {
  // A red picture over a blue frame; its bottom-right texel is made clear, then red again, by
  // an upload of that texel alone, or (large) of every row but the top one, converted in bands.
  struct Case {
    int w, h;
    ClipRect area;  // uploaded, texels from the bottom-left
  } cases[] = {{2, 1, {1, 0, 1, 1}}, {1024, 512, {0, 0, 1024, 511}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
    FrameCompositor c;
    c.Resize(k.w, k.h);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(k.w) * k.h * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
    c.Upload({1, k.w, k.h, rgba.data(), {0, 0, k.w, k.h}});
    Scene s(1);
    RenderBatch b = s.Quad(1, 0, 0, static_cast<float>(k.w), static_cast<float>(k.h), 0, 1,
                           {0, 0, 0, 0, 255, 255, 255, 255});
    const ClipRect all{0, 0, k.w, k.h};
    const std::size_t corner = static_cast<std::size_t>(k.w - 1) * 4;  // the bottom row's last texel
    auto right = [&] {
      c.Redraw(0, 0, 1, {&b, 1}, {&all, 1});
      return c.pixels()[static_cast<std::size_t>(k.h - 1) * k.w + k.w - 1] & 0xFFFFFFu;
    };
    EXPECT_EQ(right(), 0xFF0000u);
    rgba[corner] = rgba[corner + 3] = 0;  // black, and clear
    c.Upload({1, k.w, k.h, rgba.data(), k.area});
    EXPECT_EQ(right(), 0x0000FFu) << "the frame shows through";
    rgba[corner] = rgba[corner + 3] = 255;
    c.Upload({1, k.w, k.h, rgba.data(), k.area});
    EXPECT_EQ(right(), 0xFF0000u);
  }
}

TEST(FrameCompositor, AQuadTurnedAQuarterShowsItsPictureTurnedTexelForTexel) {
  // A picture three texels wide and two high, turned a quarter into a frame two wide and
  // three high: across the frame goes down the picture, down the frame goes back along it.
  FrameCompositor c;
  c.Resize(2, 3);
  std::vector<std::uint8_t> rgba;
  for (int texel = 0; texel < 6; ++texel)
    for (std::uint8_t v : {static_cast<std::uint8_t>(40 * texel), std::uint8_t{7}, static_cast<std::uint8_t>(200 - 30 * texel), std::uint8_t{255}})
      rgba.push_back(v);
  const auto upload = [&] { c.Upload({1, 3, 2, rgba.data(), {0, 0, 3, 2}}); };
  upload();
  RenderBatch b;
  b.texture = 1;
  const auto at = [](float x, float y, float u, float v) { return RenderVertex{x, y, u, v, 255, 255, 255, 255}; };
  b.vertices = {at(0, 0, 0, 1), at(2, 0, 0, 0), at(2, 3, 1, 0), at(0, 3, 1, 1)};
  b.indices = {0, 1, 2, 0, 2, 3};
  const ClipRect all{0, 0, 2, 3};
  // Row 0 is the picture's top row (uploads give the bottom row first).
  const auto texel = [&](int row, int column) {
    const std::uint8_t* t = rgba.data() + (static_cast<std::size_t>(1 - row) * 3 + column) * 4;
    return 0xFF000000u | std::uint32_t{t[0]} << 16 | std::uint32_t{t[1]} << 8 | t[2];
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    c.Redraw(0, 0, 0, {&b, 1}, {&all, 1});
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(c.pixels()[y * 2 + x], texel(x, 2 - y)) << x << "," << y;
    // A new upload of the picture shows turned too.
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = 99;
    upload();
  }
}

TEST(FrameCompositor, APictureLentInPlaceDrawsAsItsCopyDoesThroughChangesOfAreas) {
  // The same pictures copied into one compositor and lent to the other; between frames a
  // random area of one of them changes (see-through texels coming and going) and goes to
  // both as an area, the others are lent again unchanged.
  for (unsigned seed = 200; seed < 230; ++seed) {
    Scene s(seed);
    FrameCompositor copied, lent;
    copied.Resize(kW, kH);
    lent.Resize(kW, kH);
    std::vector<std::vector<std::uint8_t>> pictures;
    std::vector<std::pair<int, int>> sizes;
    for (std::uint64_t id = 1; id <= 3; ++id) {
      const int w = s.Int(1, 70), h = s.Int(1, 9);
      std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
      for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(s.Int(0, 255));
      if (id == 3)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
      pictures.push_back(std::move(rgba));
      sizes.emplace_back(w, h);
    }
    const ClipRect whole{0, 0, kW, kH};
    for (int frame = 0; frame < 6; ++frame) {
      const std::size_t k = static_cast<std::size_t>(s.Int(0, 2));
      const auto [w, h] = sizes[k];
      ClipRect area{0, 0, w, h};
      if (frame > 0) {
        area = {s.Int(0, w - 1), s.Int(0, h - 1), 0, 0};
        area.width = s.Int(1, w - area.x);
        area.height = s.Int(1, h - area.y);
        const bool opaque = s.Int(0, 1) == 0;
        for (int y = area.y; y < area.y + area.height; ++y)
          for (int x = area.x; x < area.x + area.width; ++x)
            for (int c = 0; c < 4; ++c)
              pictures[k][(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                  c == 3 && opaque ? 255 : static_cast<std::uint8_t>(s.Int(0, 255));
      }
      for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::uint64_t id = i + 1;
        const auto [pw, ph] = sizes[i];
        const bool changed = i == k || frame == 0;
        const ClipRect part = frame == 0 ? ClipRect{0, 0, pw, ph} : area;
        if (changed) copied.Upload({id, pw, ph, pictures[i].data(), part});
        lent.Upload({id, pw, ph, pictures[i].data(), changed ? part : ClipRect{}, true});
      }
      const std::vector<RenderBatch> batches = s.Frame();
      // Each frame twice, so that a picture unchanged since is drawn from its scaled copy.
      for (int again = 0; again < 2; ++again) {
        copied.Redraw(0.1f, 0.5f, 0.9f, batches, {&whole, 1});
        lent.Redraw(0.1f, 0.5f, 0.9f, batches, {&whole, 1});
        ASSERT_EQ(Pixels(lent), Pixels(copied)) << "seed " << seed << " frame " << frame;
      }
    }
  }
  // A page-sized opaque picture stretched over a large frame is scaled once, from the lent
  // pixels too.
  Scene s(1);
  std::vector<std::uint8_t> rgba(40 * 30 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(s.Int(0, 255));
  FrameCompositor copied, lent;
  copied.Resize(300, 300);
  lent.Resize(300, 300);
  copied.Upload({1, 40, 30, rgba.data(), {0, 0, 40, 30}});
  lent.Upload({1, 40, 30, rgba.data(), {0, 0, 40, 30}, true});
  const RenderBatch page = s.Quad(1, 3, 5, 297, 290, 0, 1, {0, 0, 0, 0, 255, 255, 255, 255});
  const ClipRect all{0, 0, 300, 300};
  for (int frame = 0; frame < 3; ++frame) {
    copied.Redraw(0, 0, 0, {&page, 1}, {&all, 1});
    lent.Redraw(0, 0, 0, {&page, 1}, {&all, 1});
    ASSERT_EQ(Pixels(lent), Pixels(copied)) << "frame " << frame;
  }
}

}  // namespace
