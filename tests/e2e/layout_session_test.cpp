// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screens that follow the window. The colouring page is as big as the window allows (at least
// nine tenths of its height on a wide window, of its width on a tall one), with no key, bar or
// open panel over it, at every size and after the window changes shape; zoom reset brings it
// back whole. The album's pages each show centred, at every size. And every screen, at every
// size of the table, keeps its keys and words whole in the window and clear of each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "album/content.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "paging/my_scroll.h"
#include "puzzle/game_controller.h"
#include "puzzle/rotation_center.h"
#include "platform/gallery.h"
#include "scenes/message_screen.h"
#include "scenes/splash_room.h"
#include "session.h"

namespace {

struct ScreenRect {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 - 0.5f && o.x0 < x1 - 0.5f && y0 < o.y1 - 0.5f && o.y0 < y1 - 0.5f; }
  bool Inside(float width, float height) const { return x0 >= -0.5f && y0 >= -0.5f && x1 <= width + 0.5f && y1 <= height + 0.5f; }
};

// The window sizes every screen is laid out at: phones and tablets both ways round, a square
// window, small and large desktops.
struct WindowSize {
  int width, height;
};
const WindowSize kSizes[] = {{1080, 1920}, {1920, 1080}, {1280, 800}, {1000, 1000},
                             {1366, 768},  {1024, 600},  {2560, 1440}, {800, 1280}};

// A screen of the overlap table: the scene it is on, the session that brings it up, and the
// object its parts are under ("" for every canvas of the scene). Its keys (every selectable),
// its words (every text with something to say) and the named pictures must each show whole in
// the window and overlap none of the others, except what stands on or in it.
struct ScreenRow {
  const char* name;
  const char* scene;
  const char* session;
  const char* under = "";
  std::vector<const char*> pictures = {};
  std::function<void()> before = {};  // readies a scene the app opens on its own (after the splash)
  int page = -1;
  // Parts that wait hidden beneath others by design (a closed panel under its bar), left out.
  std::vector<const char*> leftOut = {};
};

