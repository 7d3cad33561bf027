// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Puzzle" scene, the picture puzzle, top to bottom: the camera and the world (a sky
// behind, the cluster at the origin with the whole picture as its first child), then the
// UI over it: the grid panel (home and settings keys, a tile for every picture), the game
// panel (back while playing, next after a solve), the settings panel (sound, start all
// puzzles again behind a question), the celebration's particles and the fade cover on top.
// The back key leaves whatever is showing; on the grid it goes home.
#include "scenes/puzzle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "album/content.h"
#include "services/kiosk.h"
#include "app/manager.h"
#include "services/parent_gate.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/particle_system_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/render/sprite_mask.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/screen_layout.h"
#include "puzzle/game_controller.h"
#include "puzzle/grid_button.h"
#include "puzzle/my_utils.h"
#include "puzzle/rotation_center.h"
#include "puzzle/sound_switch.h"
#include "puzzle/ui_particle_system.h"
#include "puzzle/ui_particles.h"
#include "scenes/scene_kit.h"
#include "scenes/survivors.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
using engine::TextAnchor;
using glm::vec2;

// [SECTION] content --------------------------------------------------------------------------

constexpr int kPictures = 18;
constexpr int kPictureSide = 1024;  // texels; the pictures are square
constexpr float kPixelsPerUnit = 100;
constexpr float kPictureWorld = kPictureSide / kPixelsPerUnit;

const Color kSkyTop{0.23f, 0.18f, 0.52f};
const Color kSkyBottom{0.13f, 0.42f, 0.70f};
const Color kCover{0.18f, 0.28f, 0.60f};
const Color kShade{0.08f, 0.06f, 0.2f, 0.55f};
const Color kNumberColours[] = {kCoral, {1.0f, 0.6f, 0.11f},  {0.95f, 0.7f, 0.0f}, kTeal, {0.3f, 0.49f, 1.0f},
                                kGrape, {0.95f, 0.36f, 0.71f}};

// Pieces per side for picture i: finer cuts further along the grid.
std::vector<int> GridSizeOf(int i) {
  static const int sizes[] = {10, 12, 14, 16, 20};
  return {sizes[std::min(4, i * 5 / kPictures)]};
}
int LevelOf(int i) { return std::min(4, i * 5 / kPictures) + 1; }

std::vector<engine::SpritePtr> LoadPictures() {
  std::vector<engine::SpritePtr> pictures;
  for (int i = 1; i <= kPictures; ++i) {
    std::string error;
    const std::string name = std::string("puzzle/picture_") + (i < 10 ? "0" : "") + std::to_string(i) + ".png";
    engine::SpritePtr sprite = app::Content::LoadSprite(name, error);
    if (!sprite) {
      engine::Debug::LogError(error);
      continue;
    }
    if (sprite->texture->width() != kPictureSide || sprite->texture->height() != kPictureSide) {
      engine::Debug::LogError(app::Content::Path(name) + ": a puzzle picture must be " + std::to_string(kPictureSide) +
                              " x " + std::to_string(kPictureSide) + " pixels");
      continue;
    }
    pictures.push_back(std::move(sprite));
  }
  return pictures;
}

engine::TexturePtr LoadTexture(const std::string& relative) {
  std::string error;
  engine::SpritePtr sprite = app::Content::LoadSprite(relative, error);
  if (!sprite) engine::Debug::LogError(error);
  return sprite ? sprite->texture : nullptr;
}

// A top-to-bottom blend of two colours, stretched over whatever shows it.
engine::SpritePtr Gradient(const Color& top, const Color& bottom) {
  auto texture = std::make_shared<engine::Texture2D>(2, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::Lerp(bottom, top, static_cast<float>(y) / 63.0f));
  texture->Apply();
  return engine::Sprite::Create(texture);
}

// The shine that sweeps over a solved picture: a soft upright band of light.
engine::SpritePtr ShineBand() {
  auto texture = std::make_shared<engine::Texture2D>(64, 8);
  for (int x = 0; x < 64; ++x) {
    const float d = std::fabs((static_cast<float>(x) + 0.5f) / 32.0f - 1.0f);
    const float a = 0.55f * (1.0f - d * d);
    for (int y = 0; y < 8; ++y) texture->SetPixel(x, y, Color(1, 1, 1, a));
  }
  texture->Apply();
  return engine::Sprite::Create(texture, {0, 0, 64, 8}, {0.5f, 0.5f}, 64.0f);
}

