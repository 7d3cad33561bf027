// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring screen's controller and page layout on a small catalogue of hand-made pages.
#include <gtest/gtest.h>

#include "album/background_work.h"
#include "album/sprite_manager.h"
#include "album/texture_store.h"
#include "colouring/game_manager.h"
#include "colouring/shapes_canvas.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/log.h"
#include "platform/preference_store.h"

using namespace engine;
using app::GameManager;
using app::ShapesCanvas;
using app::SpriteManager;

namespace {

// Builds the colouring screen by hand: an album of three white 8 x 8 pages, the undo and redo
// buttons, a camera, a marker that gives the page its size, the page canvas and the controller.
// SetUp only wires these together; the first engine step starts them and opens the stored page. A
// test therefore writes its settings before that step and looks at the opened page after it. Later
// steps move time on for input, slides and the removal of old objects.
class ColouringScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1280, 800);
    // Installed before any component exists, so that the whole scene works with this in-memory
    // store and no test sees settings left by another.
    platform::PreferenceStore::SetInstance(&store);
    catalogue = GameObject::Create("Catalogue")->AddComponent<SpriteManager>();
    catalogue->albums.resize(1);
    for (int i = 0; i < 3; ++i) {
      auto texture = std::make_shared<Texture2D>(8, 8, Color32{255, 255, 255, 255});
      // The picture's name is also the key its snapshot is stored under, so the names must differ
      // from page to page.
      texture->name = "page_" + std::to_string(i);
      catalogue->albums[0].mysprite.push_back({Sprite::Create(texture), false, "", {1, 1, 1}, {}});
    }
    GameObject::Create("UndoButton")->AddComponent<Button>();
    GameObject::Create("RedoButton")->AddComponent<Button>();

    camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->gameObject().tag = "MainCamera";
    camera->transform().localPosition = {0, 0, -10};

    // The marker sits in an overlay canvas: its world position is in screen pixels.
    RectTransform* overlay = RectTransform::Create("Overlay");
    overlay->gameObject().AddComponent<Canvas>();
    marker = RectTransform::Create("Marker", overlay);
    marker->SetSizeDelta({500, 400});

    // Stays open until SetUp returns, so the fields assigned after each AddComponent below are
    // filled in while the scope still lasts.
    BuildScope scope;
    RectTransform* page = RectTransform::Create("PageCanvas");
    page->gameObject().AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    shapes = page->gameObject().AddComponent<ShapesCanvas>();
    shapes->shapesContainer = RectTransform::Create("Container", page);
    shapes->_test = marker;
    shapes->shapeTemplate = {"Page", [](GameObject& g) {
                               g.AddComponent<RectTransform>();
                               g.AddComponent<Image>();
                             }};

    RectTransform* ui = RectTransform::Create("Screen", overlay);
    manager = ui->gameObject().AddComponent<GameManager>();
    manager->middleCamera = camera;
    source = ui->gameObject().AddComponent<AudioSource>();
  }
  // These pointers are static and outlive the fixture. They are cleared before the members are
  // destroyed, or the next test would start with pointers to objects that are gone.
  void TearDown() override {
    platform::PreferenceStore::SetInstance(nullptr);
    SpriteManager::instance = nullptr;
    GameManager::instance = nullptr;
    ShapesCanvas::instance = nullptr;
  }

  // The reference points into the album's vector, so it does not survive clearing or growing
  // mysprite.
  SpriteManager::SpriteShape& page(int k) { return catalogue->albums[0].mysprite[static_cast<std::size_t>(k)]; }

  // Declared before the engine and so destroyed after it; in the same way input, which refers to
  // the engine, goes first.
  platform::PreferenceStore store{":memory:"};
  Engine engine;
  InputSystem input{engine};
  SpriteManager* catalogue = nullptr;
  Camera* camera = nullptr;
  RectTransform* marker = nullptr;
  ShapesCanvas* shapes = nullptr;
  GameManager* manager = nullptr;
  AudioSource* source = nullptr;
};

}  // namespace

