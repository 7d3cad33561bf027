// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer: what it uploads (whole on first sight or a new size, afterwards only the
// applied block), what it releases, the order of world sprites, a real offscreen frame of a
// tinted image, a text label and a clipped scroll view, and what it redraws: only the
// rectangles that changed, with the pixels a full redraw would give.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "backend/recording_backend.h"
#include "backend/screenshot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/player/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/texture_ids.h"
#include "platform/text_rasterizer.h"

namespace {

using cbtest::RecordingBackend;
using cbtest::Rgb;
using cbtest::Screenshot;
using namespace engine;

// An upload's area as x, y, width, height.
using Area = std::array<int, 4>;

using cbtest::Offscreen;

// A rect placed by its lower-left corner in screen pixels on an overlay canvas.
RectTransform* Place(const std::string& name, Transform* parent, float x, float y, float w, float h) {
  RectTransform* rt = RectTransform::Create(name, parent);
  // Both anchors sit at the parent's lower-left corner, so the size delta is the rect's whole
  // size. With the pivot at the same corner, the anchored position is simply the offset of the
  // rect's lower-left corner from the parent's.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return rt;
}

RectTransform* OverlayCanvas() {
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<Canvas>();
  return root;
}

TEST(Renderer, UploadsWholeAtFirstThenOnlyTheAppliedBlock) {
  Engine engine;
  auto owned = std::make_unique<RecordingBackend>();
  // The reference is taken before the unique_ptr moves into the player, which owns the backend
  // from then on. The record can be read only while the player lives.
  RecordingBackend& backend = *owned;
  Player player(engine, std::move(owned));
  auto texture = std::make_shared<Texture2D>(64, 64, Color32{255, 255, 255, 255});
  RectTransform* root = OverlayCanvas();
  auto* raw = Place("Picture", root, 0, 0, 64, 64)->gameObject().AddComponent<RawImage>();
  raw->texture = texture;
  // Kept in a variable because the last check compares it with the recorded release, after the
  // test has given up its texture pointer.
  const std::uint64_t id = TextureId(texture);
  using Upload = RecordingBackend::Upload;
  // Hands out the areas uploaded since the last call and empties the record, so each expectation
  // below covers only the steps in between. The width is compared with the texture's present one,
  // which also holds after Reinitialize.
  auto areas = [&] {
    std::vector<Area> out;
    for (const Upload& u : backend.uploads) {
      EXPECT_EQ(u.texture, id);
      EXPECT_EQ(u.width, texture->width());
      out.push_back({u.area.x, u.area.y, u.area.width, u.area.height});
    }
    backend.uploads.clear();
    return out;
  };

  player.Step();
  EXPECT_EQ(areas(), (std::vector<Area>{{0, 0, 64, 64}}));

  std::vector<Color32> block(8 * 4, Color32{255, 0, 0, 255});
  texture->SetPixels32(10, 20, 8, 4, block);
  texture->Apply();
  player.Step();
  EXPECT_EQ(areas(), (std::vector<Area>{{10, 20, 8, 4}}));

  player.Step();  // nothing applied: nothing sent
  EXPECT_TRUE(areas().empty());

  // Two single pixels at (1, 1) and (5, 6) are joined into one bounding rectangle: x 1..5 and y
  // 1..6 inclusive, which gives the area {1, 1, 5, 6}.
  texture->SetPixel32(1, 1, {0, 0, 0, 255});
  texture->Apply();
  texture->SetPixel32(5, 6, {0, 0, 0, 255});
  texture->Apply();
  player.Step();  // two applies in one frame: one upload of both
  EXPECT_EQ(areas(), (std::vector<Area>{{1, 1, 5, 6}}));

  // No pixel is set after the resize, yet the whole 32 x 16 must go up: an area of the old 64 x 64
  // copy would mean nothing at the new size.
  texture->Reinitialize(32, 16);
  texture->Apply();
  player.Step();
  EXPECT_EQ(areas(), (std::vector<Area>{{0, 0, 32, 16}}));

  // The texture dies with its image (freed at the end of the frame): its backend copy goes
  // in the frame after.
  DestroyImmediate(&raw->gameObject());
  // The test's own shared_ptr keeps the texture alive as well, so it has to go too before the
  // release can be seen. Two steps follow: the image is freed at the end of the first, and the
  // release is recorded in the second.
  texture.reset();
  player.Step();
  player.Step();
  EXPECT_EQ(backend.releases, (std::vector<std::uint64_t>{id}));
}

TEST(Renderer, APictureDrawnInPlaceIsLentBeforeEveryFrameThatDrawsItWhereItsPixelsAreNow) {
  Engine engine;
  auto owned = std::make_unique<RecordingBackend>();
  RecordingBackend& backend = *owned;
  Player player(engine, std::move(owned));
  auto texture = std::make_shared<Texture2D>(64, 64, Color32{255, 255, 255, 255});
  texture->drawnInPlace = true;
  auto* raw = Place("Page", OverlayCanvas(), 0, 0, 64, 64)->gameObject().AddComponent<RawImage>();
  raw->texture = texture;
  // Expects exactly one upload since the last call and returns its area. The empty Upload stands
  // in when there was none, so a failure is reported without calling back() on an empty vector.
  // Comparing the pointer with the texture's current storage shows that the pixels are lent in
  // place and not from a copy.
  auto last = [&] {
    EXPECT_EQ(backend.uploads.size(), 1u);
    const RecordingBackend::Upload u = backend.uploads.empty() ? RecordingBackend::Upload{} : backend.uploads.back();
    backend.uploads.clear();
    EXPECT_TRUE(u.lend);
    EXPECT_EQ(u.rgba, reinterpret_cast<const std::uint8_t*>(texture->data().data()));
    return Area{u.area.x, u.area.y, u.area.width, u.area.height};
  };
  player.Step();
  EXPECT_EQ(last(), (Area{0, 0, 64, 64}));
  texture->SetPixel32(3, 4, {0, 0, 0, 255});
  texture->Apply();
  player.Step();
  EXPECT_EQ(last(), (Area{3, 4, 1, 1}));
  // Nothing changed, yet the frame that draws it lends it again.
  raw->color = Color(1, 1, 1, 0.5f);
  // The new colour is what makes this frame draw the picture. No pixel was applied, so the area is
  // empty, while the lend flag and the pointer must still be there.
  player.Step();
  EXPECT_EQ(last(), (Area{0, 0, 0, 0}));
  // Pixels that move (a new size) are lent from where they are now.
  texture->Reinitialize(32, 32);
  texture->Apply();
  player.Step();
  EXPECT_EQ(last(), (Area{0, 0, 32, 32}));
}

TEST(Renderer, DrawsSpritesBySortingOrderThenFarToNear) {
  struct Case {
    const char* what;
    int redOrder, blueOrder;
    float redZ, blueZ;
    Rgb centre;
  };
  const Case cases[] = {
      {"a higher sorting order wins over distance", 1, 0, 5, 0, {255, 0, 0}},
      {"in one order the nearer sprite is on top", 0, 0, 5, 0, {0, 0, 255}},
      {"the same with the roles swapped", 0, 0, 0, 5, {255, 0, 0}},
  };
  // The camera stands at z -10, so a sprite at z 5 is 15 away and one at z 0 is 10 away. Red is
  // created first in each case; the third case therefore shows that distance decides and not
  // creation order, since red must still end up on top.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine and player for each case keep the sprites of one case out of the next. The
    // player is declared second because it refers to the engine, and so it is destroyed first.
    Engine engine;
    Player player(engine, Offscreen(100, 100));
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 1, 0, 1};
    auto white = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
    auto sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // one world unit
    // Both sprites share x 0 and y 0 and differ only in colour, order and depth, so they cover
    // each other exactly and the centre pixel shows whichever was drawn last.
    auto add = [&](const char* name, Color colour, int order, float z) {
      GameObject* g = GameObject::Create(name);
      g->transform().localPosition = {0, 0, z};
      auto* r = g->AddComponent<SpriteRenderer>();
      r->sprite = sprite;
      r->color = colour;
      r->sortingOrder = order;
    };
    add("Red", Color::red(), c.redOrder, c.redZ);
    add("Blue", Color::blue(), c.blueOrder, c.blueZ);
    player.Step();
    Screenshot shot = Screenshot::Of(player.backend());
    EXPECT_EQ(shot.At(50, 50), c.centre);
    EXPECT_EQ(shot.At(5, 5), (Rgb{0, 255, 0}));  // the camera's background
  }
}

