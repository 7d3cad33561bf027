// The renderer: what it uploads (whole on first sight or a new size, afterwards only the
// applied block), what it releases, the order of world sprites, and a real offscreen frame
// of a tinted image, a text label and a clipped scroll view.
#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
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
  RecordingBackend& backend = *owned;
  Player player(engine, std::move(owned));
  auto texture = std::make_shared<Texture2D>(64, 64, Color32{255, 255, 255, 255});
  RectTransform* root = OverlayCanvas();
  auto* raw = Place("Picture", root, 0, 0, 64, 64)->gameObject().AddComponent<RawImage>();
  raw->texture = texture;
  const std::uint64_t id = TextureId(texture);
  using Upload = RecordingBackend::Upload;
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

  texture->SetPixel32(1, 1, {0, 0, 0, 255});
  texture->Apply();
  texture->SetPixel32(5, 6, {0, 0, 0, 255});
  texture->Apply();
  player.Step();  // two applies in one frame: one upload of both
  EXPECT_EQ(areas(), (std::vector<Area>{{1, 1, 5, 6}}));

  texture->Reinitialize(32, 16);
  texture->Apply();
  player.Step();
  EXPECT_EQ(areas(), (std::vector<Area>{{0, 0, 32, 16}}));

  // The texture dies with its image (freed at the end of the frame): its backend copy goes
  // in the frame after.
  DestroyImmediate(&raw->gameObject());
  texture.reset();
  player.Step();
  player.Step();
  EXPECT_EQ(backend.releases, (std::vector<std::uint64_t>{id}));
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    Player player(engine, Offscreen(100, 100));
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 1;
    camera->backgroundColor = {0, 1, 0, 1};
    auto white = std::make_shared<Texture2D>(4, 4, Color32{255, 255, 255, 255});
    auto sprite = Sprite::Create(white, {0, 0, 4, 4}, {0.5f, 0.5f}, 4);  // one world unit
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
  WithFonts() {
    const char* assets = std::getenv("CB_ASSETS");
    Text::defaultFontPath = std::string(assets ? assets : "assets") + "/fonts/Quicksand-Regular.ttf";
    platform::TextRasterizer::SetInstance(platform::CreateTtfRasterizer());
  }
  ~WithFonts() { platform::TextRasterizer::SetInstance(nullptr); }
};

TEST(Renderer, ScreenshotShowsATintedImageATextLabelAndAClippedScrollView) {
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
  EXPECT_EQ(shot.At(35, 35), (Rgb{51, 153, 255}));
  EXPECT_EQ(shot.At(5, 5), (Rgb{255, 255, 255}));
  EXPECT_TRUE(shot.AnyIn(70, 80, 190, 110, {0, 0, 0})) << "the label's glyphs";
  EXPECT_FALSE(shot.AnyIn(0, 0, 200, 78, {0, 0, 0})) << "no glyph below the label";
  EXPECT_EQ(shot.At(130, 30), (Rgb{255, 0, 0}));
  EXPECT_FALSE(shot.AnyIn(0, 60, 200, 120, {255, 0, 0})) << "the column is cut at the viewport's top";
  EXPECT_FALSE(shot.AnyIn(0, 0, 200, 10, {255, 0, 0})) << "and at its bottom";
}

}  // namespace