TEST_F(ColouringScreenTest, StartOpensTheStoredPageAsAPaintableCopyAndKeepsItsFirstSnapshot) {
  // Stored pages count from 0 and page objects from 1: ImageId 2 opens page_2 as Image3.
  store.SetInt("ImageId", 2);
  engine.Step(1.0f / 60);
  app::BackgroundWork::Instance().Finish();  // the snapshot is encoded away from the frame
  GameObject* object = GameObject::Find("Image3");
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(object->activeSelf());
  auto* image = object->GetComponent<Image>();
  EXPECT_EQ(page(2).history.spriteReference.get(), image);
  EXPECT_EQ(image->sprite->name, "Image_3_");
  EXPECT_NE(image->sprite->texture, page(2).sprite->texture);  // a copy
  EXPECT_EQ(image->sprite->texture->GetPixels32(), page(2).sprite->texture->GetPixels32());
  EXPECT_EQ(manager->tool, app::PaintTool::Bucket);
  EXPECT_FLOAT_EQ(manager->lineWidth, 5.0f);
  // The first opening stores the page under its picture's name; a later one leaves it.
  ASSERT_TRUE(store.HasKey("page_2"));
  const std::string first = store.GetString("page_2");
  // Makes the page differ from its snapshot, so that storing it again would change the string
  // compared below.
  image->sprite->texture->SetPixel32(0, 0, {255, 0, 0, 255});
  manager->LoadCurrentImage();
  EXPECT_EQ(store.GetString("page_2"), first);
}

TEST_F(ColouringScreenTest, NoStoredPageOpensPageZeroAndAPageBeyondTheAlbumShowsNothing) {
  engine.Step(1.0f / 60);
  EXPECT_NE(GameObject::Find("Image1"), nullptr);

  // Serves as a marker: nothing has been painted, so a load that got as far as refreshing the
  // buttons would switch this one off again.
  GameObject::Find("UndoButton")->GetComponent<Button>()->interactable = true;
  // The album's pages are 0 to 2, so 9 lies beyond the end.
  catalogue->albums[0].ImageId = 9;
  platform::log::Capture log;
  manager->LoadCurrentImage();
  EXPECT_TRUE(GameObject::Find("UndoButton")->GetComponent<Button>()->interactable);  // not refreshed
  catalogue->albums[0].mysprite.clear();
  manager->LoadCurrentImage();
  EXPECT_TRUE(log.Contains(platform::log::Level::Warning, "No Image Found in the selected album"));
}

TEST_F(ColouringScreenTest, PageSizeFollowsTheMarkerAndTheScreenWidth) {
  struct Case {
    int width;
    glm::vec2 size;
  };
  // The two widths lie on either side of the limit: at 800 the page takes the marker's 500 x 400,
  // at 801 it is a square of the marker's height, 400 x 400.
  for (Case c : {Case{800, {500, 400}}, Case{801, {400, 400}}}) {
    Screen::SetResolution(c.width, 600);
    shapes->InstantiateShapes();
    engine.Step(1.0f / 60);  // the earlier page objects go at the end of the frame
    auto pages = shapes->shapesContainer->childCount();
    // Stops the test here if the count is wrong, because the next line takes child 0.
    ASSERT_EQ(pages, 1) << c.width;
    auto* rt = dynamic_cast<RectTransform*>(shapes->shapesContainer->GetChild(0));
    EXPECT_EQ(rt->sizeDelta(), c.size) << c.width;
  }
}

