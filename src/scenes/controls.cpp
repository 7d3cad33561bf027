// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Controls" scene, top to bottom: a camera, a canvas that scales with the screen, a
// title band with a status line, a card of controls on the left (buttons, a toggle group, a
// slider, a box slider beside the flower it tints) and a card on the right with a scrolling
// grid of colour tiles. Every control reports what it did on the status line.
#include "scenes/controls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "services/kiosk.h"
#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "scenes/scene_kit.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/input/input.h"
#include "engine/ui/box_slider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_mesh.h"
#include "platform/app_services.h"

namespace scenes {
namespace {

constexpr float kFlowerHue = 0.95f;

// Saturation across and brightness up, at the flower's hue, with the rounded square's edge.
engine::SpritePtr ColourBoxSprite(float hue) {
  constexpr int kSize = 192;
  auto tex = SoftShape(kSize, 20);
  auto px = tex->data();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto& p = px[static_cast<std::size_t>(y) * kSize + x];
      engine::Color32 c = FromHsv(hue, static_cast<float>(x) / (kSize - 1), static_cast<float>(y) / (kSize - 1));
      c.a = p.a;
      p = c;
    }
  tex->MarkChanged({0, 0, kSize, kSize});
  tex->Apply();
  return engine::Sprite::Create(tex);
}

const engine::SpritePtr& FlowerSprite() {
  static const engine::SpritePtr sprite = engine::Sprite::Create(SoftShape(192, 0, true));
  return sprite;
}


using engine::Color;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using glm::vec2;

// Keeps the tile grid's content as tall as its rows, however many columns the width allows.
class GridHeightFitter : public engine::Component {
 public:
  int tiles = 0;
  void LateUpdate() override {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    if (!rt || !grid || tiles <= 0) return;
    const float inner = rt->rect().width - static_cast<float>(grid->padding.left + grid->padding.right);
    const int columns = std::max(1, static_cast<int>((inner + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x)));
    const int rows = (tiles + columns - 1) / columns;
    const float height = static_cast<float>(rows) * (grid->cellSize.y + grid->spacing.y) - grid->spacing.y +
                         static_cast<float>(grid->padding.top + grid->padding.bottom);
    if (std::fabs(rt->sizeDelta().y - height) > 0.5f) rt->SetSizeDelta({rt->sizeDelta().x, height});
  }
};

// The back key (Escape on a desktop) leaves the app from this screen.
class QuitOnBack : public engine::Component {
 public:
  void Update() override {
    if (app::BackPressed() && !app::Kiosk::Refuses("quitting with the back key"))
      platform::AppServices::Instance().Quit();
  }
};

}  // namespace

// [SECTION] the scene -------------------------------------------------------------------------

