// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small puzzle screen for the puzzle tests: a 1000 x 1000 screen, an orthographic camera
// showing 10 x 10 world units, the cluster at the origin with a whole picture that fills the
// screen, a game controller with its three panels, cover, keys, tiles, sounds and the
// celebration, an in-memory preference store, recorded ad requests, and pointer input that
// goes through the input system as backend events would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/preference_store.h"
#include "puzzle/game_controller.h"
#include "puzzle/grid_button.h"
#include "puzzle/my_utils.h"
#include "puzzle/rotation_center.h"
#include "puzzle/ui_particles.h"
#include "support/recording_ads.h"

namespace puzzletest {

using namespace engine;

// Builds a complete puzzle screen in code for each test and drives it frame by frame, with no
// window or scene file. The constructor resets the process-wide state and then builds the objects;
// the tests reach them through the pointers kept here. Nothing moves until a test calls Frame or a
// helper that does, and pointer events wait in the input system's queue until then. The picture's
// size, the camera and the screen are chosen together, so that 1000 pixels, 10 world units and 512
// texels span the same square.
class PuzzleScreen : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kTiles = 5;

  cbtest::RecordingAds::Installed ads;
  // Declared before the engine and so destroyed after it, which keeps the store alive while the
  // engine is torn down.
  platform::PreferenceStore store{":memory:"};
  Engine engine;
  // Holds on to the engine, so it has to be declared after it.
  InputSystem input{engine};
  Camera* camera = nullptr;
  app::RotationCenter* puzzle = nullptr;
  SpriteRenderer* whole = nullptr;
  Animator* bump = nullptr;
  app::GameController* controller = nullptr;
  Image* cover = nullptr;
  std::vector<app::GridButton*> tiles;
  std::vector<SpritePtr> pictures;
  ParticleSystem* sparkles = nullptr;
  AudioSource *openSound = nullptr, *solvedSound = nullptr, *menuSound = nullptr;

  // Screen size, random seed, store instance and active picture are global and would carry over
  // from the test before. They are set before Build so that waking components already find them,
  // and the fixed seed makes the random depths and spins repeatable.
  PuzzleScreen() {
    Screen::SetResolution(1000, 1000);
    Random::InitState(3);
    platform::PreferenceStore::SetInstance(&store);
    app::GameController::activeImage = 0;
    Build();
  }
  // The store is a member and dies with the test, so the global pointer to it is cleared first.
  ~PuzzleScreen() override { platform::PreferenceStore::SetInstance(nullptr); }

