// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The open page's work on a small hand-made page shown by a 100 x 100 image in the middle of
// an 800 x 600 screen: random sessions of fills, strokes, erasing, starting again, undo and
// redo compared pixel for pixel with the states they passed through; the black stroke that
// stays paint; the work and its history back from a reopened store; saves kept off the frames
// that paint. Taps, drags and keys go through the input and event systems.
#include "colouring/page_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "colouring/painter.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/ascii_texture.h"
#include "support/temp_dir.h"

using namespace engine;
using app::GameManager;
using app::PageSession;
using app::PaintTool;
using app::SpriteManager;
using cbtest::AsciiColor;
using cbtest::AsciiColor32;
using cbtest::AsciiPicture;
using cbtest::AsciiTexture;

namespace {

using Pixels = std::vector<Color32>;
using platform::InputEventType;

const std::vector<std::string_view> kLineArt = {"####################",  //
                                                "#......#...........#",  //
                                                "#......#...#####...#",  //
                                                "#......#...#...#...#",  //
                                                "#..#####...#...#...#",  //
                                                "#..#.......#####...#",  //
                                                "#..#...............#",  //
                                                "#..#....#..........#",  //
                                                "#.......#.....#....#",  //
                                                "#########....#.....#",  //
                                                "#...........#......#",  //
                                                "#..........#.......#",  //
                                                "#.........#........#",  //
                                                "####################"};
// The same page drawn with soft edges: grey of luma 0.6 ('m') beside some lines, which fills
// and strokes shade, and light grey paper ('l'), which they shade a little.
const std::vector<std::string_view> kSoftLineArt = {"####################",  //
                                                    "#.....m#m..........#",  //
                                                    "#.....m#m..#####...#",  //
                                                    "#......#m..#lll#...#",  //
                                                    "#..#####...#lll#...#",  //
                                                    "#..#mmm....#####...#",  //
                                                    "#..#...............#",  //
                                                    "#..#...lm#m........#",  //
                                                    "#.......#m....#....#",  //
                                                    "#########....#m....#",  //
                                                    "#mmmmmmmmmmm#......#",  //
                                                    "#..........#.......#",  //
                                                    "#.........#........#",  //
                                                    "####################"};
constexpr int kW = 20, kH = 14;

class PageSessionTest : public ::testing::Test {
 protected:
  PageSessionTest() {
    Screen::SetResolution(800, 600);
    OpenStore();
  }
  ~PageSessionTest() override {
    app::BackgroundWork::Instance().Finish();
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
    GameManager::instance = nullptr;
    PageSession::current = nullptr;
  }

  // A store in a file, so that it can be closed and opened again as at the next launch.
  void OpenStore() {
    platform::PreferenceStore::SetInstance(nullptr);
    store = std::make_unique<platform::PreferenceStore>(dir.File("prefs.sqlite"));
    platform::PreferenceStore::SetInstance(store.get());
  }

  // The catalogue of one page and the colouring screen on it; runs the start frame and waits
  // for the page to show its work.
  void OpenScreen(const std::function<void()>& whilePreparing = {}) {
    if (!SpriteManager::instance) {
      catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
      catalogue->albums.resize(1);
      auto lineArt = std::make_shared<Texture2D>(AsciiTexture(art));
      lineArt->name = "page";
      catalogue->albums[0].mysprite.push_back({Sprite::Create(lineArt), false, "", {1, 1, 1}, {}});
    }
    undo = GameObject::Create("UndoButton")->AddComponent<Button>();
    redo = GameObject::Create("RedoButton")->AddComponent<Button>();
    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject().AddComponent<Canvas>();
    RectTransform* rect = RectTransform::Create("Image1", root);
    rect->SetSizeDelta({100, 100});
    Image* image = rect->gameObject().AddComponent<Image>();
    auto copy = std::make_shared<Texture2D>(kW, kH);
    copy->CopyFrom(*catalogue->albums[0].mysprite[0].LineArtTexture());
    image->sprite = Sprite::Create(copy);
    page = copy;
    painter = rect->gameObject().AddComponent<app::Painter>();
    session = rect->gameObject().AddComponent<PageSession>();
    catalogue->albums[0].mysprite[0].history.spriteReference = image;
    GameObject* controller = GameObject::Create("GameManager");
    screen = controller->AddComponent<GameManager>();
    brush = GameObject::Create("Brush")->AddComponent<app::Brush>();
    screen->currentBrush = brush;
    Frame();
    if (whilePreparing) whilePreparing();
    app::BackgroundWork::Instance().Finish();
    Frame();
    ASSERT_TRUE(session->ready());
    blank = Pixels(painter->oriPixels);
  }
  // Leaves the screen as a scene change does, and waits for its save to be written.
  void LeaveScreen() {
    for (const char* name : {"Canvas", "GameManager", "Brush", "UndoButton", "RedoButton"})
      Destroy(GameObject::Find(name));
    Frame();
    app::BackgroundWork::Instance().Finish();
  }