// [SECTION] layout ---------------------------------------------------------------------------

namespace ly = engine::layout;

// The objects the screen's description places.
struct PuzzleObjects {
  RectTransform *menu, *header, *home, *title, *settingsKey, *tiles;
  RectTransform *game, *playing, *back, *hint, *solved, *wellDone, *next, *pictureRoom;
  RectTransform *settings, *card, *heading, *close, *soundRow, *soundKey, *soundCaption, *againRow;
  RectTransform *question, *questionCard, *questionText, *detail, *answers;
};

// The screen, described once: the grid panel's header over the tiles; the game panel's back
// key and hint at the top, the next key in the corner, and the room left for the picture
// between them (bands above and below on a tall screen, columns at the sides on a wide one);
// the settings card and the question card in the middle.
ly::Node DescribePuzzle(const PuzzleObjects& o, const ly::Context& c) {
  const ly::Theme& t = c.theme;
  const ly::PuzzleMeasures& m = t.puzzle;
  const ly::Node menu = ly::Item(o.menu).Content(ly::Column({
      ly::Spacer(ly::Fixed(t.margin)),
      ly::Item(o.header)
          .Height(ly::Fixed(t.headerHeight))
          .Content(ly::Row({ly::Item(o.home).Square(m.headerKey), ly::Spacer(),
                            ly::Item(o.title).Size(m.titleWidth, m.titleHeight), ly::Spacer(),
                            ly::Item(o.settingsKey).Square(m.headerKey)})
                       .Pad(m.headerInset, 0)),
      ly::Spacer(ly::Fixed(t.margin)),
      ly::Stack({ly::Item(o.tiles)}).Pad({m.gridSide, 0, m.gridSide, m.gridBottom}),
  }));
  const ly::Node topLine = ly::Column({ly::Item(o.hint).Height(ly::Fixed(m.hintHeight)), ly::Spacer()})
                               .Pad({m.hintInset, t.sectionGap, m.hintInset, 0});
  const glm::vec2 room = c.tall() ? m.pictureInsetTall : m.pictureInsetWide;
  const ly::Node game = ly::Item(o.game).Content(ly::Stack({
      ly::Stack({ly::Item(o.pictureRoom)}).Pad(room.x, room.y),
      ly::Item(o.playing).Content(
          ly::Stack({ly::Stack({ly::Item(o.back).Square(m.gameKey).Align(ly::Align::Start, ly::Align::Start)})
                         .Pad(m.gameKeyInset),
                     topLine})),
      ly::Item(o.solved).Content(
          ly::Stack({ly::Column({ly::Item(o.wellDone).Height(ly::Fixed(m.hintHeight)), ly::Spacer()})
                         .Pad({m.hintInset, t.sectionGap, m.hintInset, 0}),
                     ly::Stack({ly::Item(o.next).Square(t.placeKey).Align(ly::Align::End, ly::Align::End)})
                         .Pad(m.nextKeyInset)})),
  }));
  const ly::Node settings =
      ly::Item(o.settings)
          .Content(
              ly::Item(o.card)
                  .Size(m.settingsCard.x, m.settingsCard.y)
                  .Content(ly::Stack({
                      ly::Column(
                          {ly::Item(o.heading).Height(ly::Fixed(m.headingHeight)),
                           ly::Spacer(ly::Fixed(m.soundRowTop - t.sectionGap - m.headingHeight)),
                           ly::Item(o.soundRow)
                               .Height(ly::Fixed(m.soundRowHeight))
                               .Content(ly::Row({ly::Item(o.soundKey).Square(m.soundKey),
                                                 ly::Spacer(ly::Fixed(t.sectionGap)),
                                                 ly::Item(o.soundCaption).Height(ly::Fixed(m.captionHeight))})
                                            .Pad({m.soundKeyInset, 0, t.margin, 0})),
                           ly::Spacer(),
                           ly::Stack({ly::Item(o.againRow)}).Height(ly::Fixed(m.againHeight)).Pad(m.againInset, 0)})
                          .Pad({0, t.sectionGap, 0, m.againInset}),
                      ly::Stack({ly::Item(o.close).Square(m.closeKey).Align(ly::Align::End, ly::Align::Start)})
                          .Pad(t.margin),
                  })));
  const ly::Node question =
      ly::Item(o.question)
          .Content(
              ly::Item(o.questionCard)
                  .Size(m.questionCard.x, m.questionCard.y)
                  .Content(
                      ly::Column(
                          {ly::Item(o.questionText).Height(ly::Fixed(m.questionHeight)),
                           ly::Spacer(ly::Fixed(m.questionGap)), ly::Item(o.detail).Height(ly::Fixed(m.detailHeight)),
                           ly::Spacer(),
                           ly::Stack({ly::Item(o.answers)}).Height(ly::Fixed(m.answersHeight)).Pad(m.answersInset, 0)})
                          .Pad(0, m.questionPad)));
  return ly::Stack({menu, game, settings, question});
}