  // A picture of side texels whose pixel (x, y) tells where it is.
  static SpritePtr Picture(int side) {
    auto texture = std::make_shared<Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        texture->SetPixel32(x, y, Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255});
    // Pixels per unit is a tenth of the side, so any picture is 10 units wide: 512 / 51.2 = 10.
    // The pivot in the middle centres it on the cluster.
    return Sprite::Create(texture, {0, 0, float(side), float(side)}, {0.5f, 0.5f}, float(side) / 10.0f);
  }

  // Built as a scene is: every object wakes once the whole screen exists.
  void Build() {
    // Must stay alive to the end of Build: components are added first and given their references
    // later, so waking at once would find them unset.
    BuildScope scope;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    camera = cam->AddComponent<Camera>();
    // Half the height of the view, so 10 units fill 1000 pixels and one unit is 100 pixels.
    camera->orthographicSize = 5;

    GameObject* cluster = GameObject::Create("RotationCenter");
    puzzle = cluster->AddComponent<app::RotationCenter>();
    // Has to be the cluster's first child, because Pieces skips child 0 as the whole picture.
    GameObject* image = GameObject::Create("Image", &cluster->transform());
    whole = image->AddComponent<SpriteRenderer>();
    image->AddComponent<SpriteMask>();
    bump = image->AddComponent<Animator>();
    bump->states = {{"Bump", 0.5f, false, "", {}}};
    puzzle->imageSR = whole;
    puzzle->imageAnimator = bump;
    puzzle->pieceTemplate = {"Piece", [](GameObject& g) { g.AddComponent<SpriteRenderer>(); }};
    // Matches the side of the pictures made below; the size of a piece comes from it, for example
    // 512 / 12 = 42 whole texels.
    puzzle->imageSize = 512;
    // With smooth at 0.5, a drag of 100 pixels in one frame turns the cluster by 20000 * 100 /
    // 1000 * 0.5 / 60, about 16.7 degrees.
    puzzle->rotationSpeed = 20000;
    puzzle->smooth = 0.5f;
    // The part of the remaining turn removed in each frame of settling: 40 degrees become 32, then
    // 25.6.
    puzzle->finishSmooth = 0.2f;
    puzzle->inertia = 0.1f;

    RectTransform* root = RectTransform::Create("Canvas");
    root->gameObject().AddComponent<Canvas>();
    controller = root->gameObject().AddComponent<app::GameController>();
    // The controller and the cluster need each other: one starts and clears puzzles, the other
    // reports the solve.
    controller->rotationCenter = puzzle;
    puzzle->gameController = controller;
    controller->MENU = RectTransform::Create("MENU", root)->gameObject().AddComponent<CanvasGroup>();
    controller->GAME = RectTransform::Create("GAME", root)->gameObject().AddComponent<CanvasGroup>();
    controller->SETTINGS = RectTransform::Create("SETTINGS", root)->gameObject().AddComponent<CanvasGroup>();
    // All panels start hidden, so the menu can only appear through the controller's opening fade.
    for (auto* g : {controller->MENU.get(), controller->GAME.get(), controller->SETTINGS.get()}) app::MyUtils::DisableCG(*g);
    controller->backButton = &RectTransform::Create("Back", root)->gameObject();
    controller->nextButton = &RectTransform::Create("Next", root)->gameObject();
    RectTransform* grid = RectTransform::Create("Grid", root);
    controller->gridContainer = grid;
    for (int i = 0; i < kTiles; ++i) {
      RectTransform* t = RectTransform::Create("Tile" + std::to_string(i), grid);
      t->gameObject().AddComponent<Image>();
      t->gameObject().AddComponent<Button>();
      auto* animator = t->gameObject().AddComponent<Animator>();
      // Tests tell by state name whether a tile was opened or greeted after a solve, so these
      // names must match the ones the game plays.
      animator->states = {{"Roll", 0.5f, false, "", {}}, {"Appear", 0.5f, false, "", {}}};
      auto* tile = t->gameObject().AddComponent<app::GridButton>();
      tile->indexText = RectTransform::Create("Number", t)->gameObject().AddComponent<Text>();
      tile->image = RectTransform::Create("Picture", t)->gameObject().AddComponent<Image>();
      tiles.push_back(tile);
    }
    for (int i = 0; i < 3; ++i) pictures.push_back(Picture(512));  // fewer pictures than tiles
    // These are the same sprite objects the tests hold in `pictures`, which lets them compare by
    // pointer.
    controller->sprites = pictures;

    RectTransform* effect = RectTransform::Create("Celebration", root);
    sparkles = effect->gameObject().AddComponent<ParticleSystem>();
    // Off, so that a playing system proves the celebration was started by the game.
    sparkles->main.playOnAwake = false;
    sparkles->main.loop = false;
    sparkles->emission.bursts = {{0, 10}};
    effect->gameObject().AddComponent<app::UIParticles>()->particles = {sparkles};
    controller->uiParticlesParent = effect;

    auto sound = [&](const char* name) {
      auto* s = GameObject::Create(name, &root->transform())->AddComponent<AudioSource>();
      s->clip = AudioClip::Create(name, 0.5f);
      return s;
    };
    controller->openImageSound = openSound = sound("open");
    controller->imageFinishedGame = solvedSound = sound("solved");
    controller->imageFinishedMenu = menuSound = sound("menu");

    // Created after the panels and the grid, so as a later sibling it is drawn over them.
    cover = RectTransform::Create("Fade", root)->gameObject().AddComponent<Image>();
    cover->color.a = 0;
    // Left inactive; the controller switches it on when the screen starts.
    cover->gameObject().SetActive(false);
    controller->fadeImage = cover;
  }

  void Frame(float dt = kFrame) { engine.Step(dt); }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Runs frames until no fade is under way (the cover lets touches through again).
  void FinishFades() {
    // At least two frames run even if the cover already lets touches through, so a fade that is
    // about to begin is not missed. The limit of 600 frames is 10 s at the normal frame length.
    for (int i = 0; i < 600 && (cover->raycastTarget || i < 2); ++i) Frame();
  }

  // Only queues the event. Down, MoveTo and Up add a frame each, so a press, a move and a release
  // never fall into the same frame.
  void Mouse(platform::InputEventType type, float x, float y) {
    platform::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    input.Queue(e);
  }
  void Down(float x, float y) {
    Mouse(platform::InputEventType::MouseDown, x, y);
    Frame();
  }
  void MoveTo(float x, float y) {
    Mouse(platform::InputEventType::MouseMove, x, y);
    Frame();
  }
  void Up() {
    Mouse(platform::InputEventType::MouseUp, 0, 0);
    Frame();
  }

  // The pieces, in the order they were made.
  std::vector<SpriteRenderer*> Pieces() const {
    std::vector<SpriteRenderer*> out;
    Transform& t = puzzle->transform();
    // Pieces are made column by column from the bottom: in a grid of 12, entry 14 is column 1, row
    // 2.
    for (int i = 1; i < t.childCount(); ++i) out.push_back(t.GetChild(i)->GetComponent<SpriteRenderer>());
    return out;
  }

  // Starts a puzzle on a whole picture and runs until the player has control.
  void StartPuzzle(std::vector<int> sizes = {10}) {
    puzzle->gridSizes = std::move(sizes);
    // The sprite has to be set before the split, which cuts whatever the renderer shows at the
    // time. This path leaves the controller and its fades out.
    whole->sprite = pictures[0];
    puzzle->SplitImage();
    // The pieces come at the end of the first frame, control in the second and the started flag in
    // the third; the fourth is to spare.
    Frames(4);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after the failure is recorded.
    ASSERT_TRUE(puzzle->started);
    ASSERT_TRUE(puzzle->canRotate);
  }
};

}  // namespace puzzletest