  glm::vec2 ScreenOf(float x, float y) const {
    return {350.0f + (x + 0.5f) * 100.0f / kW, 250.0f + (y + 0.5f) * 100.0f / kH};
  }
  void Frame() { engine.Step(1.0f / 60.0f); }
  void Send(InputEventType type, glm::vec2 p) {
    platform::InputEvent e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    input.Queue(e);
    Frame();
  }
  void Key(InputEventType type, KeyCode key) {
    platform::InputEvent e;
    e.type = type;
    e.key = key;
    input.Queue(e);
  }
  // Ctrl with Z (and Shift) or Y, as the keyboard sends them.
  void Shortcut(KeyCode key, bool shift) {
    Key(InputEventType::KeyDown, KeyCode::Control);
    if (shift) Key(InputEventType::KeyDown, KeyCode::Shift);
    Key(InputEventType::KeyDown, key);
    Frame();
    Key(InputEventType::KeyUp, key);
    Key(InputEventType::KeyUp, KeyCode::Control);
    if (shift) Key(InputEventType::KeyUp, KeyCode::Shift);
    Frame();
  }
  void Tap(glm::vec2 p) {
    Send(InputEventType::MouseDown, p);
    Send(InputEventType::MouseUp, p);
  }
  void Stroke(PaintTool tool, Color colour, float width, std::vector<glm::vec2> points) {
    screen->tool = tool;
    brush->CurrentColor = colour;
    screen->lineWidth = width;
    Send(InputEventType::MouseDown, ScreenOf(points[0].x, points[0].y));
    for (std::size_t i = 1; i < points.size(); ++i) Send(InputEventType::MouseMove, ScreenOf(points[i].x, points[i].y));
    Send(InputEventType::MouseUp, ScreenOf(points.back().x, points.back().y));
  }
  app::PageHistory& history() const { return catalogue->albums[0].mysprite[0].work->history; }

  cbtest::TempDir dir;
  std::unique_ptr<platform::PreferenceStore> store;
  Engine engine;
  InputSystem input{engine};
  EventSystem events{engine};
  SpriteManager* catalogue = nullptr;
  Button* undo = nullptr;
  Button* redo = nullptr;
  TexturePtr page;
  app::Painter* painter = nullptr;
  PageSession* session = nullptr;
  GameManager* screen = nullptr;
  app::Brush* brush = nullptr;
  Pixels blank;
  std::vector<std::string_view> art = kLineArt;
};

}  // namespace