TEST_F(ColouringScreenTest, MissingContainerLogsAndACameraAlreadySetIsKept) {
  engine.Step(1.0f / 60);
  Camera* other = GameObject::Create("Other")->AddComponent<Camera>();
  // The first step has already given the canvas its camera, so this second one must be ignored.
  shapes->SetRenderCameraReference(other);
  EXPECT_EQ(shapes->GetComponent<Canvas>()->worldCamera.get(), camera);
  shapes->shapesContainer = nullptr;
  platform::log::Capture log;
  shapes->InstantiateShapes();
  EXPECT_TRUE(log.Contains(platform::log::Level::Error, "Shapes Container is undefined"));
  EXPECT_EQ(shapes->DuplicateSprite(nullptr, 1), nullptr);
}

TEST_F(ColouringScreenTest, CleanCurrentShapeUndoesEveryFillThenEmptiesTheHistory) {
  engine.Step(1.0f / 60);
  auto& history = page(0).history;
  Texture2D& texture = *history.spriteReference->sprite->texture;
  // Two recorded fills of the whole (outline-free) page: white -> red -> blue.
  texture.SetPixels32(std::vector<Color32>(64, Color32{0, 0, 255, 255}));
  // Each entry holds the tapped pixel, the colour painted and the colour it replaced. Undone from
  // the last: blue goes back to red from (2, 2), then red to white from (1, 1). In the other order
  // the first undo would look for red on a blue page.
  history.elements = {{{1, 1}, {255, 0, 0, 255}, {255, 255, 255, 255}}, {{2, 2}, {0, 0, 255, 255}, {255, 0, 0, 255}}};
  // Index of the latest fill in the history; -1, as checked below, means none is left to undo.
  history.clicking = 1;
  manager->CleanCurrentShape();
  // A pixel away from both taps, which shows that the whole region was restored and not just the
  // tapped points.
  EXPECT_EQ(texture.GetPixel32(5, 5), (Color32{255, 255, 255, 255}));
  EXPECT_TRUE(history.elements.empty());
  EXPECT_EQ(history.clicking, -1);
  EXPECT_FALSE(GameObject::Find("UndoButton")->GetComponent<Button>()->interactable);
}

TEST_F(ColouringScreenTest, SoundEffectsAndTheBackKey) {
  manager->trash_bin = engine::AudioClip::Create("trash", 1.0f, 0);
  // With a single clip in the list, the one played is certain however it is picked.
  manager->PaintSound = {engine::AudioClip::Create("paint", 0.5f, 0)};
  engine.Step(1.0f / 60);
  manager->PlaySfx(app::Sound::trash_bin);
  EXPECT_EQ(source->lastPlayedClip()->name, "trash");
  manager->PlaySfx(7);  // outside the list: nothing, and the sound goes on
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->lastPlayedClip()->name, "trash");
  manager->PlayPaintSound();
  EXPECT_EQ(source->lastPlayedClip()->name, "paint");

  GameObject* home = GameObject::Create("HomePanel");
  // Hidden first, so that finding it active at the end can only come from the back key.
  home->SetActive(false);
  manager->HomePanel = home;
  platform::log::Capture log;
  platform::InputEvent back;
  back.type = platform::InputEventType::KeyDown;
  back.key = platform::KeyCode::Back;
  // The event waits in the queue until the next step, so nothing has reacted to it yet.
  input.Queue(back);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(log.Contains("escape pressed"));
  EXPECT_TRUE(home->activeSelf());
}

TEST_F(ColouringScreenTest, LineWidthPanelSlidesOpenAndClosed) {
  RectTransform* panel = RectTransform::Create("LineWidth");
  manager->LineWithPanel = &panel->gameObject();
  engine.Step(1.0f / 60);
  manager->close_open_lineWidthPanel(true);
  // 40 steps of 1/60 s are about 0.67 s, enough for the slide to end; the exact comparison below
  // would fail on a panel still moving.
  for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -170.0f);
  // Choosing a width also closes the panel: it goes from -170 back to 0 with no call to close it.
  manager->lineWidthEvent(12);
  for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(manager->lineWidth, 12.0f);
  EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0.0f);
}