void BuildControls(engine::Scene& /*scene*/) {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kCream;
  cameraObject->AddComponent<QuitOnBack>();

  // The canvas is laid out for 1280 x 800 and grows or shrinks with the screen, between
  // matching its width and its height, so landscape and portrait screens both fit.
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<engine::Canvas>();
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  scaler->matchWidthOrHeight = 0.5f;
  Paint(Fill("Background", root), kCream)->raycastTarget = false;

  // Title band with the status line the controls write to.
  RectTransform* band = Row("Title", root, 0, 110);
  Paint(band, kCoral)->raycastTarget = false;
  Label(Fill("Heading", band, 0, 40, 0, 8), "Colouring Book", 44, Color::white(), TextAnchor::MiddleCenter, true);
  Text* status =
      Label(Fill("Status", band, 0, 8, 0, 70), "Touch a control", 22, Color(1, 1, 1, 0.92f), TextAnchor::MiddleCenter);
  status->gameObject().name = "Status";
  auto say = [ref = engine::Ref<Text>(status)](const std::string& what) {
    if (Text* t = ref.get()) t->text = what;
  };

  // Left card: the controls, a fixed-height stack centred in the card.
  RectTransform* left = Box("Controls Card", root, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  left->SetOffsetMin({30, 30});
  left->SetOffsetMax({-15, -140});
  Round(left, Color::white(), 24)->raycastTarget = false;
  RectTransform* stack = Box("Stack", left, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-48, 590});

  Label(Row("Buttons Heading", stack, 0, 30), "Buttons", 26, kInk, TextAnchor::MiddleLeft, true);
  RectTransform* buttons = Row("Buttons", stack, 40, 60);
  struct ButtonSpec {
    const char* name;
    const char* caption;
    Color colour;
  };
  const ButtonSpec specs[] = {
      {"PlayButton", "Play", kTeal}, {"PaintButton", "Paint", kSun}, {"ResetButton", "Reset", kGrape}};
  for (int i = 0; i < 3; ++i) {
    const float from = static_cast<float>(i) / 3.0f;
    auto* button =
        MakeButton(buttons, specs[i].name, specs[i].caption, specs[i].colour, from + 0.01f, from + 1.0f / 3.0f - 0.01f);
    button->onClick.AddListener([say, caption = std::string(specs[i].caption)] { say(caption + " pressed"); });
  }

  Label(Row("Tool Heading", stack, 118, 30), "Tool", 26, kInk, TextAnchor::MiddleLeft, true);
  RectTransform* tools = Row("Tools", stack, 156, 132);
  auto* group = tools->gameObject().AddComponent<engine::ToggleGroup>();
  const char* toolNames[] = {"Bucket", "Brush", "Eraser"};
  for (int i = 0; i < 3; ++i) {
    auto* toggle =
        MakeToggle(tools, std::string(toolNames[i]) + "Toggle", toolNames[i], static_cast<float>(i) * 46.0f, group);
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->onValueChanged.AddListener([say, name = std::string(toolNames[i])](bool on) {
      if (on) say("Tool: " + name);
    });
  }

  Label(Row("Width Heading", stack, 300, 30), "Line width", 26, kInk, TextAnchor::MiddleLeft, true);
  RectTransform* sliderRect = Row("WidthSlider", stack, 338, 36);
  Paint(sliderRect, Color(1, 1, 1, 0.001f));
  RectTransform* track = Box("Track", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 12});
  Round(track, kTrack, 6)->raycastTarget = false;
  RectTransform* fillArea = Box("Fill Area", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 12});
  RectTransform* fill = Fill("Fill", fillArea);
  Round(fill, kCoral, 6)->raycastTarget = false;
  RectTransform* handleArea = Fill("Handle Area", sliderRect, 10, 0, 10, 0);
  RectTransform* handle = Box("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {32, 0});
  Round(handle, kCoral, 16);
  auto* slider = sliderRect->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->targetGraphic = handle->gameObject().GetComponent<Image>();
  slider->direction = InReadingDirection(engine::Slider::Direction::LeftToRight);
  slider->minValue = 1;
  slider->maxValue = 40;
  slider->wholeNumbers = true;
  slider->SetValueWithoutNotify(5);
  slider->onValueChanged.AddListener([say](float v) { say("Line width " + std::to_string(static_cast<int>(v))); });

  // A box slider picks saturation (across) and brightness (up) for the flower beside it.
  Label(Row("Colour Heading", stack, 392, 30), "Colour", 26, kInk, TextAnchor::MiddleLeft, true);
  RectTransform* colourRow = Row("Colour Row", stack, 430, 150);
  RectTransform* boxHalf = Box("Box Half", colourRow, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* boxRect = Box("ColourBox", boxHalf, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 136});
  Paint(boxRect, Color::white(), ColourBoxSprite(kFlowerHue));
  RectTransform* dotArea = Fill("Handle Area", boxRect, 12, 12, 12, 12);
  RectTransform* dot = Box("Handle", dotArea, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {24, 24});
  Round(dot, Color::white(), 12)->raycastTarget = false;
  RectTransform* dotCentre = Box("Centre", dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Round(dotCentre, kInk, 7)->raycastTarget = false;
  auto* box = boxRect->gameObject().AddComponent<engine::BoxSlider>();
  box->handleRect = dot;

  RectTransform* flowerHalf = Box("Flower Half", colourRow, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  RectTransform* flowerRect = Box("Flower", flowerHalf, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {136, 136});
  Image* flower = Paint(flowerRect, FromHsv(kFlowerHue, 0.6f, 0.95f), FlowerSprite());
  flower->raycastTarget = false;
  box->SetValuesWithoutNotify(0.6f, 0.95f);
  box->onValueChanged.AddListener([say, ref = engine::Ref<Image>(flower)](float s, float v) {
    if (Image* f = ref.get()) f->color = FromHsv(kFlowerHue, s, v);
    say("Colour " + std::to_string(static_cast<int>(std::lround(s * 100))) + "% / " +
        std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });

  // Right card: a scroll view of colour tiles, clipped to its viewport.
  RectTransform* right = Box("Tiles Card", root, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  right->SetOffsetMin({15, 30});
  right->SetOffsetMax({-30, -140});
  Round(right, Color::white(), 24)->raycastTarget = false;
  Label(Row("Tiles Heading", right, 18, 30), "Tiles", 26, kInk, TextAnchor::MiddleLeft, true)
      ->rectTransform()
      ->SetOffsetMin({24, 0});
  RectTransform* scrollRect = Fill("TileScroll", right, 12, 12, 12, 60);
  Paint(scrollRect, Color(1, 1, 1, 0.001f));
  RectTransform* viewport = Fill("Viewport", scrollRect);
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* content = Box("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {84, 84};
  grid->spacing = {12, 12};
  grid->padding = {8, 8, 8, 8};
  grid->childAlignment = TextAnchor::UpperCenter;
  constexpr int kTiles = 60;
  content->gameObject().AddComponent<GridHeightFitter>()->tiles = kTiles;
  for (int i = 0; i < kTiles; ++i) {
    RectTransform* tile = RectTransform::Create("Tile " + std::to_string(i + 1), content);
    Round(tile, FromHsv(static_cast<float>(i) / 20.0f, 0.55f, 0.97f), 18);
    Label(tile, std::to_string(i + 1), 26, Color::white(), TextAnchor::MiddleCenter, true);
    auto* tileButton = tile->gameObject().AddComponent<engine::Button>();
    tileButton->onClick.AddListener([say, i] { say("Tile " + std::to_string(i + 1)); });
  }
  auto* scroll = scrollRect->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
}

}  // namespace scenes