TEST_F(PageSessionTest, RandomSessionsUndoAndRedoToEveryStateExactly) {
  enum Action { Fill, Brush, Erase, StartAgain, Undo, Redo, kActions };
  struct Case {
    const char* name;
    unsigned seed;
    int weights[kActions];
    bool soft = false;
  } cases[] = {
      {"fills", 1, {5, 0, 0, 0, 3, 2}},
      {"strokes and erasing", 2, {1, 4, 3, 0, 3, 2}},
      {"everything", 3, {3, 3, 2, 1, 3, 2}},
      {"long undo and redo runs", 4, {2, 2, 1, 1, 6, 5}},
      // Fills and strokes that shade the soft edges of the lines: those pixels are part of
      // the step too.
      {"soft edges, fills", 5, {5, 0, 0, 0, 3, 2}, true},
      {"soft edges, everything", 6, {3, 3, 2, 1, 3, 2}, true},
  };
  const char paints[] = "rybcgklRm#";  // black and dark colours stay paint
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store->DeleteAll();  // each session starts on the blank page
    art = c.soft ? kSoftLineArt : kLineArt;
    OpenScreen();
    std::mt19937 rng(c.seed);
    std::discrete_distribution<int> next(std::begin(c.weights), std::end(c.weights));
    auto pixel = [&] {
      return glm::vec2(std::uniform_int_distribution<int>(0, kW - 1)(rng),
                       std::uniform_int_distribution<int>(0, kH - 1)(rng));
    };
    auto colour = [&] { return AsciiColor(paints[std::uniform_int_distribution<int>(0, 9)(rng)]); };
    std::vector<Pixels> states = {page->GetPixels32()};
    int at = 0;
    for (int step = 0; step < 80; ++step) {
      const int action = next(rng);
      SCOPED_TRACE(testing::Message() << "step " << step << ", action " << action);
      switch (action) {
        case Fill:
          screen->tool = PaintTool::Bucket;
          brush->CurrentColor = colour();
          Tap(ScreenOf(pixel().x, pixel().y));
          break;
        case Brush:
        case Erase:
          Stroke(action == Brush ? PaintTool::PaintBrush : PaintTool::Eraser, colour(),
                 static_cast<float>(std::uniform_int_distribution<int>(1, 3)(rng)), {pixel(), pixel(), pixel()});
          break;
        case StartAgain:
          session->StartAgain();
          break;
        case Undo:
        case Redo: {
          const bool byKey = rng() % 2;
          if (byKey)
            Shortcut(action == Undo ? KeyCode::Z : (rng() % 2 ? KeyCode::Y : KeyCode::Z), action == Redo);
          else if (action == Undo)
            undo->interactable ? session->Undo() : void();
          else
            redo->interactable ? session->Redo() : void();
          const int to = action == Undo ? std::max(0, at - 1) : std::min(static_cast<int>(states.size()) - 1, at + 1);
          at = to;
          ASSERT_EQ(page->GetPixels32(), states[static_cast<std::size_t>(at)]);
          break;
        }
      }
      if (action != Undo && action != Redo && page->GetPixels32() != states[static_cast<std::size_t>(at)]) {
        states.resize(static_cast<std::size_t>(at) + 1);
        states.push_back(page->GetPixels32());
        ++at;
      }
      ASSERT_EQ(history().count(), static_cast<int>(states.size()) - 1);
      ASSERT_EQ(history().pointer(), at - 1);
      ASSERT_EQ(undo->interactable, at > 0);
      ASSERT_EQ(redo->interactable, at + 1 < static_cast<int>(states.size()));
    }
    // All the way back is the blank page, and all the way forward the last state.
    while (at > 0) {
      session->Undo();
      ASSERT_EQ(page->GetPixels32(), states[static_cast<std::size_t>(--at)]);
    }
    EXPECT_EQ(page->GetPixels32(), blank);
    LeaveScreen();
    SpriteManager::instance = nullptr;
    DestroyImmediate(GameObject::Find("Catalogue"));
  }
}