// The text rasterizer for one test: SDL_ttf with the app's font.
struct WithFonts {
  // CB_ASSETS names the assets folder; without it the path is relative to the working directory.
  // The null check matters because a std::string must not be built from a null pointer.
  WithFonts() {
    const char* assets = std::getenv("CB_ASSETS");
    Text::defaultFontPath = std::string(assets ? assets : "assets") + "/fonts/Quicksand-Regular.ttf";
    platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  }
  // The rasterizer instance is shared by the whole process, so it is taken away again for the
  // tests that follow. The default font path stays set.
  ~WithFonts() { platform::TextRasterizer::SetInstance(nullptr); }
};

TEST(Renderer, ScreenshotShowsATintedImageATextLabelAndAClippedScrollView) {
  // Declared before the engine and the player, so it is destroyed after them and the rasterizer is
  // still in place while they shut down.
  WithFonts fonts;
  Engine engine;
  Player player(engine, Offscreen(200, 120));
  RectTransform* root = OverlayCanvas();
  auto* background = Place("Background", root, 0, 0, 200, 120)->gameObject().AddComponent<Image>();
  background->color = Color::white();

  // A white sprite tinted sky blue, in the lower left.
  auto white = std::make_shared<Texture2D>(8, 8, Color32{255, 255, 255, 255});
  auto* tinted = Place("Tinted", root, 10, 10, 50, 50)->gameObject().AddComponent<Image>();
  tinted->sprite = Sprite::Create(white);
  tinted->color = {0.2f, 0.6f, 1.0f, 1};

  // Black text in the upper right.
  auto* label = Place("Label", root, 70, 80, 120, 30)->gameObject().AddComponent<Text>();
  label->text = "Hello";
  label->fontSize = 24;
  label->color = Color::black();
  label->alignment = TextAnchor::MiddleCenter;

  // A red column twice as tall as its viewport (x 70..190, y 10..60), scrolled to its top.
  RectTransform* view = Place("Scroll", root, 70, 10, 120, 50);
  view->gameObject().AddComponent<Image>()->color = {1, 1, 1, 0.01f};
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = RectTransform::Create("Content", view);
  // Anchored along the viewport's top edge with a top pivot, the content is as wide as the view
  // and hangs down 100 from y 60 to y -40. The column inside it covers x 90..170, and only its
  // part from y 10 to 60 may show.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 100});
  content->SetAnchoredPosition({0, 0});
  Place("Column", content, 20, 0, 80, 100)->gameObject().AddComponent<Image>()->color = Color::red();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = view;
  scroll->horizontal = false;

  player.Step();
  player.Step();
  Screenshot shot = Screenshot::Of(player.backend());
  ASSERT_EQ(shot.width(), 200);
  // White times the tint gives the tint itself: 0.2 x 255 = 51, 0.6 x 255 = 153 and 1.0 x 255 =
  // 255. The point (35, 35) is the middle of the image, which covers 10..60 both ways.
  EXPECT_EQ(shot.At(35, 35), (Rgb{51, 153, 255}));
  EXPECT_EQ(shot.At(5, 5), (Rgb{255, 255, 255}));
  EXPECT_TRUE(shot.AnyIn(70, 80, 190, 110, {0, 0, 0})) << "the label's glyphs";
  EXPECT_FALSE(shot.AnyIn(0, 0, 200, 78, {0, 0, 0})) << "no glyph below the label";
  EXPECT_EQ(shot.At(130, 30), (Rgb{255, 0, 0}));
  EXPECT_FALSE(shot.AnyIn(0, 60, 200, 120, {255, 0, 0})) << "the column is cut at the viewport's top";
  EXPECT_FALSE(shot.AnyIn(0, 0, 200, 10, {255, 0, 0})) << "and at its bottom";
}

