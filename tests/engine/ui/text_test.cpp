// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas_batches.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/texture_ids.h"
#include "platform/text_rasterizer.h"
#include "ui_scene.h"

using namespace engine;

namespace {

// Draws 10 pixels a character at size 20, scaled with the size; the top row opaque, the
// rest clear. Counts calls and keeps the last style.
class FakeRasterizer : public platform::TextRasterizer {
 public:
  int calls = 0;
  platform::TextStyle last;
  bool Rasterize(std::string_view text, const platform::TextStyle& style, platform::Image& out, std::string&) override {
    ++calls;
    last = style;
    out.width = static_cast<int>(text.size()) * style.pixelSize / 2;
    out.height = style.pixelSize;
    out.rgba.assign(static_cast<std::size_t>(out.width) * out.height * 4, 0);
    for (int x = 0; x < out.width; ++x) out.rgba[x * 4 + 3] = 255;
    return true;
  }
  bool Measure(std::string_view text, const platform::TextStyle& style, int& w, int& h) override {
    w = static_cast<int>(text.size()) * style.pixelSize / 2;
    h = style.pixelSize;
    return true;
  }
};

class TextTest : public uitest::UiScene {
 protected:
  TextTest() {
    auto r = std::make_unique<FakeRasterizer>();
    fake = r.get();
    platform::TextRasterizer::SetInstance(std::move(r));
  }
  ~TextTest() override { platform::TextRasterizer::SetInstance(nullptr); }

  FakeRasterizer* fake;
  Canvas* canvas = MakeCanvas("canvas");
  ui::BatchList list;

  Rect Draw() {
    Canvas::ForceUpdateCanvases();
    list.Clear();
    ui::BuildCanvasBatches(*canvas, list);
    if (list.empty()) return {};
    auto& v = list.batches()[0].vertices;
    return Rect::MinMax(v[0].x, v[0].y, v[2].x, v[2].y);
  }
};

}  // namespace

TEST_F(TextTest, RasterisesOnceUntilTheTextOrSizeChangesAndSitsByAlignment) {
  RectTransform* rt = MakeRect("label", canvas->transform(), {0, 0}, {100, 50});  // x 350..450, y 275..325
  Text* text = rt->gameObject().AddComponent<Text>();
  text->text = "Hi";
  text->fontSize = 20;
  text->alignment = TextAnchor::MiddleCenter;

  EXPECT_EQ(Draw(), (Rect{390, 290, 20, 20}));
  EXPECT_EQ(Draw(), (Rect{390, 290, 20, 20}));
  EXPECT_EQ(fake->calls, 1);
  EXPECT_EQ(fake->last.wrapWidth, 100);
  EXPECT_EQ(fake->last.fontPath, Text::defaultFontPath);
  // The picture's top row is the texture's last.
  TexturePtr tex = FindTexture(list.batches()[0].texture);
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->GetPixel32(0, tex->height() - 1).a, 255);
  EXPECT_EQ(tex->GetPixel32(0, 0).a, 0);

  text->alignment = TextAnchor::LowerRight;
  EXPECT_EQ(Draw(), (Rect{430, 275, 20, 20}));
  text->text = "Hi!";
  text->alignment = TextAnchor::UpperLeft;
  EXPECT_EQ(Draw(), (Rect{350, 305, 30, 20}));
  EXPECT_EQ(fake->calls, 2);

  // On a canvas scaled by 2 the glyphs are drawn twice as large and shown at the same size
  // in UI units.
  CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  Rect scaled = Draw();
  EXPECT_EQ(fake->calls, 3);
  EXPECT_EQ(fake->last.pixelSize, 40);
  EXPECT_EQ(fake->last.wrapWidth, 200);
  EXPECT_FLOAT_EQ(scaled.width, 60);  // 30 units at 2 pixels each
  text->text.clear();
  EXPECT_EQ(Draw(), Rect{});
}