// Twelve pictures in the gallery's album, for the gallery with a page each and a row of icons.
void SaveTwelvePictures() {
  auto& gallery = dynamic_cast<platform::DesktopGallery&>(platform::Gallery::Instance());
  const std::filesystem::path album = std::filesystem::path(gallery.picturesFolder()) / "MyArt";
  std::filesystem::create_directories(album);
  for (int i = 0; i < 12; ++i)
    std::filesystem::copy_file(app::Content::Path("pages/page_01.png"),
                               album / ("My img_01010900" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

const ScreenRow kScreens[] = {
    {"Splash", "Splash", "frames 40\n", "Canvas", {"Title"}},
    {"Home", "Main", "frames 60\n", "Canvas", {"Title"}},
    {"Album", "Main", "frames 5\nclick PlayButton\nframes 80\n", "ImageScroll"},
    {"OwnPages", "Main", "frames 5\nclick PlayButton\nframes 80\nclick Theme-mine\nframes 40\n", "ImageScroll"},
    // The pattern pages, with the key that draws another one in the header.
    {"Patterns", "Main", "frames 5\nclick PlayButton\nframes 80\nclick Theme-patterns\nframes 40\n", "ImageScroll",
     {"AnotherPatternButton"}},
    {"LanguageCard", "Main", "frames 5\nclick LanguageButton\nframes 20\nanswer-gate\nframes 30\n", "LanguagePanel"},
    {"ColouringSettings", "Main", "frames 5\nclick ColouringSettingsButton\nframes 20\nanswer-gate\nframes 30\n",
     "ColouringSettingsPanel"},
    {"Message", scenes::kMessageScene, "frames 5\n", "Canvas", {"MessageCard"},
     [] {
       scenes::SetMessageText(scenes::AlbumInUseText());
       engine::SceneManager::Register(scenes::kMessageScene, scenes::BuildMessage);
     }},
    {"SplashRoom", scenes::kSplashRoomScene, "frames 10\n", "Canvas", {"Hint"}},
    {"Kept", "Play", "frames 5\nclick KeepButton\nframes 12\n", "Feedback", {"FeedbackCard"}, {}, 10},
    // The colouring screen: its bars, and each panel open beside them.
    {"Colouring", "Play", "frames 5\n", "UI", {"PageArea", "CurrentColour", "Pens", "ColorPickerButton"}, {}, 10,
     {"LineWidthPanel", "ZoomPanel"}},
    {"ColouringWidths", "Play", "frames 5\nclick Brush\nframes 45\n", "UI", {"PageArea", "LineWidthPanel", "Pens"}, {}, 10,
     {"ZoomPanel"}},
    {"ColouringZoom", "Play", "frames 5\nclick Zoom\nframes 45\n", "UI", {"PageArea", "ZoomPanel", "Pens"}, {}, 10,
     {"LineWidthPanel"}},
    {"PuzzleGrid", "Puzzle", "frames 60\n", "MENU"},
    {"PuzzleGame", "Puzzle", "frames 60\nclick PuzzleTile1\nframes 90\n", "GAME"},
    {"PuzzleSettings", "Puzzle", "frames 60\nclick PuzzleSettings\nframes 60\n", "SETTINGS"},
    {"PuzzleQuestion", "Puzzle", "frames 60\nclick PuzzleSettings\nframes 60\nclick PuzzleStartAgain\nframes 2\n",
     "PuzzleStartAgainQuestion"},
    {"Studio", "Studio", "frames 5\n", "Canvas", {"Drawing", "WheelPlace"}},
    {"MyPicturesEmpty", "MyPictures", "frames 5\n", "Canvas", {"Art"}},
    {"MyPictures", "MyPictures", "frames 5\n", "Canvas", {"PageIcons", "Icon0", "Icon11"}, [] { SaveTwelvePictures(); }},
    // The grown-ups' corner: the gate, its answer refused, the privacy card and its text.
    {"ParentGate", "Main", "frames 5\nclick PrivacyButton\nframes 20\n", "ParentGate"},
    {"ParentGateWrong", "Main", "frames 5\nclick PrivacyButton\nframes 20\nclick GateKey1\nclick GateOK\nframes 5\n",
     "ParentGate"},
    {"PrivacyCard", "Main", "frames 5\nclick PrivacyButton\nframes 20\nanswer-gate\nframes 30\n", "PrivacyPolicyPanel"},
    {"PrivacyText", "Main", "frames 5\nclick PrivacyButton\nframes 20\nanswer-gate\nframes 30\nclick ReadMore\nframes 10\n",
     "PrivacyText"},
    // The colouring screen's questions, with their pictures.
    // The tiles scroll under their view (the grid places them); the view stands whole.
    {"Controls", "Controls", "frames 5\n", "Canvas", {"ColourBox", "Flower", "TileScroll"}, {}, -1, {"Content"}},
    {"KeepDialog", "Play", "frames 5\nclick HomeButton\nframes 12\n", "HomePanel", {}, {}, 10},
    {"StartAgainDialog", "Play", "frames 5\nclick TrashButton\nframes 12\n", "DeleteAll", {}, {}, 10},
};

class LayoutSession : public e2e::Session {
 protected:
  ScreenRect PageRect() {
    engine::ScriptRunner runner;
    std::string error;
    EXPECT_TRUE(runner.Parse("page-rect\n", "s", error)) << error;
    EXPECT_TRUE(runner.Run(*player, error)) << error;
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(std::sscanf(runner.printedLines().at(0).c_str(), "page-rect %f %f %f %f", &x, &y, &w, &h), 4);
    return {x, y, x + w, y + h};
  }
  // Where a UI object of that name shows, in screen points.
  ScreenRect RectOf(const std::string& name) const {
    engine::GameObject* g = engine::GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return RectOf(g);
  }
  // Where an object shows: a text by the room its words take in its rect, anything else by
  // its rect.
  static ScreenRect InkOf(engine::GameObject* g) {
    const ScreenRect r = RectOf(g);
    // A picture that keeps its shape shows in the middle of its rect.
    if (auto* image = g->GetComponent<engine::Image>(); image && image->preserveAspect && image->sprite) {
      const float aspect = image->sprite->rect.width / std::max(1.0f, image->sprite->rect.height);
      const float w = std::min(r.x1 - r.x0, (r.y1 - r.y0) * aspect), h = w / aspect;
      const glm::vec2 c{(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
      return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    }
    auto* text = g->GetComponent<engine::Text>();
    if (!text) return r;
    const glm::vec2 words = engine::Text::Measure(text->text, text->fontSize, text->bold);
    const float scale = (r.x1 - r.x0) / std::max(1.0f, dynamic_cast<engine::RectTransform&>(g->transform()).rect().width);
    const float w = std::min(words.x * scale, r.x1 - r.x0), h = std::min(words.y * scale, r.y1 - r.y0);
    const int a = static_cast<int>(text->alignment), column = a % 3, line = a / 3;
    const float x0 = r.x0 + (r.x1 - r.x0 - w) * 0.5f * static_cast<float>(column);
    // Screen points run up from the bottom; the anchor's rows down from the top.
    const float y0 = r.y0 + (r.y1 - r.y0 - h) * 0.5f * static_cast<float>(2 - line);
    return {x0, y0, x0 + w, y0 + h};
  }
  static ScreenRect RectOf(engine::GameObject* g) {
    auto& rt = dynamic_cast<engine::RectTransform&>(g->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const engine::Camera* camera = g->GetComponentInParent<engine::Canvas>()->rootCanvas()->eventCamera();
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (const glm::vec3& p : c) {
      const glm::vec2 s = engine::RectTransformUtility::WorldToScreenPoint(camera, p);
      r = {std::min(r.x0, s.x), std::min(r.y0, s.y), std::max(r.x1, s.x), std::max(r.y1, s.y)};
    }
    return r;
  }
  void Resize(int width, int height) {
    platform::InputEvent e;
    e.type = platform::InputEventType::Resize;
    e.width = width;
    e.height = height;
    player->backend().InjectEvent(e);
    Play("frames 3\n");
  }
  // The page's size for the window, whole on the screen, and clear of every control.
  void ExpectPageFits(int width, int height) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const ScreenRect page = PageRect();
    const float side = page.x1 - page.x0;
    EXPECT_NEAR(page.y1 - page.y0, side, 0.5f);
    EXPECT_GE(side, 0.9f * static_cast<float>(std::min(width, height)));
    EXPECT_GE(page.x0, -0.5f);
    EXPECT_GE(page.y0, -0.5f);
    EXPECT_LE(page.x1, width + 0.5f);
    EXPECT_LE(page.y1, height + 0.5f);
    for (const char* control : {"HomeButton", "Bucket", "Brush", "Eraser", "Zoom", "UndoButton", "RedoButton",
                                "TrashButton", "KeepButton", "ShareButton", "HintButton", "CurrentColour", "ColorPickerButton"})
      EXPECT_FALSE(RectOf(control).Overlaps(page)) << control;
    // Each panel, open, stands beside the bar: over neither the page nor a key.
    for (const char* tool : {"Brush", "Zoom"}) {
      Play(std::string("click ") + tool + "\nframes 45\n");
      const ScreenRect panel = RectOf(std::string(tool) == "Brush" ? "LineWidthPanel" : "ZoomPanel");
      EXPECT_FALSE(panel.Overlaps(page)) << tool;
      for (const char* key : {"HomeButton", "UndoButton", "RedoButton", "TrashButton", "KeepButton", "ShareButton", "HintButton"})
        EXPECT_FALSE(panel.Overlaps(RectOf(key))) << tool << " panel over " << key;
    }
    Play("click Bucket\nframes 45\n");
  }
};

}  // namespace

namespace {

class ScreenLayoutSession : public LayoutSession,
                            public testing::WithParamInterface<std::tuple<ScreenRow, WindowSize>> {
 protected:
  // The parts of the screen to keep apart, with their names for the messages.
  std::vector<std::pair<std::string, engine::GameObject*>> Parts(const ScreenRow& row) {
    std::vector<engine::GameObject*> roots;
    if (*row.under) {
      engine::GameObject* root = engine::GameObject::Find(row.under);
      EXPECT_NE(root, nullptr) << row.under;
      if (root) roots.push_back(root);
    } else {
      for (engine::Canvas* c : engine::GameObject::FindObjectsOfType<engine::Canvas>())
        if (c->rootCanvas() == c) roots.push_back(&c->gameObject());
    }
    std::vector<std::pair<std::string, engine::GameObject*>> parts;
    for (engine::GameObject* root : roots) {
      for (engine::Selectable* s : root->GetComponentsInChildren<engine::Selectable>()) parts.push_back({s->gameObject().name, &s->gameObject()});
      for (engine::Text* t : root->GetComponentsInChildren<engine::Text>())
        if (!t->text.empty()) parts.push_back({t->gameObject().transform().parent()->gameObject().name + "/text", &t->gameObject()});
    }
    for (const char* name : row.leftOut) {
      const engine::GameObject* hidden = engine::GameObject::Find(name);
      EXPECT_NE(hidden, nullptr) << name;
      std::erase_if(parts, [&](const auto& part) {
        for (const engine::Transform* t = &part.second->transform(); t; t = t->parent())
          if (&t->gameObject() == hidden) return true;
        return false;
      });
    }
    for (const char* name : row.pictures) {
      engine::GameObject* g = engine::GameObject::Find(name);
      EXPECT_NE(g, nullptr) << name;
      if (g) parts.push_back({name, g});
    }
    return parts;
  }
};

bool Within(const engine::GameObject* g, const engine::GameObject* ancestor) {
  for (const engine::Transform* t = &g->transform(); t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

std::string SizeName(const WindowSize& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace

TEST_P(ScreenLayoutSession, KeysAndWordsShowWholeAndApart) {
  const auto& [row, size] = GetParam();
  if (row.before) {
    Open("Splash", size.width, size.height);
    row.before();
    ASSERT_TRUE(player->LoadScene(row.scene));
  } else {
    Open(row.scene, size.width, size.height, row.page);
  }
  Play(row.session);
  const auto parts = Parts(row);
  ASSERT_FALSE(parts.empty());
  std::vector<ScreenRect> rects;
  for (const auto& [name, g] : parts) rects.push_back(InkOf(g));
  const ScreenRect window{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // A tile of a page of the pager out of view is not on the screen.
    if (auto* scroll = parts[i].second->GetComponentInParent<engine::ScrollRect>(); scroll && !rects[i].Overlaps(window))
      continue;
    EXPECT_TRUE(rects[i].Inside(window.x1, window.y1))
        << parts[i].first << " at " << rects[i].x0 << "," << rects[i].y0 << " - " << rects[i].x1 << "," << rects[i].y1;
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (Within(parts[i].second, parts[j].second) || Within(parts[j].second, parts[i].second)) continue;
      EXPECT_FALSE(rects[i].Overlaps(rects[j])) << parts[i].first << " over " << parts[j].first;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayoutSession, testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + SizeName(std::get<1>(info.param));
                         });

namespace {

// What the world's cameras draw on the screens laid out in the UI: the puzzle's picture and
// the studio's colour wheel, at every size of the table.
class WorldOnLayoutSession : public LayoutSession, public testing::WithParamInterface<WindowSize> {
 protected:
  // Where a rectangle about a place of the world shows through a camera (in the place's own
  // units, or the world's without one).
  static ScreenRect Shown(const engine::Camera& camera, const engine::Transform* at, glm::vec2 half) {
    const auto world = [&](glm::vec2 p) { return at ? at->TransformPoint({p, 0}) : glm::vec3(p, 0); };
    const glm::vec3 lo = camera.WorldToScreenPoint(world(-half));
    const glm::vec3 hi = camera.WorldToScreenPoint(world(half));
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
  }
  static void ExpectWithin(const ScreenRect& inner, const ScreenRect& outer, const char* what) {
    EXPECT_GE(inner.x0, outer.x0 - 1) << what;
    EXPECT_GE(inner.y0, outer.y0 - 1) << what;
    EXPECT_LE(inner.x1, outer.x1 + 1) << what;
    EXPECT_LE(inner.y1, outer.y1 + 1) << what;
  }
};

}  // namespace

// The picture fills the room the game's keys leave it, centred on the screen as the puzzle
// turns about it, clear of the keys and words while it is played and once it is solved.
TEST_P(WorldOnLayoutSession, ThePuzzlePictureFillsItsRoomClearOfTheGameKeys) {
  const WindowSize size = GetParam();
  Open("Puzzle", size.width, size.height);
  Play("frames 60\nclick PuzzleTile1\nframes 90\n");
  auto* puzzle = engine::GameObject::FindObjectOfType<app::RotationCenter>();
  ASSERT_TRUE(puzzle && puzzle->started);
  const glm::vec2 world = puzzle->imageSR->sprite->worldSize();
  // The picture about the world's origin, as the cluster shows it once it faces the camera.
  const ScreenRect picture = Shown(*engine::Camera::main(), nullptr, world * 0.5f);
  const ScreenRect room = RectOf("PictureRoom");
  EXPECT_NEAR(picture.x1 - picture.x0, std::min(room.x1 - room.x0, room.y1 - room.y0), 1.0f);
  EXPECT_NEAR((picture.x0 + picture.x1) / 2, size.width / 2.0f, 1.0f);
  EXPECT_NEAR((picture.y0 + picture.y1) / 2, size.height / 2.0f, 1.0f);
  ExpectWithin(picture, room, "the picture in its room");
  for (const char* key : {"PuzzleBack", "Hint"}) EXPECT_FALSE(picture.Overlaps(RectOf(key))) << key;
  engine::GameObject::FindObjectOfType<app::GameController>()->ImageFinished();
  Play("frames 2\n");
  for (const char* key : {"PuzzleNext", "WellDone"}) EXPECT_FALSE(picture.Overlaps(RectOf(key))) << key;
}

// The wheel stands on its place in the tool panel, as big as the place allows, and follows it
// when the window turns the other way round.
TEST_P(WorldOnLayoutSession, TheColourWheelStandsOnItsPlaceAndFollowsIt) {
  const WindowSize size = GetParam();
  Open("Studio", size.width, size.height);
  Play("frames 3\n");
  const auto* wheelCamera = engine::GameObject::Find("WheelCamera")->GetComponent<engine::Camera>();
  const engine::Transform& wheel = engine::GameObject::Find("ColorWheel")->transform();
  for (const WindowSize& turned : {size, WindowSize{size.height, size.width}}) {
    SCOPED_TRACE(SizeName(turned));
    if (turned.width != size.width) Resize(turned.width, turned.height);
    // The wheel's pictures span 0.5 of its units and its place is fitted to 0.56.
    const ScreenRect shown = Shown(*wheelCamera, &wheel, {0.28f, 0.28f});
    const ScreenRect place = RectOf("WheelPlace");
    EXPECT_NEAR((shown.x0 + shown.x1) / 2, (place.x0 + place.x1) / 2, 1.0f);
    EXPECT_NEAR((shown.y0 + shown.y1) / 2, (place.y0 + place.y1) / 2, 1.0f);
    EXPECT_NEAR(shown.x1 - shown.x0, std::min(place.x1 - place.x0, place.y1 - place.y0), 1.0f);
    ExpectWithin(shown, place, "the wheel on its place");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WorldOnLayoutSession, testing::ValuesIn(kSizes),
                         [](const auto& info) { return SizeName(info.param); });

TEST_F(LayoutSession, ThePageFillsEveryWindowShapeClearOfTheBarsAndPanels) {
  // (The colouring screen's own sizes; its rows of the table above come with its layout.)
  for (const WindowSize& size : {WindowSize{1080, 1920}, WindowSize{1920, 1080}, WindowSize{1280, 800}}) {
    Open("Play", size.width, size.height, 10);
    Play("frames 5\n");
    ExpectPageFits(size.width, size.height);
    TearDown();
  }
  // One window made tall, then wide again: laid out afresh each time.
  Open("Play", 1280, 800, 10);
  Play("frames 5\n");
  for (const auto& size : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1280, 800}}) {
    Resize(size.first, size.second);
    ExpectPageFits(size.first, size.second);
  }
}

TEST_F(LayoutSession, ZoomResetBringsBackThePageWholeWhereItWas) {
  Open("Play", 1280, 800, 10);
  Play("frames 5\n");
  const ScreenRect whole = PageRect();
  const int cx = static_cast<int>((whole.x0 + whole.x1) / 2), cy = static_cast<int>((whole.y0 + whole.y1) / 2);
  Play("click Zoom\nframes 45\npinch " + std::to_string(cx) + " " + std::to_string(cy) + " 100 300 20\nframes 60\ndrag " +
       std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cx + 200) + " " + std::to_string(cy - 120) +
       " 12\nframes 60\n");
  const ScreenRect zoomed = PageRect();
  ASSERT_GT(zoomed.x1 - zoomed.x0, (whole.x1 - whole.x0) * 1.3f);
  Play("click ZoomReset\nframes 120\n");
  const ScreenRect back = PageRect();
  EXPECT_NEAR(back.x0, whole.x0, 0.5f);
  EXPECT_NEAR(back.y0, whole.y0, 0.5f);
  EXPECT_NEAR(back.x1, whole.x1, 0.5f);
  EXPECT_NEAR(back.y1, whole.y1, 0.5f);
}

TEST_F(LayoutSession, EveryPageOfTheAlbumShowsCentredAtEverySize) {
  for (const WindowSize& s : kSizes) {
    const int size[2] = {s.width, s.height};
    SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1]);
    Open("Main", size[0], size[1]);
    Play("frames 5\nclick PlayButton\nframes 80\n");
    auto* pager = engine::GameObject::Find("Pages")->GetComponent<app::MyScroll>();
    ASSERT_GE(pager->_pageCount, 10);
    for (int page = 0; page < pager->_pageCount; ++page) {
      if (page > 0) Play("click NextButton\nframes 60\n");
      ASSERT_EQ(pager->selectedPanID, page);
      const ScreenRect group = RectOf("GroupImage" + std::to_string(page));
      EXPECT_NEAR((group.x0 + group.x1) / 2, size[0] / 2.0f, 1.0f) << "page " << page;
    }
    EXPECT_FALSE(engine::GameObject::Find("NextButton")->GetComponent<engine::Button>()->interactable);
    TearDown();
  }
}