TEST_F(PageSessionTest, ThePageIsFinishedOnceEveryRegionHoldsAColourAndUndoTakesThatBack) {
  OpenScreen();
  screen->tool = PaintTool::Bucket;
  EXPECT_FALSE(session->finished());
  const app::PageRegions& regions = *painter->regions;
  ASSERT_GE(regions.count(), 2);
  // One tap in each region, a pixel of it found on the page.
  const char colours[] = "rybcgRkl";
  for (int r = 1; r <= regions.count(); ++r) {
    EXPECT_FALSE(session->finished()) << r;
    for (int k = 0; k < kW * kH; ++k)
      if (!painter->mask.IsOutline(k % kW, k / kW) && regions.At(k % kW, k / kW) == static_cast<std::uint32_t>(r)) {
        brush->CurrentColor = AsciiColor(colours[r % 8]);
        Tap(ScreenOf(static_cast<float>(k % kW), static_cast<float>(k / kW)));
        break;
      }
  }
  EXPECT_TRUE(session->finished());
  EXPECT_EQ(session->completion().regionsLeft(), 0);
  session->Undo();
  EXPECT_FALSE(session->finished());
  session->Redo();
  EXPECT_TRUE(session->finished());
  session->StartAgain();
  EXPECT_FALSE(session->finished());
  EXPECT_EQ(session->completion().regionsLeft(), session->completion().regionsCounted());
}

TEST_F(PageSessionTest, ABlackStrokeStaysPaintTheEraserTakesItAndAFillCoversIt) {
  OpenScreen();
  // The page's lines never change, whatever the tools do.
  auto lines = [&] {
    std::string s;
    for (int k = 0; k < kW * kH; ++k)
      s += painter->mask.IsOutline(k % kW, k / kW) ? (page->data()[k] == AsciiColor32('#') ? '#' : '!') : '.';
    return s;
  };
  const std::string outline = lines();
  // Row 11 runs through the top-left box, columns 1 to 6, between its lines.
  Stroke(PaintTool::PaintBrush, Color::black(), 1, {{2, 11}, {6, 11}});
  EXPECT_EQ(page->GetPixel32(4, 11), AsciiColor32('#'));
  EXPECT_EQ(lines(), outline);
  // Erasing brings the white page back where the stroke was.
  Stroke(PaintTool::Eraser, Color::white(), 1, {{1, 11}, {6, 11}});
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(page->GetPixel32(x, 11), AsciiColor32('.')) << x;
  EXPECT_EQ(lines(), outline);
  // A fill of the box covers a black stroke across it: only the page's lines bound it.
  Stroke(PaintTool::PaintBrush, Color::black(), 1, {{1, 11}, {6, 11}});
  screen->tool = PaintTool::Bucket;
  brush->CurrentColor = AsciiColor('y');
  Tap(ScreenOf(2, 12));
  for (int x = 1; x <= 6; ++x) EXPECT_EQ(page->GetPixel32(x, 11), AsciiColor32('y')) << x;
  EXPECT_EQ(page->GetPixel32(2, 9), AsciiColor32('y'));  // below the stroke
  EXPECT_EQ(lines(), outline);
}

TEST_F(PageSessionTest, TheWorkAndItsHistoryComeBackFromAReopenedStore) {
  OpenScreen();
  std::vector<Pixels> states = {page->GetPixels32()};
  screen->tool = PaintTool::Bucket;
  for (char c : std::string("rby")) {
    brush->CurrentColor = AsciiColor(c);
    Tap(ScreenOf(3 + (c == 'b') * 10, 3));
    states.push_back(page->GetPixels32());
  }
  Stroke(PaintTool::PaintBrush, AsciiColor('g'), 1, {{2, 11}, {17, 11}});
  states.push_back(page->GetPixels32());
  session->Undo();  // one step undone: it comes back as a redo
  LeaveScreen();

  // The next launch: a new catalogue over the store opened again.
  SpriteManager::instance = nullptr;
  DestroyImmediate(GameObject::Find("Catalogue"));
  OpenStore();
  OpenScreen();
  EXPECT_EQ(page->GetPixels32(), states[3]);
  EXPECT_EQ(history().count(), 4);
  EXPECT_TRUE(undo->interactable);
  EXPECT_TRUE(redo->interactable);
  session->Redo();
  EXPECT_EQ(page->GetPixels32(), states[4]);
  for (int k = 3; k >= 0; --k) {
    session->Undo();
    EXPECT_EQ(page->GetPixels32(), states[static_cast<std::size_t>(k)]) << k;
  }
  EXPECT_FALSE(undo->interactable);
}

