// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/canvas_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/texture_ids.h"
#include "ui_scene.h"

using namespace engine;

namespace {

// Tests how a canvas tree becomes render batches, and how textures get their ids. The canvas tests
// place rects around the middle of an 800 x 600 screen, so canvas point (0, 0) is screen (400,
// 300), and compare vertices, clip rects and order with pixel values worked out by hand. Build is
// their common path: it brings the canvases up to date and refills the one list the fixture keeps.
// The texture id test needs no scene, but it allows for textures that other tests have released.
class CanvasBatchesTest : public uitest::UiScene {
 protected:
  Canvas* canvas = MakeCanvas("canvas");
  ui::BatchList list;

  // Canvases are updated first so that changes made just before the call show in the batches. The
  // returned list is the fixture's own and the next call clears and refills it, so finish reading
  // one build before starting another.
  ui::BatchList& Build(Canvas& c) {
    Canvas::ForceUpdateCanvases();
    list.Clear();
    ui::BuildCanvasBatches(c, list);
    return list;
  }
};

// Screen bounds of a batch's vertices.
Rect Bounds(const platform::RenderBatch& b) {
  // Inverted start values let the first vertex set all four edges. A batch without vertices would
  // keep them and give a negative size.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto& v : b.vertices) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
  return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

TEST_F(CanvasBatchesTest, ImageDrawsInScreenPixelsWithTintAndGroupAlpha) {
  RectTransform* panel = MakeRect("panel", canvas->transform(), {0, 0}, {800, 600});
  panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The centre is at screen (400 + 100, 300 + 50) = (500, 350), so the image covers x 400..600 and
  // y 300..400.
  Image* image = MakeImage("image", *panel, {100, 50}, {200, 100});
  image->color = {1, 0, 0, 0.5f};
  auto texture = std::make_shared<Texture2D>(64, 32);
  // Of the 64 x 32 texture this takes u from 16 / 64 = 0.25 to 48 / 64 = 0.75, and v from 8 / 32 =
  // 0.25 to 24 / 32 = 0.75.
  image->sprite = Sprite::Create(texture, {16, 8, 32, 16});

  auto batches = Build(*canvas).batches();
  ASSERT_EQ(batches.size(), 1u);
  const platform::RenderBatch& b = batches[0];
  EXPECT_EQ(b.texture, TextureId(texture));
  EXPECT_FALSE(b.clipped);
  ASSERT_EQ(b.vertices.size(), 4u);
  ASSERT_EQ(b.indices.size(), 6u);
  EXPECT_EQ(Bounds(b), (Rect{400, 300, 200, 100}));
  const platform::RenderVertex& lowerLeft = b.vertices[0];
  EXPECT_FLOAT_EQ(lowerLeft.x, 400);
  EXPECT_FLOAT_EQ(lowerLeft.y, 300);
  EXPECT_FLOAT_EQ(lowerLeft.u, 0.25f);  // the sprite's part of the texture
  EXPECT_FLOAT_EQ(lowerLeft.v, 0.25f);
  EXPECT_FLOAT_EQ(b.vertices[2].u, 0.75f);
  EXPECT_FLOAT_EQ(b.vertices[2].v, 0.75f);
  for (auto& v : b.vertices) {
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 64);  // 0.5 tint times 0.5 group alpha
  }

  // A camera canvas that fills the camera's view draws the same pixels.
  GameObject* camObject = GameObject::Create("camera");
  // Away from the origin in x and y, so the pixels match only if the canvas follows its camera.
  camObject->transform().localPosition = {3, 2, -10};
  Camera* cam = camObject->AddComponent<Camera>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = cam;
  Rect seen = Bounds(Build(*canvas).batches()[0]);
  EXPECT_NEAR(seen.x, 400, 1e-3f);
  EXPECT_NEAR(seen.yMax(), 400, 1e-3f);
}

TEST_F(CanvasBatchesTest, ScrollViewContentIsClippedToItsViewport) {
  // Viewport: screen x 300..500, y 200..400; a narrower mask inside: x 350..450.
  RectTransform* view = MakeRect("view", canvas->transform(), {0, 0}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = MakeRect("content", *view, {0, 0}, {200, 1000});
  MakeImage("inside", *content, {0, 0}, {150, 100});
  // Its centre is at screen y 300 - 400 = -100, so it spans -150..-50, wholly under the viewport's
  // lower edge at 200.
  MakeImage("below", *content, {0, -400}, {150, 100});  // out of view: not drawn
  // Centred on screen (400, 350), this mask covers x 350..450 and y 300..400. That lies within the
  // outer mask, so the overlap is this rect itself.
  RectTransform* inner = MakeRect("inner", *content, {0, 50}, {100, 100});
  inner->gameObject().AddComponent<RectMask2D>();
  MakeImage("wide", *inner, {0, 0}, {300, 50});
  MakeImage("after", canvas->transform(), {0, 0}, {10, 10});  // outside every mask

  auto batches = Build(*canvas).batches();
  // A change of clip rect splits the batches, although no image here has a sprite: one for the
  // outer mask, one for the inner, one unclipped.
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_TRUE(batches[0].clipped);
  EXPECT_EQ(batches[0].clip.x, 300);
  EXPECT_EQ(batches[0].clip.y, 200);
  EXPECT_EQ(batches[0].clip.width, 200);
  EXPECT_EQ(batches[0].clip.height, 200);
  EXPECT_EQ(batches[0].vertices.size(), 4u);  // "inside" only
  EXPECT_EQ(Bounds(batches[0]), (Rect{325, 250, 150, 100}));
  EXPECT_TRUE(batches[1].clipped);  // the nested masks overlap
  EXPECT_EQ(batches[1].clip.x, 350);
  EXPECT_EQ(batches[1].clip.width, 100);
  EXPECT_EQ(batches[1].clip.y, 300);
  EXPECT_EQ(batches[1].clip.height, 100);
  EXPECT_FALSE(batches[2].clipped);
  EXPECT_EQ(Bounds(batches[2]), (Rect{395, 295, 10, 10}));
}

TEST_F(CanvasBatchesTest, DrawOrderAndStorageKeptAcrossFrames) {
  Canvas* front = MakeCanvas("front", 5);
  Canvas* pop = MakeCanvas("pop", 10, &canvas->transform());
  // This makes the nested canvas a draw unit of its own, sorted by its order 10. "plain" lacks it,
  // so its 99 counts for nothing and its image is drawn in the parent's place for it.
  pop->overrideSorting = true;
  MakeImage("a", canvas->transform(), {0, 0}, {10, 10});
  Canvas* plain = MakeCanvas("plain", 99, &canvas->transform());  // part of its parent's draw
  MakeImage("b", plain->transform(), {0, 0}, {20, 20});
  MakeImage("c", canvas->transform(), {0, 0}, {30, 30});
  std::vector<Canvas*> units;
  ui::CollectCanvasDrawOrder(units);
  EXPECT_EQ(units, (std::vector<Canvas*>{canvas, front, pop}));

  // Later siblings draw later; with one texture they share a batch.
  auto batches = Build(*canvas).batches();
  ASSERT_EQ(batches.size(), 1u);
  // Three images of four vertices each, so vertices 0, 4 and 8 are the lower-left corners of a, b
  // and c: x is 400 less half of 10, 20 and 30.
  ASSERT_EQ(batches[0].vertices.size(), 12u);
  EXPECT_FLOAT_EQ(Bounds(batches[0]).width, 30);
  EXPECT_FLOAT_EQ(batches[0].vertices[0].x, 395);
  EXPECT_FLOAT_EQ(batches[0].vertices[4].x, 390);
  EXPECT_FLOAT_EQ(batches[0].vertices[8].x, 385);
  // Taken before the next Build clears the list. The same address afterwards shows that clearing
  // keeps the vertex memory instead of allocating it again each frame.
  const void* storage = batches[0].vertices.data();
  EXPECT_EQ(Build(*canvas).batches()[0].vertices.data(), storage);
}

TEST(TextureIds, StayWithTheirTextureAndAreNeverReused) {
  auto a = std::make_shared<Texture2D>(4, 4);
  auto b = std::make_shared<Texture2D>(4, 4);
  std::uint64_t ia = TextureId(a), ib = TextureId(b);
  EXPECT_NE(ia, 0u);
  EXPECT_NE(ia, ib);
  EXPECT_EQ(TextureId(a), ia);
  EXPECT_EQ(TextureId(*a), ia);
  EXPECT_EQ(FindTexture(ia), a);
  EXPECT_EQ(TextureId(TexturePtr{}), 0u);

  // This drops the last owner. The lookup by id must not keep a texture alive, so it finds nothing
  // from here on.
  a.reset();
  EXPECT_EQ(FindTexture(ia), nullptr);
  std::vector<std::uint64_t> released;
  CollectReleasedTextures(released);  // other tests' dead textures may be among them
  EXPECT_NE(std::find(released.begin(), released.end(), ia), released.end());
  EXPECT_EQ(std::find(released.begin(), released.end(), ib), released.end());
  auto c = std::make_shared<Texture2D>(4, 4);  // may reuse a's memory, never its id
  EXPECT_NE(TextureId(c), ia);
  // Emptied so that the ids from the first call cannot be mistaken for new ones. Each release is
  // reported once, and b and c are still alive, so the second call has nothing to add.
  released.clear();
  CollectReleasedTextures(released);
  EXPECT_TRUE(released.empty());
  EXPECT_EQ(FindTexture(ib), b);
}