// The area the damage covers, and whether it all lies within a rectangle.
std::int64_t Covered(const std::vector<platform::ClipRect>& damage) {
  // Overlapping rectangles count twice, so the sum is never less than the area really covered, and
  // a limit on it is a strict one. The cast makes the product 64 bits wide before multiplying.
  std::int64_t n = 0;
  for (const auto& d : damage) n += static_cast<std::int64_t>(d.width) * d.height;
  return n;
}
// The upper bounds are exclusive: a rectangle that ends exactly at x1 or y1 still fits. Empty
// damage gives false, so a change that redraws nothing fails the test instead of passing
// unnoticed.
bool Within(const std::vector<platform::ClipRect>& damage, int x0, int y0, int x1, int y1) {
  for (const auto& d : damage)
    if (d.x < x0 || d.y < y0 || d.x + d.width > x1 || d.y + d.height > y1) return false;
  return !damage.empty();
}

TEST(Renderer, RedrawsOnlyTheRectanglesThatChanged) {
  Engine engine;
  auto owned = std::make_unique<RecordingBackend>(320, 200);
  RecordingBackend& backend = *owned;
  Player player(engine, std::move(owned));
  RectTransform* root = OverlayCanvas();
  Place("Background", root, 0, 0, 320, 200)->gameObject().AddComponent<Image>();
  auto page = std::make_shared<Texture2D>(32, 32, Color32{255, 255, 255, 255});
  auto* a = Place("A", root, 10, 10, 64, 64)->gameObject().AddComponent<RawImage>();
  a->texture = page;
  auto* b = Place("B", root, 200, 100, 50, 50)->gameObject().AddComponent<Image>();
  b->color = Color::red();
  // A touch catcher that shows nothing is not drawn at all.
  Place("Catcher", root, 0, 0, 320, 200)->gameObject().AddComponent<Image>()->color = {1, 1, 1, 0.001f};

  player.Step();
  EXPECT_EQ(Covered(backend.lastDamage), 320 * 200) << "the first frame is drawn whole";
  // Vertices are summed over all batches, so the check does not depend on how the renderer groups
  // them. Three rectangles of four corners make 12; a drawn catcher would make it 16.
  int vertices = 0;
  for (const auto& batch : backend.lastFrame) vertices += static_cast<int>(batch.vertices.size());
  EXPECT_EQ(vertices, 12) << "background, A and B; not the catcher";

  player.Step();
  EXPECT_TRUE(backend.lastDamage.empty()) << "nothing changed";
  EXPECT_EQ(player.renderer().SecondsUntilNeeded(), kAtRest);

  struct Step {
    const char* what;
    std::function<void()> change;
    int x0, y0, x1, y1;  // where all the damage must lie
    std::int64_t most;   // and how much of it at most
  };
  // The steps run in order and build on each other: B is hidden where the first step left it, at x
  // 205..255. Bounds allow a margin of 2 pixels, or 3 for the texture block. A shows 32 texels on
  // 64 pixels, so texels 8..12 land on 16..24, plus A's offset of 10: 26..34. With the margin that
  // is 14 pixels a side.
  const Step steps[] = {
      {"B moves: where it was and where it is", [&] { dynamic_cast<RectTransform&>(b->transform()).SetAnchoredPosition({205, 100}); },
       198, 98, 257, 152, 57 * 54},
      {"a 4 x 4 block of A's texture: that block on screen",
       [&] {
         page->SetPixels32(8, 8, 4, 4, std::vector<Color32>(16, Color32{0, 0, 0, 255}));
         page->Apply();
       },
       10 + 16 - 3, 10 + 16 - 3, 10 + 24 + 3, 10 + 24 + 3, 14 * 14},
      {"A retinted: A", [&] { a->color = Color::blue(); }, 8, 8, 76, 76, 68 * 68},
      {"B hidden: B", [&] { b->gameObject().SetActive(false); }, 203, 98, 257, 152, 54 * 54},
  };
  for (const Step& s : steps) {
    s.change();
    player.Step();
    EXPECT_TRUE(Within(backend.lastDamage, s.x0, s.y0, s.x1, s.y1)) << s.what;
    EXPECT_LE(Covered(backend.lastDamage), s.most) << s.what;
    EXPECT_EQ(player.renderer().SecondsUntilNeeded(), 0.0) << s.what << ": another frame may follow";
    // A second step without a change shows that the damage is used up by the frame that drew it
    // and does not linger.
    player.Step();
    EXPECT_TRUE(backend.lastDamage.empty()) << s.what << ": then nothing";
  }
}

