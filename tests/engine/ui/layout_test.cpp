// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/screen_layout.h"
#include "engine/ui/theme.h"
#include "ui_scene.h"

using namespace engine;
using namespace engine::layout;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

// A bar of three keys along the top of a 1000 x 600 screen, a panel that takes the rest, and
// a footer: the shape most screens have.
Node Screen3() {
  return Column({Row({Spacer(Fixed(10)).Name("lead"), Spacer(Fixed(100)).Height(Fixed(80)).Name("a"),
                      Spacer(Fixed(100)).Height(Fixed(80)).Name("b").Align(Align::Center, Align::End),
                      Spacer().Name("rest")})
                     .Gap(20)
                     .Height(Fixed(100))
                     .Name("bar"),
                 Spacer().Name("panel"), Spacer(Part(0.1f)).Name("footer")})
      .Pad(Margins{5, 10, 15, 20})
      .Gap(30);
}

}  // namespace

TEST(Layout, RowsAndColumnsShareTheirRoomByFixedPartAndGrowingLengths) {
  const auto placed = Arrange(Screen3(), {0, 0, 1000, 600});
  // Column from the top: inner is x 5..985, y 20..590 (570 tall).
  ExpectRect(Find(placed, "bar"), 5, 490, 980, 100);
  // Across the row a child with a length sits in the middle unless aligned.
  ExpectRect(Find(placed, "a"), 5 + 10 + 20, 500, 100, 80);
  ExpectRect(Find(placed, "b"), 5 + 10 + 20 + 100 + 20, 490, 100, 80);
  ExpectRect(Find(placed, "rest"), 255 + 20, 490, 985 - 275, 100);
  // The footer takes a tenth of the column's room; the panel what is left after the gaps.
  ExpectRect(Find(placed, "footer"), 5, 20, 980, 57);
  ExpectRect(Find(placed, "panel"), 5, 20 + 57 + 30, 980, 570 - 100 - 57 - 60);
}

TEST(Layout, JustifyStackFitAndGrowWeights) {
  struct Case {
    const char* what;
    Node node;
    const char* name;
    Rect expected;
  };
  const Case cases[] = {
      {"a row with room left centres its children",
       Row({Spacer(Fixed(100)).Name("x"), Spacer(Fixed(100)).Name("y")}).Gap(50).Justify(Align::Center), "y",
       {175 + 150, 0, 100, 200}},
      {"a row justified to its end", Row({Spacer(Fixed(100)).Name("x")}).Justify(Align::End), "x", {500, 0, 100, 200}},
      {"grow weights share what is left", Row({Spacer(Grow(1)).Name("x"), Spacer(Grow(3)).Name("y")}), "y",
       {150, 0, 450, 200}},
      {"a stack aligns each child in the same room",
       Stack({Spacer().Size(60, 40).Name("x").Align(Align::End, Align::Start)}), "x", {540, 160, 60, 40}},
      {"a fitted row is as wide as its children and its gaps",
       Stack({Row({Spacer(Fixed(100)), Spacer(Fixed(100))}).Gap(10).Width(Fit()).Name("r")}), "r",
       {195, 0, 210, 200}},
      {"a column's padding comes off its content",
       Column({Spacer().Name("x")}).Pad(Margins{10, 20, 30, 40}), "x", {10, 40, 560, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = Find(Arrange(c.node, {0, 0, 600, 200}), c.name);
    ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST(Layout, HiddenNodesTakeNoRoomAndRightToLeftMirrorsAllButKeptParts) {
  const Node row = Row({Spacer(Fixed(100)).Name("first"), Spacer(Fixed(100)).Name("gone").Visible(false),
                        Row({Spacer(Fixed(50)).Name("kept"), Spacer(Fixed(50))}).Width(Fixed(100)).KeepDirection(),
                        Spacer(Fixed(10)).Name("shifted").Shift({5, 2})})
                      .Gap(10);
  const auto ltr = Arrange(row, {0, 0, 1000, 100});
  ExpectRect(Find(ltr, "first"), 0, 0, 100, 100);
  EXPECT_EQ(Find(ltr, "gone").width, 0);
  ExpectRect(Find(ltr, "kept"), 110, 0, 50, 100);
  ExpectRect(Find(ltr, "shifted"), 225, 2, 10, 100);
  const auto rtl = Arrange(row, {0, 0, 1000, 100}, true);
  ExpectRect(Find(rtl, "first"), 900, 0, 100, 100);
  // The kept row stands mirrored as a whole but reads left to right inside.
  ExpectRect(Find(rtl, "kept"), 790, 0, 50, 100);
  ExpectRect(Find(rtl, "shifted"), 1000 - 230 - 5, 2, 10, 100);
}

TEST(ScreenShapeTest, ClassesByShortSideInPoints) {
  EXPECT_EQ(ScreenShape::Of(1280, 800, 160), (ScreenShape{ScreenClass::Tablet, false}));
  EXPECT_EQ(ScreenShape::Of(1080, 1920, 160), (ScreenShape{ScreenClass::Desktop, true}));
  EXPECT_EQ(ScreenShape::Of(1080, 1920, 480), (ScreenShape{ScreenClass::Phone, true}));
  EXPECT_EQ(ScreenShape::Of(2560, 1440, 160).kind, ScreenClass::Desktop);
  EXPECT_EQ(ScreenShape::Of(1024, 600, 160).kind, ScreenClass::Tablet);
}

class LayoutObjects : public uitest::UiScene {};

// Bound objects land where the description puts them, inside their parent object's rect, and
// the screen lays itself out again when the window changes shape.
TEST_F(LayoutObjects, ObjectsArePlacedInTheirParentsAndFollowTheWindow) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* root = dynamic_cast<RectTransform*>(&canvas->transform());
  root->gameObject().AddComponent<CanvasScaler>();
  RectTransform* panel = RectTransform::Create("Panel", root);
  RectTransform* key = RectTransform::Create("Key", panel);
  key->SetPivot({0.5f, 0.5f});
  auto* screen = root->gameObject().AddComponent<ScreenLayout>();
  int described = 0;
  screen->describe = [&](const Context& c) {
    ++described;
    const float side = c.tall() ? 200 : 100;
    return Column({Spacer(), Item(panel).Height(Fixed(side)).Content(
                                Row({Item(key).Square(c.theme.key)}).Justify(Align::End).Pad(c.theme.margin))});
  };
  screen->Relayout();
  // 800 x 600 expands to the 1280 x 800 layout: 1280 x 960 units.
  ASSERT_NEAR(root->rect().width, 1280, 0.01f);
  ASSERT_NEAR(root->rect().height, 960, 0.01f);
  const float k = Theme::Current().key, m = Theme::Current().margin;
  // The key keeps the margin from the panel's right edge.
  EXPECT_NEAR(key->offsetMax().x, 1280 - m, 0.01f);
  EXPECT_NEAR(key->offsetMin().x, 1280 - m - k, 0.01f);
  EXPECT_NEAR(key->rect().width, k, 0.01f);
  EXPECT_NEAR(panel->rect().height, 100, 0.01f);
  // The key's pivot stays, so it scales about its middle.
  EXPECT_EQ(key->pivot(), glm::vec2(0.5f, 0.5f));
  // Unchanged window: nothing is laid out again; a tall one is.
  screen->LateUpdate();
  EXPECT_EQ(described, 1);
  Screen::SetResolution(600, 900);
  screen->LateUpdate();
  EXPECT_EQ(described, 2);
  EXPECT_NEAR(panel->rect().height, 200, 0.01f);
  EXPECT_NEAR(root->rect().width, 600 * 1280.0f / 900, 0.01f);
}