// What the description cannot say, done after it: the grid of tiles as big as fits (three
// across on a phone held upright, six on one held sideways) with the tiles' number and stars
// keeping their share of the tile; and the camera sized so the picture fills its room,
// centred on the world origin as the puzzle needs. The sky behind follows.
struct PuzzleFit {
  Ref<engine::GridLayoutGroup> grid;
  Ref<RectTransform> tiles, pictureRoom;
  Ref<engine::Camera> camera;
  Ref<engine::Transform> sky;

  void operator()(const ly::Context& c) const {
    const ly::PuzzleMeasures& m = c.theme.puzzle;
    if (grid && tiles) {
      const vec2 room = tiles->rect().size();
      int columns = 1;
      float cell = 0;
      for (int n = 2; n <= kPictures; ++n) {
        const int rows = (kPictures + n - 1) / n;
        const float side = std::min((room.x - m.gridGap * static_cast<float>(n - 1)) / static_cast<float>(n),
                                    (room.y - m.gridGap * static_cast<float>(rows - 1)) / static_cast<float>(rows));
        if (side > cell) {
          cell = side;
          columns = n;
        }
      }
      cell = std::floor(std::max(cell, m.leastTile));
      grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = columns;
      grid->spacing = {m.gridGap, m.gridGap};
      grid->cellSize = {cell, cell};
      for (int i = 0; i < grid->transform().childCount(); ++i) {
        engine::Transform* tile = grid->transform().GetChild(i);
        if (auto* tileButton = tile->GetComponent<app::GridButton>(); tileButton && tileButton->indexText)
          tileButton->indexText->fontSize = static_cast<int>(std::lround(cell * m.numberShare));
        if (engine::Transform* level = tile->Find("Level"))
          level->localScale = glm::vec3(cell / m.tileDesign, cell / m.tileDesign, 1);
      }
    }
    if (camera && pictureRoom) {
      const float w = static_cast<float>(std::max(1, engine::Screen::width)),
                  h = static_cast<float>(std::max(1, engine::Screen::height));
      const float pixelsPerUnit = h / std::max(c.size.y, 1.0f);
      const float side = std::min(pictureRoom->rect().width, pictureRoom->rect().height) * pixelsPerUnit;
      camera->orthographicSize = h * 0.5f * kPictureWorld / std::max(side, 1.0f);
      if (sky) {
        const float viewH = camera->orthographicSize * 2, viewW = viewH * w / h;
        sky->localScale = {viewW * 1.1f / 0.02f, viewH * 1.1f / 0.64f, 1};  // the sky sprite is 0.02 x 0.64 units
      }
    }
  }
};

// The back key: leaves the game or the settings for the grid, and the grid for home. It
// waits while the cover moves, as the keys on screen do.
class PuzzleBackKey : public engine::Component {
 public:
  Ref<app::GameController> controller;
  Ref<app::RotationCenter> puzzle;
  Ref<GameObject> question;  // the "start all again" question, closed first