TEST_F(PageSessionTest, WorkIsSavedAFewSecondsAfterTheLastChangeAndNeverOnAFrameThatPaints) {
  OpenScreen();
  const std::string key = app::PageArchive::Prefix(0, 0) + "picture";
  screen->tool = PaintTool::Bucket;
  brush->CurrentColor = AsciiColor('r');
  Tap(ScreenOf(3, 3));
  for (int i = 0; i < 170; ++i) Frame();  // under three seconds
  app::BackgroundWork::Instance().Finish();
  EXPECT_FALSE(store->HasKey(key));
  for (int i = 0; i < 20; ++i) Frame();
  app::BackgroundWork::Instance().Finish();
  ASSERT_TRUE(store->HasKey(key));

  // A finished save waits while a stroke paints frame after frame, and is written after.
  std::atomic<bool> encoded{false};
  bool written = false;
  app::BackgroundWork::Instance().Post([&] { encoded = true; }, [&] { written = true; });
  screen->tool = PaintTool::PaintBrush;
  Send(InputEventType::MouseDown, ScreenOf(2, 11));
  while (!encoded) std::this_thread::yield();
  for (int x = 3; x < 18; ++x) {
    Send(InputEventType::MouseMove, ScreenOf(static_cast<float>(x), 11));
    ASSERT_FALSE(written) << x;
  }
  Send(InputEventType::MouseUp, ScreenOf(17, 11));
  Frame();
  EXPECT_TRUE(written);
}

// A page opened and left untouched before any save is blank when it opens again, without a
// word of a picture that could not be read (the store rightly holds none).
TEST_F(PageSessionTest, AnUntouchedPageReopensBlankWithoutAWarning) {
  OpenScreen();
  LeaveScreen();
  platform::log::Capture log;
  OpenScreen();
  EXPECT_EQ(page->GetPixels32(), blank);
  for (const auto& line : log.lines()) EXPECT_NE(line.level, platform::log::Level::Warning) << line.text;
  // Painted now, it is the work that comes back.
  screen->tool = PaintTool::Bucket;
  brush->CurrentColor = AsciiColor('r');
  Tap(ScreenOf(3, 3));
  const Pixels painted = page->GetPixels32();
  LeaveScreen();
  OpenScreen();
  EXPECT_EQ(page->GetPixels32(), painted);
}

// A blank page shows at once, before its line art is prepared; a tap on it then is not lost but
// played once the page takes edits, as one step.
TEST_F(PageSessionTest, APageShowsBeforeItsLineArtIsPreparedAndATapThenWaitsForIt) {
  // Both workers are held, so the preparation cannot land before the tap.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  for (int i = 0; i < app::BackgroundWork::kWorkers; ++i)
    app::BackgroundWork::Instance().Post([released] { released.wait(); }, {}, false);
  const glm::vec2 at = ScreenOf(2, 11);
  Pixels before;
  OpenScreen([&] {
    EXPECT_FALSE(session->ready());
    EXPECT_TRUE(painter->component->isActiveAndEnabled());  // on screen
    before = page->GetPixels32();
    screen->tool = PaintTool::Bucket;
    brush->CurrentColor = AsciiColor('r');
    Tap(at);
    EXPECT_EQ(session->pendingTaps(), 1u);
    EXPECT_EQ(page->GetPixels32(), before);  // nothing painted yet
    release.set_value();
  });
  EXPECT_EQ(session->pendingTaps(), 0u);
  EXPECT_EQ(history().count(), 1);
  EXPECT_NE(page->GetPixel32(2, 11), before[static_cast<std::size_t>(11 * kW + 2)]);
  // Taps once the page is ready are not kept.
  brush->CurrentColor = AsciiColor('b');
  Tap(at);
  EXPECT_EQ(session->pendingTaps(), 0u);
  EXPECT_EQ(history().count(), 2);
}
