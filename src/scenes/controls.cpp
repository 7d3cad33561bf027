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
#include <vector>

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
#include "engine/ui/screen_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_mesh.h"
#include "platform/app_services.h"

namespace scenes {
namespace {

// Creates the whole object tree once, top down, and only afterwards hands a layout closure to the
// canvas, which gives the larger parts their places; small inner parts such as the slider's track
// and handles keep the anchors they get at creation. The rectangles collected while building are
// the link between the two halves, since the closure places them by pointer. Control events run
// through one small closure that writes to the status text. Two components work frame by frame
// after that: one sizes the tile grid's content, the other watches the back key.
constexpr float kFlowerHue = 0.95f;

// Saturation across and brightness up, at the flower's hue, with the rounded square's edge.
engine::SpritePtr ColourBoxSprite(float hue) {
  constexpr int kSize = 192;
  // The shape supplies only the alpha that forms the rounded edge; its colours are overwritten in
  // the loop below.
  auto tex = SoftShape(kSize, 20);
  auto px = tex->data();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      auto& p = px[static_cast<std::size_t>(y) * kSize + x];
      // Dividing by kSize - 1 makes the last column and row reach exactly 1: x = 191 gives
      // 191/191, while dividing by 192 would stop just short of full saturation. Row 0 has
      // brightness 0, so it is black.
      engine::Color32 c = FromHsv(hue, static_cast<float>(x) / (kSize - 1), static_cast<float>(y) / (kSize - 1));
      // The shape's own alpha goes back in before the pixel is replaced; without this the soft
      // rounded edge would be lost.
      c.a = p.a;
      p = c;
    }
  // The pixels were written straight through the data pointer, so the whole square is reported as
  // changed before Apply.
  tex->MarkChanged({0, 0, kSize, kSize});
  tex->Apply();
  return engine::Sprite::Create(tex);
}

const engine::SpritePtr& FlowerSprite() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid for callers.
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
  // How many tiles the grid holds. Zero, the default, turns the fitter off, so it has to be set
  // after the component is added.
  int tiles = 0;
  void LateUpdate() override {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    if (!rt || !grid || tiles <= 0) return;
    const float inner = rt->rect().width - static_cast<float>(grid->padding.left + grid->padding.right);
    // n columns need n cells and n - 1 gaps, so one extra gap is added to the width before
    // dividing by cell plus gap. With cells of 100, gaps of 10 and 430 of room, 440 / 110 gives 4;
    // with 429 it gives 3. The minimum of 1 keeps the division below from dividing by zero on a
    // very narrow card.
    const int columns = std::max(1, static_cast<int>((inner + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x)));
    // Rounds up, so a partly filled last row still counts: 60 tiles in 7 columns give 66 / 7,
    // which is 9 rows.
    const int rows = (tiles + columns - 1) / columns;
    // Each row brings a gap with it and the last one's is taken off again: 9 rows of 100 with gaps
    // of 10 need 980, plus the padding.
    const float height = static_cast<float>(rows) * (grid->cellSize.y + grid->spacing.y) - grid->spacing.y +
                         static_cast<float>(grid->padding.top + grid->padding.bottom);
    // This runs every frame, so the size is written only when it is off by more than half a unit;
    // float noise does not set off new layout work. The width is left as it was.
    if (std::fabs(rt->sizeDelta().y - height) > 0.5f) rt->SetSizeDelta({rt->sizeDelta().x, height});
  }
};