  void Update() override {
    if (!app::BackPressed() || !controller) return;
    app::GameController& c = *controller;
    if (c.fadeImage && c.fadeImage->raycastTarget) return;
    if (question && question->activeSelf()) {
      question->SetActive(false);
    } else if (c.GAME && c.GAME->alpha > 0) {
      const bool solved = c.nextButton && c.nextButton->activeSelf();
      if (!solved && puzzle) puzzle->DestroyParts();
      c.SetGrid(solved);
    } else if (c.SETTINGS && c.SETTINGS->alpha > 0) {
      c.SetGrid();
    } else {
      engine::SceneManager::LoadScene("Main");
    }
  }
};

// [SECTION] building blocks ------------------------------------------------------------------

// A round white key of that side with an icon; the screen's description places it.
engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const std::string& icon, float size) {
  RectTransform* key = RectTransform::Create(name, parent);
  key->SetSizeDelta({size, size});
  Round(key, Color::white(), size * 0.5f);
  Paint(Fill("Icon", key, size * 0.16f, size * 0.16f, size * 0.16f, size * 0.16f), Color::white(), Icon(icon))
      ->raycastTarget = false;
  return key->gameObject().AddComponent<engine::Button>();
}

// A tile: a white card with the picture's number and its difficulty in stars; the picture
// covers the card once it is solved. "Roll" spins the card as it opens a game, "Appear"
// pops the picture in.
GameObject* MakeTile(engine::Transform* parent, int index, const ly::PuzzleMeasures& m) {
  RectTransform* rt = RectTransform::Create("PuzzleTile" + std::to_string(index + 1), parent);
  auto* card = rt->gameObject().AddComponent<RoundedImage>();
  card->sprite = RoundedSprite();
  card->corner = m.tileCorner;
  rt->gameObject().AddComponent<engine::Button>();
  auto* tile = rt->gameObject().AddComponent<app::GridButton>();
  const Color colour = kNumberColours[index % std::size(kNumberColours)];
  RectTransform* number = Fill("Number", rt, 0, m.numberBottom, 0, 0);
  tile->indexText = Label(number, "", static_cast<int>(std::lround(m.tileDesign * m.numberShare)), colour,
                          TextAnchor::MiddleCenter, true);
  // The stars are drawn for a tile of the design side and scaled with the tile.
  RectTransform* stars = Box("Level", rt, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, m.levelBottom}, m.levelSize);
  const int level = LevelOf(index);
  for (int s = 0; s < level; ++s) {
    const float x = (static_cast<float>(s) - static_cast<float>(level - 1) * 0.5f) * m.starPitch;
    Paint(Box("Star", stars, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {m.star, m.star}), Color::white(),
          Icon("star"))
        ->raycastTarget = false;
  }
  const float inset = m.tilePictureInset;
  RectTransform* picture = Fill("Picture", rt, inset, inset, inset, inset);
  tile->image = Paint(picture, Color::white());
  tile->image->raycastTarget = false;

  auto* animator = rt->gameObject().AddComponent<engine::Animator>();
  engine::AnimState roll{"Roll", 0.45f, false, "", {}};
  roll.tracks.push_back({engine::AnimProperty::LocalEulerZ, "", {{0, {0, 0, 0, 0}}, {0.45f, {-360, 0, 0, 0}}}, {}});
  roll.tracks.push_back({engine::AnimProperty::LocalScale,
                         "",
                         {{0, {1, 1, 1, 0}}, {0.2f, {0.82f, 0.82f, 1, 0}}, {0.45f, {1, 1, 1, 0}}},
                         {}});
  engine::AnimState appear{"Appear", 0.6f, false, "", {}};
  appear.tracks.push_back({engine::AnimProperty::LocalScale,
                           "Picture",
                           {{0, {0, 0, 1, 0}}, {0.35f, {1.15f, 1.15f, 1, 0}}, {0.6f, {1, 1, 1, 0}}},
                           {}});
  animator->states = {roll, appear};
  return &rt->gameObject();
}

engine::Template PieceTemplate() {
  return {"Piece", [](GameObject& g) { g.AddComponent<engine::SpriteRenderer>(); }};
}