// A screen where something changes every frame: images that move, turn (drawn as triangles),
// change colour and see-through-ness, show and hide, a texture painted in blocks, a list
// scrolled inside a mask. Frame k's changes depend on k alone.
struct ChangingScreen {
  // These are plain pointers to objects made through the engine; nothing here deletes them. An
  // engine must exist before the screen is built and outlive its use.
  RectTransform* root = nullptr;
  std::vector<Image*> images;
  TexturePtr page;
  RectTransform* content = nullptr;

  ChangingScreen() {
    root = OverlayCanvas();
    Place("Background", root, 0, 0, 160, 120)->gameObject().AddComponent<Image>()->color = {0.9f, 0.8f, 0.7f, 1};
    // 40 x 30 texels on 100 x 75 pixels make 2.5 pixels a texel, so painted blocks often end in
    // the middle of a pixel, where damage rounded too tightly would leave stale edges.
    page = std::make_shared<Texture2D>(40, 30, Color32{255, 255, 255, 255});
    auto* picture = Place("Page", root, 30, 20, 100, 75)->gameObject().AddComponent<RawImage>();
    picture->texture = page;
    // Its alpha runs from 0 to 14 x 16 = 224, so the images blend with what lies below. A partial
    // redraw that painted over old pixels without first redrawing the layers beneath would give
    // different colours.
    auto soft = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        soft->SetPixel32(x, y, {static_cast<std::uint8_t>(x * 30), 90, static_cast<std::uint8_t>(y * 30),
                                static_cast<std::uint8_t>((x + y) * 16)});
    soft->Apply();
    for (int i = 0; i < 6; ++i) {
      auto* image = Place("Image " + std::to_string(i), root, 10.0f + i * 22, 15.0f + i * 9, 20 + i * 3, 18)
                        ->gameObject()
                        .AddComponent<Image>();
      image->sprite = Sprite::Create(soft);
      images.push_back(image);
    }
    RectTransform* view = Place("View", root, 100, 60, 50, 40);
    view->gameObject().AddComponent<RectMask2D>();
    content = Place("Content", view, 0, -30, 50, 100);
    for (int i = 0; i < 5; ++i)
      Place("Row " + std::to_string(i), content, 5, i * 20.0f, 40, 15)->gameObject().AddComponent<Image>()->color =
          Color(i * 0.2f, 0.5f, 1 - i * 0.2f, 1);
  }