// The back key (Escape on a desktop) leaves the app from this screen.
class QuitOnBack : public engine::Component {
 public:
  void Update() override {
    // The kiosk is asked only once the key has been pressed, as the second test is skipped
    // otherwise; swapping the two would put the question every frame.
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

  // The canvas is laid out for 1280 x 800 (800 x 1280 on a tall window) and follows the window
  // through the screen's layout, described at the end.
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<engine::Canvas>();
  root->gameObject().AddComponent<engine::CanvasScaler>();
  // Used for text sizes, corners and tile measures fixed while building. The layout closure at the
  // end reads the theme from its context instead.
  const engine::layout::Theme& theme = engine::layout::Theme::Current();
  RectTransform* background = RectTransform::Create("Background", root);
  Paint(background, kCream)->raycastTarget = false;

  // Title band with the status line the controls write to.
  RectTransform* band = RectTransform::Create("Title", root);
  Paint(band, kCoral)->raycastTarget = false;
  RectTransform* heading = RectTransform::Create("Heading", band);
  Label(heading, "Colouring Book", theme.textLarge, Color::white(), TextAnchor::MiddleCenter, true);
  RectTransform* statusLine = RectTransform::Create("Status", band);
  Text* status = Label(statusLine, "Touch a control", theme.textSmall, Color(1, 1, 1, 0.92f), TextAnchor::MiddleCenter);
  // The listeners outlive this function, so each holds its own copy of this closure. The reference
  // is checked on each call, because the text may be gone by then.
  auto say = [ref = engine::Ref<Text>(status)](const std::string& what) {
    if (Text* t = ref.get()) t->text = what;
  };

  // Left card: the controls, a stack centred in the card, each under its heading.
  RectTransform* left = RectTransform::Create("Controls Card", root);
  Round(left, Color::white(), theme.demoCardCorner)->raycastTarget = false;
  RectTransform* stack = RectTransform::Create("Stack", left);
  // Captures by reference, which holds only because it is called while this function is still
  // running; do not store it in a listener. It returns the rectangle so that the layout can place
  // the heading.
  auto sectionHeading = [&](const char* name, const char* caption) {
    RectTransform* rt = RectTransform::Create(name, stack);
    Label(rt, caption, theme.demoHeadingText, kInk, TextAnchor::MiddleLeft, true);
    return rt;
  };

  RectTransform* buttonsHeading = sectionHeading("Buttons Heading", "Buttons");
  RectTransform* buttons = RectTransform::Create("Buttons", stack);
  struct DemoButton {
    const char* name;
    const char* caption;
    Color colour;
  };
  const DemoButton demoButtons[] = {
      {"PlayButton", "Play", kTeal}, {"PaintButton", "Paint", kSun}, {"ResetButton", "Reset", kGrape}};
  std::vector<RectTransform*> buttonKeys;
  for (const DemoButton& demo : demoButtons) {
    auto* button = MakeButton(buttons, demo.name, demo.caption, demo.colour, 0, 1);
    // The caption is held as a std::string because two plain character pointers cannot be joined
    // with +.
    button->onClick.AddListener([say, caption = std::string(demo.caption)] { say(caption + " pressed"); });
    buttonKeys.push_back(dynamic_cast<RectTransform*>(&button->transform()));
  }

  RectTransform* toolHeading = sectionHeading("Tool Heading", "Tool");
  RectTransform* tools = RectTransform::Create("Tools", stack);
  auto* group = tools->gameObject().AddComponent<engine::ToggleGroup>();
  const char* toolNames[] = {"Bucket", "Brush", "Eraser"};
  std::vector<RectTransform*> toolRows;
  for (int i = 0; i < 3; ++i) {
    auto* toggle = MakeToggle(tools, std::string(toolNames[i]) + "Toggle", toolNames[i], 0, group);
    // Bucket starts on and the other two off, so the group begins with one choice made.
    toggle->SetIsOnWithoutNotify(i == 0);
    toggle->onValueChanged.AddListener([say, name = std::string(toolNames[i])](bool on) {
      // Picking another tool changes two toggles, the one going off and the one coming on. Only
      // the one coming on writes, so the status names the new tool whichever is told first.
      if (on) say("Tool: " + name);
    });
    toolRows.push_back(dynamic_cast<RectTransform*>(&toggle->transform()));
  }

  RectTransform* widthHeading = sectionHeading("Width Heading", "Line width");
  RectTransform* sliderRect = RectTransform::Create("WidthSlider", stack);
  // Almost invisible, but still a touch target, so a touch beside the thin track reaches the
  // slider as well.
  Paint(sliderRect, Color(1, 1, 1, 0.001f));
  // Stretched across the row at half its height: the -20 makes it 20 narrower than the row and the
  // 12 is its height. A row of 400 gets a track of 380 with 10 free at each end.
  RectTransform* track = Box("Track", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 12});
  Round(track, kTrack, 6)->raycastTarget = false;
  // Has the same box as the track, so the coloured part lies exactly over it.
  RectTransform* fillArea = Box("Fill Area", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 12});
  RectTransform* fill = Fill("Fill", fillArea);
  Round(fill, kCoral, 6)->raycastTarget = false;
  // Inset by 10 at the left and right to match the track, so the handle's centre travels from one
  // end of the track to the other. The handle is 32 wide and so reaches 6 past the row at either
  // end.
  RectTransform* handleArea = Fill("Handle Area", sliderRect, 10, 0, 10, 0);
  RectTransform* handle = Box("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {32, 0});
  Round(handle, kCoral, 16);
  auto* slider = sliderRect->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  slider->targetGraphic = handle->gameObject().GetComponent<Image>();
  slider->direction = InReadingDirection(engine::Slider::Direction::LeftToRight);
  // The range and the whole-number rule are set before the value, so that 5 is judged against 1 to
  // 40 and not against the range the slider starts with.
  slider->minValue = 1;
  slider->maxValue = 40;
  slider->wholeNumbers = true;
  slider->SetValueWithoutNotify(5);
  // Whole numbers are on, so the cast loses nothing; printing the float itself would show
  // 5.000000.
  slider->onValueChanged.AddListener([say](float v) { say("Line width " + std::to_string(static_cast<int>(v))); });

  // A box slider picks saturation (across) and brightness (up) for the flower beside it.
  RectTransform* colourHeading = sectionHeading("Colour Heading", "Colour");
  RectTransform* colourRow = RectTransform::Create("Colour Row", stack);
  RectTransform* boxHalf = RectTransform::Create("Box Half", colourRow);
  RectTransform* boxRect = RectTransform::Create("ColourBox", boxHalf);
  // Tinted white so the sprite's colours show unchanged. It stays a touch target, as the dot and
  // its centre are not.
  Paint(boxRect, Color::white(), ColourBoxSprite(kFlowerHue));
  // The inset of 12 is half the dot's 24, so at the lowest and highest values the dot touches the
  // box's edge without crossing it.
  RectTransform* dotArea = Fill("Handle Area", boxRect, 12, 12, 12, 12);
  RectTransform* dot = Box("Handle", dotArea, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {24, 24});
  Round(dot, Color::white(), 12)->raycastTarget = false;
  RectTransform* dotCentre = Box("Centre", dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  Round(dotCentre, kInk, 7)->raycastTarget = false;
  auto* box = boxRect->gameObject().AddComponent<engine::BoxSlider>();
  box->handleRect = dot;

  RectTransform* flowerHalf = RectTransform::Create("Flower Half", colourRow);
  RectTransform* flowerRect = RectTransform::Create("Flower", flowerHalf);
  // The saturation and brightness here have to match the values given to the box slider below, or
  // the flower and the dot would disagree until the first drag.
  Image* flower = Paint(flowerRect, FromHsv(kFlowerHue, 0.6f, 0.95f), FlowerSprite());
  flower->raycastTarget = false;
  // Set without notifying, so the status line keeps its opening words.
  box->SetValuesWithoutNotify(0.6f, 0.95f);
  box->onValueChanged.AddListener([say, ref = engine::Ref<Image>(flower)](float s, float v) {
    if (Image* f = ref.get()) f->color = FromHsv(kFlowerHue, s, v);
    // Rounded rather than cut off: a saturation of 0.597 reads as 60%, not 59%.
    say("Colour " + std::to_string(static_cast<int>(std::lround(s * 100))) + "% / " +
        std::to_string(static_cast<int>(std::lround(v * 100))) + "%");
  });

  // Right card: a scroll view of colour tiles, clipped to its viewport.
  RectTransform* right = RectTransform::Create("Tiles Card", root);
  Round(right, Color::white(), theme.demoCardCorner)->raycastTarget = false;
  RectTransform* tilesHeading = RectTransform::Create("Tiles Heading", right);
  Label(tilesHeading, "Tiles", theme.demoHeadingText, kInk, TextAnchor::MiddleLeft, true);
  RectTransform* scrollRect = RectTransform::Create("TileScroll", right);
  // A nearly invisible touch target, so a drag that starts in the gaps between tiles still
  // scrolls.
  Paint(scrollRect, Color(1, 1, 1, 0.001f));
  RectTransform* viewport = Fill("Viewport", scrollRect);
  viewport->gameObject().AddComponent<engine::RectMask2D>();
  // Anchored along the viewport's top with its pivot at the top, so extra height grows downwards
  // and the first row stays in place. The height starts at 0 and is filled in by GridHeightFitter.
  RectTransform* content = Box("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* grid = content->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {theme.demoTile, theme.demoTile};
  grid->spacing = {theme.demoTileGap, theme.demoTileGap};
  const int pad = static_cast<int>(theme.demoTilePad);
  grid->padding = {pad, pad, pad, pad};
  grid->childAlignment = TextAnchor::UpperCenter;
  constexpr int kTiles = 60;
  // The fitter trusts this number and does not count the children, so it must stay the same as the
  // loop's limit.
  content->gameObject().AddComponent<GridHeightFitter>()->tiles = kTiles;
  for (int i = 0; i < kTiles; ++i) {
    RectTransform* tile = RectTransform::Create("Tile " + std::to_string(i + 1), content);
    // The hue moves 0.05 a tile, so 20 tiles go once round the colour wheel; tile 21 reaches 1.0
    // and the last one 2.95.
    Round(tile, FromHsv(static_cast<float>(i) / 20.0f, 0.55f, 0.97f), 18);
    Label(tile, std::to_string(i + 1), theme.demoHeadingText, Color::white(), TextAnchor::MiddleCenter, true);
    auto* tileButton = tile->gameObject().AddComponent<engine::Button>();
    tileButton->onClick.AddListener([say, i] { say("Tile " + std::to_string(i + 1)); });
  }
  auto* scroll = scrollRect->gameObject().AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;

  // The band along the top, and the two cards under it: side by side on a wide window, the
  // controls over the tiles on a tall one.
  auto* screen = root->gameObject().AddComponent<engine::layout::ScreenLayout>();
  // Runs again at later layouts, long after this function has returned, so the pointers and lists
  // are captured by value. The nodes are built afresh on each run because they are moved into the
  // tree.
  screen->describe = [=](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    auto titled = [&](RectTransform* rt) { return ly::Item(rt).Height(ly::Fixed(t.demoHeadingHeight)); };
    std::vector<ly::Node> keys;
    for (RectTransform* key : buttonKeys) keys.push_back(ly::Item(key));
    // Reverses this run's nodes and not the captured list, so repeated layouts do not flip the
    // order back and forth. Right to left, the row reads Reset, Paint, Play from the left.
    if (platform::i18n::IsRightToLeft()) std::reverse(keys.begin(), keys.end());
    std::vector<ly::Node> rows;
    for (RectTransform* row : toolRows) rows.push_back(ly::Item(row).Height(ly::Fixed(t.rowHeight)));
    auto half = [&](RectTransform* rt, RectTransform* swatch) { return ly::Item(rt).Content(ly::Item(swatch).Square(t.demoSwatch)); };
    // The stack's height is a fixed theme value, not the sum of its sections, so check
    // demoStackHeight when adding a section or a tool.
    ly::Node controls =
        ly::Item(stack)
            .Height(ly::Fixed(t.demoStackHeight))
            .Content(ly::Column({
                titled(buttonsHeading), ly::Spacer(ly::Fixed(t.demoHeadingGap)),
                ly::Item(buttons).Height(ly::Fixed(t.demoButtonHeight)).Content(
                    ly::Row(std::move(keys)).Gap(t.demoButtonGap).Pad(t.demoButtonGap * 0.5f, 0)),
                ly::Spacer(ly::Fixed(t.demoSectionGap)),
                titled(toolHeading), ly::Spacer(ly::Fixed(t.demoHeadingGap)),
                ly::Item(tools).Height(ly::Fit()).Content(ly::Column(std::move(rows)).Gap(t.demoToggleGap)),
                ly::Spacer(ly::Fixed(t.demoSectionGap)),
                titled(widthHeading), ly::Spacer(ly::Fixed(t.demoHeadingGap)),
                ly::Item(sliderRect).Height(ly::Fixed(t.demoSliderHeight)),
                ly::Spacer(ly::Fixed(t.demoSectionGap)),
                titled(colourHeading), ly::Spacer(ly::Fixed(t.demoHeadingGap)),
                ly::Item(colourRow).Height(ly::Fixed(t.demoColourHeight)).Content(
                    ly::Row({half(boxHalf, boxRect), half(flowerHalf, flowerRect)})),
            }));
    ly::Node leftCard = ly::Item(left).Content(ly::Column({std::move(controls)}).Justify(ly::Align::Center).Pad(t.demoStackInset, 0));
    // The heading and the scroll view lie in two layers over the same card, each with its own top
    // margin, so moving one does not push the other.
    ly::Node rightCard = ly::Item(right).Content(ly::Stack({
        ly::Column({ly::Item(tilesHeading).Height(ly::Fixed(t.demoHeadingHeight)), ly::Spacer()})
            .Pad(ly::Margins{t.demoStackInset, t.demoTilesHeadingTop, 0, 0}),
        ly::Column({ly::Item(scrollRect)}).Pad(ly::Margins{t.demoTilesInset, t.demoTilesTop, t.demoTilesInset, t.demoTilesInset}),
    }));
    // On a tall window the controls card is held to its stack plus one gap above and below: a
    // stack of 500 with gaps of 20 gives 540.
    if (c.tall()) leftCard.Height(ly::Fixed(t.demoStackHeight + 2 * t.demoCardGap));
    // Only one branch of the choice runs, so each card is moved once; neither may be used after
    // this.
    ly::Node cards = c.tall() ? ly::Column({std::move(leftCard), std::move(rightCard)}) : ly::Row({std::move(leftCard), std::move(rightCard)});
    cards.Gap(t.demoCardGap).Pad(t.demoCardGap);
    ly::Node title = ly::Item(band).Height(ly::Fixed(t.demoBandHeight)).Content(ly::Stack({
        ly::Column({ly::Item(heading)}).Pad(ly::Margins{0, t.demoHeadingTop, 0, t.demoHeadingBottom}),
        ly::Column({ly::Item(statusLine)}).Pad(ly::Margins{0, t.demoStatusTop, 0, t.demoStatusBottom}),
    }));
    return ly::Stack({ly::Item(background), ly::Column({std::move(title), std::move(cards)})});
  };
  // Has to come after describe is set, as this is what first puts the parts in place.
  screen->Relayout();
}

}  // namespace scenes