// A burst of the celebration: a particle system drawn in the UI by its additive material.
engine::ParticleSystem* Burst(engine::Transform* parent, const std::string& name, const engine::TexturePtr& texture) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->SetSizeDelta({0, 0});
  auto* system = rt->gameObject().AddComponent<engine::ParticleSystem>();
  system->main.loop = false;
  system->main.playOnAwake = false;
  system->main.duration = 1;
  system->main.simulationSpace = engine::SimulationSpace::Local;
  system->emission.rateOverTime = 0;
  system->shape.shape = engine::ShapeType::Circle;
  system->shape.radius = 40;
  auto* renderer = rt->gameObject().AddComponent<engine::ParticleSystemRenderer>();
  renderer->sharedMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Particles/Additive"));
  renderer->sharedMaterial->SetMainTexture(texture);
  rt->gameObject().AddComponent<app::UIParticleSystem>()->raycastTarget = false;
  return system;
}

// The celebration: twinkling stars thrown out of the tile, and softer lights drifting up.
GameObject* Celebration(engine::Transform* parent) {
  RectTransform* effect = RectTransform::Create("Celebration", parent);
  effect->SetSizeDelta({0, 0});
  auto* particles = effect->gameObject().AddComponent<app::UIParticles>();

  engine::ParticleSystem* stars = Burst(effect, "Stars", LoadTexture("puzzle/sparkles.png"));
  stars->main.startLifetime = {0.9f, 1.5f};
  stars->main.startSpeed = {260, 560};
  stars->main.startSize = {50, 100};
  stars->main.startRotation = {0, 360};
  stars->main.maxParticles = 64;
  stars->main.gravityModifier = 40;
  stars->emission.bursts = {{0, 36}, {0.18f, 16}};
  stars->colorOverLifetime.enabled = true;
  stars->main.startColor = {1, 0.86f, 0.45f, 1};
  stars->colorOverLifetime.color.keys = {{0, {1, 1, 1, 1}}, {0.4f, {1, 0.75f, 0.6f, 1}}, {1, {0.9f, 0.5f, 1, 0}}};
  stars->sizeOverLifetime.enabled = true;
  stars->sizeOverLifetime.size.keys = {{0, 0.5f}, {0.2f, 1.1f}, {1, 0.4f}};
  stars->rotationOverLifetime.enabled = true;
  stars->rotationOverLifetime.angularVelocity = {-160, 160};
  stars->textureSheetAnimation.enabled = true;
  stars->textureSheetAnimation.tilesX = 4;
  stars->textureSheetAnimation.tilesY = 2;
  stars->textureSheetAnimation.cycleCount = 2;

  engine::ParticleSystem* lights = Burst(effect, "Lights", LoadTexture("puzzle/glow.png"));
  lights->main.startLifetime = {1.2f, 2.0f};
  lights->main.startSpeed = {70, 220};
  lights->main.startSize = {30, 80};
  lights->main.maxParticles = 32;
  lights->main.gravityModifier = -6;
  lights->main.startColor = {0.55f, 0.9f, 1, 1};
  lights->emission.bursts = {{0, 24}};
  lights->colorOverLifetime.enabled = true;
  lights->colorOverLifetime.color.keys = {{0, {1, 1, 1, 0}}, {0.15f, {1, 1, 1, 0.9f}}, {1, {1, 0.6f, 0.9f, 0}}};

  particles->particles = {stars, lights};
  return &effect->gameObject();
}

// A card in the middle of a dimmed screen with a question and its answers.
struct Answer {
  std::string name, caption;
  Color colour;
  std::function<void()> action;
};

// Its shade, card, question, detail and answers row go to the screen's description.
void Question(engine::Transform* root, const std::string& name, const std::string& question, const std::string& detail,
              const std::vector<Answer>& answers, const ly::Theme& t, PuzzleObjects& o) {
  RectTransform* shade = o.question = Fill(name, root);
  Paint(shade, kShade);  // takes the touches that miss the card
  RectTransform* card = o.questionCard = RectTransform::Create("Card", shade);
  Round(card, Color::white(), t.corner);
  Label(o.questionText = RectTransform::Create("Question", card), question, t.textHeading, kInk,
        TextAnchor::MiddleCenter, true);
  Label(o.detail = RectTransform::Create("Detail", card), detail, t.textCaption, kInk, TextAnchor::MiddleCenter);
  RectTransform* row = o.answers = RectTransform::Create("Answers", card);
  const float n = static_cast<float>(answers.size());
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const float from = static_cast<float>(i) / n;
    MakeButton(row, answers[i].name, answers[i].caption, answers[i].colour, from + 0.02f, from + 1 / n - 0.02f)
        ->onClick.AddListener(answers[i].action);
  }
  shade->gameObject().SetActive(false);
}