  // Call it with k rising from 0 by one: the moves add to the current position, so skipping or
  // repeating a frame gives another picture. Both runs of the test below go through the same
  // sequence.
  void Frame(int k) {
    Image& moving = *images[static_cast<std::size_t>(k % 6)];
    auto& rt = dynamic_cast<RectTransform&>(moving.transform());
    rt.SetAnchoredPosition(rt.anchoredPosition() + glm::vec2((k % 3) - 1, (k % 2) ? 1.5f : -1.0f));
    images[1]->transform().SetLocalEulerAngles({0, 0, 7.0f * k});
    images[2]->color = Color(1, 1 - 0.05f * (k % 10), 0.5f, 0.3f + 0.07f * (k % 10));
    images[3]->gameObject().SetActive(k % 4 != 3);
    std::vector<Color32> block(9, Color32{static_cast<std::uint8_t>(k * 20), 40, 200, 255});
    // The remainders keep the 3 x 3 block inside the 40 x 30 texture: x is at most 36 and y at
    // most 26, so it ends at 39 and 29 at the latest.
    page->SetPixels32((k * 7) % 37, (k * 5) % 27, 3, 3, block);
    page->Apply();
    // The list climbs 3.5 pixels a frame, often by half pixels. At k = 20 its lowest row starts at
    // 60 - 30 + 70 = 100, the view's top edge, so from then on the mask must hide every row
    // although they are still on the screen.
    content->SetAnchoredPosition({0, -30.0f + 3.5f * k});
  }
};

TEST(Renderer, PartialRedrawsGiveTheSamePixelsAsFullRedrawsFrameAfterFrame) {
  auto run = [](bool whole) {
    Engine engine;
    Player player(engine, Offscreen(160, 120));
    ChangingScreen screen;
    std::vector<std::vector<Rgb>> frames;
    for (int k = 0; k < 24; ++k) {
      screen.Frame(k);
      // Invalidating before the step makes this frame a full redraw, which serves as the
      // reference. Without it the renderer redraws only what it found changed.
      if (whole) player.renderer().Invalidate();
      player.Step();
      Screenshot shot = Screenshot::Of(player.backend());
      // Pixels are stored row by row from the bottom, so index i is x = i % 160 and y = i / 160,
      // as the failure message below works out.
      std::vector<Rgb> pixels;
      for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) pixels.push_back(shot.At(x, y));
      frames.push_back(std::move(pixels));
    }
    return frames;
  };
  const auto partial = run(false), full = run(true);
  ASSERT_EQ(partial.size(), full.size());
  // Frames are compared in order and the first difference ends the test, so the message names the
  // earliest frame that went wrong and not later ones that inherited its stale pixels.
  for (std::size_t k = 0; k < full.size(); ++k)
    for (std::size_t i = 0; i < full[k].size(); ++i)
      ASSERT_EQ(partial[k][i], full[k][i]) << "frame " << k << " pixel " << i % 160 << ", " << i / 160;
}

}  // namespace