engine::CanvasGroup* Panel(RectTransform* rt) {
  auto* group = rt->gameObject().AddComponent<engine::CanvasGroup>();
  app::MyUtils::DisableCG(*group);
  return group;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& relative) { return app::Content::LoadClip(relative); }

}  // namespace

// [SECTION] the scene ------------------------------------------------------------------------

void BuildPuzzle(engine::Scene& /*scene*/) {
  MakeSurvivors();
  const std::vector<engine::SpritePtr> pictures = LoadPictures();

  // The camera looks along +z at the cluster; the sky hangs far behind it.
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->backgroundColor = kCover;
  GameObject* sky = GameObject::Create("Sky");
  sky->transform().localPosition = {0, 0, 50};
  auto* skyRenderer = sky->AddComponent<engine::SpriteRenderer>();
  skyRenderer->sprite = Gradient(kSkyTop, kSkyBottom);
  skyRenderer->sortingOrder = -100;

  // The cluster at the origin: the whole picture first (with its mask and the shine that
  // only shows on it), the pieces after it.
  GameObject* cluster = GameObject::Create("RotationCenter");
  auto* puzzle = cluster->AddComponent<app::RotationCenter>();
  GameObject* whole = GameObject::Create("Image", &cluster->transform());
  puzzle->imageSR = whole->AddComponent<engine::SpriteRenderer>();
  whole->AddComponent<engine::SpriteMask>();
  GameObject* shine = GameObject::Create("Shine", &whole->transform());
  shine->transform().localPosition = {kPictureWorld, 0, -0.01f};
  shine->transform().localRotation = glm::angleAxis(glm::radians(-25.0f), glm::vec3(0, 0, 1));
  auto* shineRenderer = shine->AddComponent<engine::SpriteRenderer>();
  shineRenderer->sprite = ShineBand();
  shineRenderer->sortingOrder = 1;
  shineRenderer->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  shine->transform().localScale = {kPictureWorld * 0.3f, kPictureWorld * 1.6f / 0.125f, 1};
  auto* bump = whole->AddComponent<engine::Animator>();
  engine::AnimState bumpState{"Bump", 0.8f, false, "", {}};
  bumpState.tracks.push_back(
      {engine::AnimProperty::LocalScale,
       "",
       {{0, {1, 1, 1, 0}}, {0.18f, {1.07f, 1.07f, 1, 0}}, {0.4f, {0.98f, 0.98f, 1, 0}}, {0.55f, {1, 1, 1, 0}}},
       {}});
  bumpState.tracks.push_back({engine::AnimProperty::LocalPosition,
                              "Shine",
                              {{0, {-kPictureWorld, 0, -0.01f, 0}}, {0.8f, {kPictureWorld, 0, -0.01f, 0}}},
                              {}});
  bump->states = {bumpState};
  puzzle->imageAnimator = bump;
  puzzle->pieceTemplate = PieceTemplate();
  puzzle->imageSize = kPictureSide;
  puzzle->rotationSpeed = 24000;
  puzzle->smooth = 0.5f;
  puzzle->finishSmooth = 0.12f;
  puzzle->inertia = 0.06f;
  whole->SetActive(false);  // shown when a picture is solved

  // The UI.
  RectTransform* root = RectTransform::Create("PuzzleCanvas");
  root->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 10;
  root->gameObject().AddComponent<engine::CanvasScaler>();
  auto* controller = root->gameObject().AddComponent<app::GameController>();
  controller->deletePrefs = false;
  controller->fadeSpeed = 3;
  controller->sprites = pictures;
  controller->rotationCenter = puzzle;
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) controller->gridSizes.push_back(GridSizeOf(i));
  puzzle->gameController = controller;

  auto sound = [&](const char* name, const std::string& clip) {
    GameObject* g = GameObject::Create(name, &root->transform());
    auto* source = g->AddComponent<engine::AudioSource>();
    source->clip = Clip(clip);
    return source;
  };
  controller->openImageSound = sound("OpenImageSound", "puzzle/open.ogg");
  controller->imageFinishedGame = sound("ImageFinishedGame", "sounds/win.ogg");
  controller->imageFinishedMenu = sound("ImageFinishedMenu", "puzzle/sparkle.ogg");
  engine::AudioSource* click = sound("ClickSound", "sounds/click.ogg");

  const ly::Theme& t = ly::Theme::Current();
  const ly::PuzzleMeasures& m = t.puzzle;
  PuzzleObjects o{};

  // The grid panel: the header, and the tiles.
  RectTransform* menu = o.menu = Fill("MENU", root);
  controller->MENU = Panel(menu);
  Paint(menu, Color::white(), Gradient(kSkyTop, kSkyBottom))->raycastTarget = false;
  RectTransform* header = o.header = RectTransform::Create("Header", menu);
  engine::Button* home = RoundKey(header, "PuzzleHome", "home", m.headerKey);
  home->onClick.AddListener([] { engine::SceneManager::LoadScene("Main"); });
  o.home = &dynamic_cast<RectTransform&>(home->transform());
  Label(o.title = RectTransform::Create("Title", header), tr("Picture Puzzle"), m.textTitle, Color::white(),
        TextAnchor::MiddleCenter, true);
  Ref<app::GameController> control = controller;
  engine::Button* settingsKey = RoundKey(header, "PuzzleSettings", "settings", m.headerKey);
  settingsKey->onClick.AddListener([control] {
    if (control) control->SetSettings();
  });
  o.settingsKey = &dynamic_cast<RectTransform&>(settingsKey->transform());
  RectTransform* gridArea = o.tiles = RectTransform::Create("Tiles", menu);
  RectTransform* tiles = Fill("Grid", gridArea);
  auto* grid = tiles->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->childAlignment = TextAnchor::MiddleCenter;
  for (int i = 0; i < kPictures; ++i) MakeTile(tiles, i, m);
  controller->gridContainer = tiles;

  // The game panel: clear, over the cluster, with the picture's room between its keys. Back
  // while playing, next after a solve.
  RectTransform* game = o.game = Fill("GAME", root);
  controller->GAME = Panel(game);
  o.pictureRoom = RectTransform::Create("PictureRoom", game);
  RectTransform* playing = o.playing = Fill("Playing", game);
  Ref<app::RotationCenter> puzzleRef = puzzle;
  engine::Button* back = RoundKey(playing, "PuzzleBack", "back", m.gameKey);
  back->onClick.AddListener([control, puzzleRef] {
    if (puzzleRef) puzzleRef->DestroyParts();
    if (control) control->SetGrid();
  });
  o.back = &dynamic_cast<RectTransform&>(back->transform());
  Label(o.hint = RectTransform::Create("Hint", playing), tr("Turn until the picture fits!"), m.textHint, Color::white(),
        TextAnchor::MiddleCenter, true)
      ->wrap = true;
  controller->backButton = &playing->gameObject();
  RectTransform* solved = o.solved = Fill("Solved", game);
  Label(o.wellDone = RectTransform::Create("WellDone", solved), tr("Well done!"), m.textTitle, Color::white(),
        TextAnchor::MiddleCenter, true);
  engine::Button* next = RoundKey(solved, "PuzzleNext", "next", t.placeKey);
  o.next = &dynamic_cast<RectTransform&>(next->transform());
  next->onClick.AddListener([control] {
    if (control) control->SetGrid(true);
  });
  auto* pulse = next->gameObject().AddComponent<engine::Animator>();
  pulse->states = {{"Pulse",
                    1.0f,
                    true,
                    "",
                    {{engine::AnimProperty::LocalScale,
                      "",
                      {{0, {1, 1, 1, 0}}, {0.5f, {1.1f, 1.1f, 1, 0}}, {1, {1, 1, 1, 0}}},
                      {}}}}};
  pulse->defaultState = "Pulse";
  solved->gameObject().SetActive(false);
  controller->nextButton = &solved->gameObject();

  // The settings panel: sound, and starting every puzzle again after a question.
  RectTransform* settings = o.settings = Fill("SETTINGS", root);
  controller->SETTINGS = Panel(settings);
  Paint(settings, Color::white(), Gradient(kSkyTop, kSkyBottom));
  RectTransform* card = o.card = RectTransform::Create("Card", settings);
  Round(card, Color::white(), m.settingsCorner);
  Label(o.heading = RectTransform::Create("Heading", card), tr("Settings"), m.textSettingsHeading, kInk,
        TextAnchor::MiddleCenter, true);
  engine::Button* close = RoundKey(card, "PuzzleSettingsClose", "close", m.closeKey);
  close->onClick.AddListener([control] {
    if (control) control->SetGrid();
  });
  o.close = &dynamic_cast<RectTransform&>(close->transform());
  RectTransform* soundRow = o.soundRow = RectTransform::Create("SoundRow", card);
  engine::Button* soundKey = RoundKey(soundRow, "PuzzleSound", "sound_on", m.soundKey);
  o.soundKey = &dynamic_cast<RectTransform&>(soundKey->transform());
  const float ring = m.soundRing;
  Round(Fill("Ring", &soundKey->transform(), -ring, -ring, -ring, -ring), kTrack, m.soundKey * 0.5f + ring)
      ->raycastTarget = false;
  soundKey->transform().Find("Ring")->SetAsFirstSibling();
  Label(o.soundCaption = RectTransform::Create("Caption", soundRow), tr("Sound"), m.textSoundCaption, kInk);
  auto* soundSwitch = root->gameObject().AddComponent<app::SoundSwitch>();
  soundSwitch->icon = soundKey->transform().Find("Icon")->GetComponent<Image>();
  soundSwitch->onSprite = Icon("sound_on");
  soundSwitch->offSprite = Icon("sound_off");
  soundSwitch->clickSound = click;
  Ref<app::SoundSwitch> switchRef = soundSwitch;
  soundKey->onClick.AddListener([switchRef] {
    if (switchRef && !app::Kiosk::Refuses("changing the sound")) switchRef->Toggle();
  });
  RectTransform* againRow = o.againRow = RectTransform::Create("AgainRow", card);
  engine::Button* again = MakeButton(againRow, "PuzzleStartAgain", tr("Start all puzzles again"), kCoral, 0, 1);
  Question(root, "PuzzleStartAgainQuestion", tr("Start every puzzle again?"), tr("The pictures go back to numbers."),
           {{"PuzzleStartAgainNo", tr("No"), kTeal,
             [] {
               if (GameObject* q = GameObject::Find("PuzzleStartAgainQuestion")) q->SetActive(false);
             }},
            {"PuzzleStartAgainYes", tr("Yes, start again"), kCoral,
             [control] {
               if (control) control->ClearSolvedFlags();
               if (GameObject* q = GameObject::Find("PuzzleStartAgainQuestion")) q->SetActive(false);
             }}},
           t, o);
  GameObject* question = &o.question->gameObject();
  Ref<GameObject> questionRef = question;
  again->onClick.AddListener([questionRef] {
    if (questionRef && !app::Kiosk::Refuses("starting every puzzle again")) questionRef->SetActive(true);
  });

  // The celebration waits here until a solved tile calls for it.
  controller->uiParticlesParent = dynamic_cast<RectTransform*>(&Celebration(root)->transform());

  // The cover, over everything; the screen opens under it.
  RectTransform* cover = Fill("Fade", root);
  controller->fadeImage = Paint(cover, kCover);
  cover->gameObject().SetActive(false);  // the controller shows it when it starts

  // The screen follows the window through its description.
  auto* layout = root->gameObject().AddComponent<ly::ScreenLayout>();
  layout->describe = [o](const ly::Context& c) { return DescribePuzzle(o, c); };
  layout->after = PuzzleFit{grid, gridArea, o.pictureRoom, camera, &sky->transform()};
  layout->Relayout();
  auto* backKey = root->gameObject().AddComponent<PuzzleBackKey>();
  backKey->controller = controller;
  backKey->puzzle = puzzle;
  backKey->question = question;
}

}  // namespace scenes
