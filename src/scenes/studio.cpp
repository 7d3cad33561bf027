// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Studio" scene, top to bottom: the paper camera with the UI canvas on it, and the
// wheel's own camera drawing over that; the title bar (home, another page, the splash room);
// the drawing, a raw image of the painter's render target; the tool panel with the wheel's
// place and the keys (brush, bucket, softness, a surprise colour, smaller, the brush
// preview, bigger, start again); and the colour wheel in the world, fitted every frame onto
// its place in the panel. The studio paints with the wheel's colour whenever the wheel
// changes. The layout follows the window: the panel beside the drawing on a wide screen,
// under it on a tall one.
#include "scenes/studio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "album/sprite_manager.h"
#include "album/content.h"
#include "services/parent_gate.h"
#include "colour/color_selector.h"
#include "colour/color_wheel_art.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "painting/my_painter.h"
#include "painting/paint_materials.h"
#include "scenes/scene_kit.h"
#include "scenes/studio_kit.h"
#include "scenes/survivors.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::RawImage;
using engine::Ref;
using engine::RectTransform;
using engine::Transform;
using glm::vec2;

// Brush softness a child can pick: soft, the painter's own default, nearly hard.
constexpr float kHardness[] = {1.0f, 3.0f, 10.0f};
// The wheel's pictures span 0.5 local units; its place in the panel is fitted to 0.56 so the
// swatch in the corner and the cursors stay inside.
constexpr float kWheelSpan = 0.56f;

// [SECTION] pages and memory ------------------------------------------------------------------

// What the studio keeps while the app runs: the page and the painting on it, so that a visit
// to the splash room, or home and back, does not lose the picture.
struct Memory {
  int page = 0;
  int hardness = 1;
  std::vector<Color32> pixels;
};
Memory& memory() {
  static Memory m;
  return m;
}

// The catalogue's colouring pages as line art, read again from their files: a page kept
// with colours on it is no longer line art.
std::vector<std::string> PageFiles() {
  std::vector<std::string> files;
  if (auto* catalogue = app::SpriteManager::instance.get(); catalogue && !catalogue->albums.empty())
    for (const auto& tile : catalogue->albums[0].mysprite)
      if (!tile.isAdsImage && tile.sprite && tile.sprite->texture) files.push_back("pages/" + tile.sprite->texture->name + ".png");
  if (files.empty()) files.push_back("pages/page_01.png");
  return files;
}

engine::TexturePtr LoadLineArt(int page) {
  const std::vector<std::string> files = PageFiles();
  const std::string& file = files[static_cast<std::size_t>(page) % files.size()];
  std::string error;
  engine::SpritePtr sprite = app::Content::LoadSprite(file, error, platform::kPageImageLimits);
  if (!sprite) {
    engine::Debug::LogError("Studio: " + error);
    return std::make_shared<engine::Texture2D>(512, 512, Color32(255, 255, 255, 255));
  }
  return sprite->texture;
}

// A round dot of the brush, radius r pixels on a side x side picture, in colour c with the
// soft brush's edge (a preview of what a touch paints).
void DrawDot(engine::Texture2D& t, float r, float hardness, Color c) {
  const int side = t.width();
  const float mid = static_cast<float>(side) * 0.5f;
  auto px = t.data();
  const Color32 solid(Color(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - mid, static_cast<float>(y) + 0.5f - mid);
      const float w = app::SoftBrushWeight(d, r, hardness);
      px[static_cast<std::size_t>(y) * side + x] = {solid.r, solid.g, solid.b, static_cast<std::uint8_t>(std::lround(w * 255))};
    }
  t.MarkChanged({0, 0, side, side});
  t.Apply();
}

// [SECTION] the screen's controller -----------------------------------------------------------

class StudioScreen : public engine::Component {
 public:
  Ref<app::MyPainter> painter;
  Ref<RawImage> drawingImage;
  Ref<RawImage> preview;       // the brush: its size on the page, colour and softness
  Ref<RawImage> softnessIcon;  // the softness key's dot
  Ref<engine::AudioSource> sound;
  std::vector<std::shared_ptr<engine::AudioClip>> paintSounds;

  void Start() override {
    previewTexture_ = std::make_shared<engine::Texture2D>(128, 128);
    softnessTexture_ = std::make_shared<engine::Texture2D>(96, 96);
    if (preview) preview->texture = previewTexture_;
    if (softnessIcon) softnessIcon->texture = softnessTexture_;
    if (painter) painter->hardness = kHardness[memory().hardness];
  }

  void LateUpdate() override {
    app::MyPainter* p = painter.get();
    if (!p) return;
    if (!restored_) {
      // After the painter's start-up: bring back the painting the studio had.
      restored_ = true;
      const auto& kept = memory().pixels;
      if (p->drawing && kept.size() == p->drawing->texture()->data().size()) {
        std::copy(kept.begin(), kept.end(), p->drawing->texture()->data().begin());
        p->drawing->texture()->MarkChanged({0, 0, p->drawing->width(), p->drawing->height()});
        p->drawing->texture()->Apply();
      }
    }
    // The wheel decides the colour whenever it changes.
    const Color wheel = app::ColorSelector::GetColor();
    if (wheel != lastWheel_) {
      lastWheel_ = wheel;
      p->color = wheel;
    }
    if (app::BackPressed()) Leave("Main");
    RefreshPictures(*p);
  }

  void OnDestroy() override {
    if (app::MyPainter* p = painter.get(); p && p->drawing && p->size > 0) {
      auto px = p->drawing->texture()->data();
      memory().pixels.assign(px.begin(), px.end());
    }
  }

  void NextPage() {
    app::MyPainter* p = painter.get();
    if (!p) return;
    memory().page = (memory().page + 1) % static_cast<int>(PageFiles().size());
    memory().pixels.clear();
    UsePage(*p, memory().page);
  }

  void CycleSoftness() {
    memory().hardness = (memory().hardness + 1) % 3;
    if (painter) painter->hardness = kHardness[memory().hardness];
  }

  void BucketTouched() {
    if (painter && painter->tool == app::PaintTool::Bucket && sound && !paintSounds.empty())
      sound->PlayOneShot(paintSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paintSounds.size())))]);
  }

  void Leave(const char* scene) {
    studio::Click(sound);
    engine::SceneManager::LoadScene(scene);
  }

  // Puts a page's line art on the painter (and a target of its size), blank.
  static void UsePage(app::MyPainter& p, int page) {
    p.original = LoadLineArt(page);
    if (!p.drawing || p.drawing->width() != p.original->width() || p.drawing->height() != p.original->height()) {
      p.drawing = std::make_shared<engine::RenderTexture>(p.original->width(), p.original->height());
      p.drawing->name = "Studio drawing";
      if (auto* image = p.GetComponent<RawImage>()) image->texture = p.drawing->texture();
    }
    p.Start();  // the painter's set-up again, on the new page
  }

 private:
  void RefreshPictures(const app::MyPainter& p) {
    if (p.color == shownColour_ && p.lineWidth == shownWidth_ && p.hardness == shownHardness_) return;
    shownColour_ = p.color;
    shownWidth_ = p.lineWidth;
    shownHardness_ = p.hardness;
    // The dot as big as the brush paints on screen (drawing pixels to UI units to preview
    // pixels), as long as it fits the key.
    float scale = 1;
    if (auto* rt = drawingImage ? dynamic_cast<RectTransform*>(&drawingImage->transform()) : nullptr; rt && p.size > 0)
      scale = rt->rect().width / static_cast<float>(p.size);
    if (preview)
      if (auto* key = dynamic_cast<RectTransform*>(&preview->transform())) {
        const float unitsToPixels = static_cast<float>(previewTexture_->width()) / std::max(1.0f, key->rect().width);
        DrawDot(*previewTexture_, std::clamp(p.lineWidth * scale * unitsToPixels, 3.0f, 63.0f), p.hardness, p.color);
      }
    DrawDot(*softnessTexture_, 40, p.hardness, kInk);
  }

  Color lastWheel_{0, 0, 0, 0};
  Color shownColour_{-1, -1, -1, -1};
  float shownWidth_ = -1, shownHardness_ = -1;
  bool restored_ = false;
  engine::TexturePtr previewTexture_, softnessTexture_;
};

// Keeps the colour wheel on its place in the panel: centred on the place's rect as the UI
// camera shows it, as big as its shorter side.
class WheelFit : public engine::Component {
 public:
  Ref<RectTransform> place;
  Ref<engine::Camera> uiCamera;
  Ref<engine::Camera> wheelCamera;

  void LateUpdate() override {
    if (!place || !uiCamera || !wheelCamera) return;
    glm::vec3 c[4];
    place->GetWorldCorners(c);
    const glm::vec3 lo = uiCamera->WorldToScreenPoint(c[0]), hi = uiCamera->WorldToScreenPoint(c[2]);
    const float side = std::min(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
    const float depth = transform().position().z - wheelCamera->transform().position().z;
    const glm::vec3 centre = wheelCamera->ScreenToWorldPoint({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, depth});
    const float worldPerPixel = 2.0f * wheelCamera->orthographicSize / static_cast<float>(wheelCamera->pixelHeight());
    const float scale = side * worldPerPixel / kWheelSpan;
    transform().localPosition = {centre.x, centre.y, transform().localPosition.z};
    transform().localScale = {scale, scale, 1};
  }
};

// [SECTION] building blocks -------------------------------------------------------------------

GameObject* WheelSprite(const std::string& name, GameObject& wheel, const engine::SpritePtr& sprite, int order,
                        vec2 at = {0, 0}) {
  GameObject* g = GameObject::Create(name, &wheel.transform());
  g->layer = kWheelLayer;
  g->transform().localPosition = {at.x, at.y, 0};
  auto* r = g->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->sortingOrder = order;
  return g;
}

// The colour wheel: ring, triangle (tinted with the hue) and its shading, cursors, swatch,
// and the sphere that touches meet.
GameObject* ColourWheel(engine::Camera* camera) {
  const app::ColorWheelArt& art = app::GetColorWheelArt();
  GameObject* wheel = GameObject::Create("ColorWheel");
  wheel->layer = kWheelLayer;
  wheel->AddComponent<engine::SphereCollider>()->radius = 0.25f;
  WheelSprite("Ring", *wheel, art.ring, 0);
  GameObject* triangle = WheelSprite("Triangle", *wheel, art.triangle, 1);
  WheelSprite("Shading", *wheel, art.triangleShading, 2);
  GameObject* swatch = WheelSprite("Swatch", *wheel, art.swatch, 3, {0.215f, -0.215f});
  GameObject* inner = WheelSprite("InnerCursor", *wheel, art.innerCursor, 4);
  GameObject* outer = WheelSprite("OuterCursor", *wheel, art.outerCursor, 4, {0, app::ColorSelector::kCursorRadius});
  triangle->GetComponent<engine::SpriteRenderer>()->color = Color::red();
  auto* selector = wheel->AddComponent<app::ColorSelector>();
  selector->refCamera = camera;
  selector->selectorImage = triangle;
  selector->outerCursor = outer;
  selector->innerCursor = inner;
  selector->finalColorSprite = swatch->GetComponent<engine::SpriteRenderer>();
  return wheel;
}

// A card: white with a soft rim.
RectTransform* Card(const std::string& name, engine::Transform* parent) {
  RectTransform* card = RectTransform::Create(name, parent);
  Round(card, kTrack, 32);
  Round(Fill("Face", card, 4, 4, 4, 4), Color::white(), 28)->raycastTarget = false;
  return card;
}

void Place(RectTransform* rt, vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
}

}  // namespace

// [SECTION] the scene -------------------------------------------------------------------------

void BuildStudio(engine::Scene& /*scene*/) {
  MakeSurvivors();

  engine::Camera* camera = studio::MainCamera();
  camera->cullingMask = ~(1 << kWheelLayer);
  GameObject* wheelCameraObject = GameObject::Create("WheelCamera");
  wheelCameraObject->transform().localPosition = {0, 0, -10};
  auto* wheelCamera = wheelCameraObject->AddComponent<engine::Camera>();
  wheelCamera->depth = 1;
  wheelCamera->clearFlags = engine::CameraClearFlags::Nothing;
  wheelCamera->cullingMask = 1 << kWheelLayer;

  RectTransform* root = studio::ScreenCanvas("Canvas", camera);
  Paint(Fill("Background", root), Color::white(), Art("background"))->raycastTarget = false;
  auto* screen = root->gameObject().AddComponent<StudioScreen>();
  screen->sound = studio::ScreenSound(root->gameObject());
  for (const char* name : {"sounds/paint_1.ogg", "sounds/paint_2.ogg", "sounds/paint_3.ogg"})
    screen->paintSounds.push_back(app::Content::LoadClip(name));
  Ref<StudioScreen> self = screen;
  auto act = [self](auto fn) {
    return [self, fn] {
      if (self) fn(*self);
    };
  };

  RectTransform* bar = studio::TitleBar(root, tr("Studio"), act([](StudioScreen& s) { s.Leave("Main"); }));
  studio::RoundKey(bar, "SplashRoomButton", studio::Picture("splash"), {1, 0.5f}, {-64, 0}, 84)
      ->onClick.AddListener(act([](StudioScreen& s) { s.Leave("SplashRoom"); }));
  studio::RoundKey(bar, "NewPageButton", studio::Picture("new_page"), {1, 0.5f}, {-164, 0}, 84)
      ->onClick.AddListener(act([](StudioScreen& s) {
        studio::Click(s.sound);
        s.NextPage();
      }));
  RectTransform* body = Fill("Body", root, 0, 0, 0, 104);

  // The drawing: the painter's render target on a card.
  RectTransform* drawingCard = Card("DrawingCard", body);
  RectTransform* drawingRect = RectTransform::Create("Drawing", drawingCard);
  drawingRect->SetPivot({0, 0});
  auto* drawingImage = drawingRect->gameObject().AddComponent<RawImage>();
  auto* painter = drawingRect->gameObject().AddComponent<app::MyPainter>();
  painter->bucketMaterial = app::MakeBucketMaterial();
  painter->brushMaterial = app::MakeSoftBrushMaterial();
  StudioScreen::UsePage(*painter, memory().page);
  drawingImage->texture = painter->drawing->texture();
  drawingRect->gameObject().AddComponent<engine::EventTrigger>()->onPointerDown.AddListener(
      [self](engine::PointerEventData&) {
        if (self) self->BucketTouched();
      });
  screen->painter = painter;
  screen->drawingImage = drawingImage;

  // The tool panel: the wheel's place and the keys.
  RectTransform* panel = Card("ToolPanel", body);
  RectTransform* wheelPlace = RectTransform::Create("WheelPlace", panel);
  RectTransform* keys = RectTransform::Create("Keys", panel);
  auto* grid = keys->gameObject().AddComponent<engine::GridLayoutGroup>();
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  Ref<app::MyPainter> paint = painter;
  auto paintAct = [paint, self](auto fn) {
    return [paint, self, fn] {
      if (!paint) return;
      if (self) studio::Click(self->sound);
      fn(*paint);
    };
  };
  auto* tools = keys->gameObject().AddComponent<engine::ToggleGroup>();
  tools->allowSwitchOff = false;
  auto cell = [keys](const std::string& name) { return RectTransform::Create(name, keys); };
  engine::Toggle* brush = studio::ToolKey(cell("BrushCell"), "Brush", Icon("brush"), 84, tools);
  engine::Toggle* bucket = studio::ToolKey(cell("BucketCell"), "Bucket", Icon("bucket"), 84, tools);
  brush->SetIsOnWithoutNotify(true);
  brush->onValueChanged.AddListener([paintAct](bool on) {
    if (on) paintAct([](app::MyPainter& p) { p.Brush(); })();
  });
  bucket->onValueChanged.AddListener([paintAct](bool on) {
    if (on) paintAct([](app::MyPainter& p) { p.Bucket(); })();
  });
  engine::Button* softness = studio::RoundKey(cell("SoftnessCell"), "Softness", nullptr, {0.5f, 0.5f}, {0, 0}, 84);
  auto* softDot = Fill("Dot", &softness->transform(), 14, 14, 14, 14)->gameObject().AddComponent<RawImage>();
  softDot->raycastTarget = false;
  softness->onClick.AddListener(act([](StudioScreen& s) {
    studio::Click(s.sound);
    s.CycleSoftness();
  }));
  studio::RoundKey(cell("SurpriseCell"), "SurpriseColour", studio::Picture("dice"), {0.5f, 0.5f}, {0, 0}, 84)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.ChangeColor(); }));
  studio::RoundKey(cell("SmallerCell"), "Smaller", studio::Picture("minus"), {0.5f, 0.5f}, {0, 0}, 84)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Smaller(); }));
  RectTransform* previewCell = cell("PreviewCell");
  Round(Box("Back", previewCell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96}), kTrack, 48)->raycastTarget = false;
  auto* previewImage = Box("BrushPreview", previewCell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96})
                           ->gameObject().AddComponent<RawImage>();
  previewImage->raycastTarget = false;
  studio::RoundKey(cell("BiggerCell"), "Bigger", studio::Picture("plus"), {0.5f, 0.5f}, {0, 0}, 84)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Bigger(); }));
  studio::RoundKey(cell("ClearCell"), "Clear", Icon("trash"), {0.5f, 0.5f}, {0, 0}, 84)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Clear(); }));
  screen->preview = previewImage;
  screen->softnessIcon = softDot;

  // The wheel, in the world, kept on its place.
  GameObject* wheel = ColourWheel(wheelCamera);
  auto* fit = wheel->AddComponent<WheelFit>();
  fit->place = wheelPlace;
  fit->uiCamera = camera;
  fit->wheelCamera = wheelCamera;

  // Wide: the drawing on the left and the panel on its right, side by side in the middle.
  // Tall: the drawing across the top and the panel under it.
  Ref<RectTransform> drawingRef = drawingCard, panelRef = panel, placeRef = wheelPlace, keysRef = keys,
                     artRef = drawingRect;
  Ref<engine::GridLayoutGroup> gridRef = grid;
  root->gameObject().GetComponent<studio::ShapeFollower>()->relayout = [=](bool tall) {
    if (!drawingRef || !panelRef || !placeRef || !keysRef || !artRef || !gridRef) return;
    const float margin = 24;
    if (tall) {
      const float side = 800 - 2 * margin;
      Place(drawingRef.get(), {0.5f, 1}, {0.5f, 1}, {0, -16}, {side, side});
      panelRef->SetAnchors({0, 0}, {1, 1});
      panelRef->SetOffsetMin({margin, margin});
      panelRef->SetOffsetMax({-margin, -(16 + side + 16)});
      // The keys in two columns beside the wheel when the panel is tall enough, else in two
      // rows; the wheel takes the rest of the panel's width.
      gridRef->cellSize = {92, 92};
      gridRef->spacing = {12, 12};
      const float panelHeight = panelRef->rect().height;
      const bool columns = panelHeight - 40 >= 4 * 92 + 3 * 12;
      gridRef->constraintCount = columns ? 2 : 4;
      // In two columns, smaller and bigger share a row and the preview sits under them.
      if (Transform* preview = keysRef->Find("PreviewCell")) preview->SetSiblingIndex(columns ? 6 : 5);
      const vec2 keysSize = columns ? vec2(2 * 92 + 12, 4 * 92 + 3 * 12) : vec2(4 * 92 + 3 * 12, 2 * 92 + 12);
      Place(keysRef.get(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, keysSize);
      const float room = std::min(panelHeight - 32, side - keysSize.x - 72);
      Place(placeRef.get(), {0, 0.5f}, {0, 0.5f}, {24, 0}, {room, room});
    } else {
      const float height = 800 - 104, side = height - 2 * margin, width = 520;
      Place(drawingRef.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-(width + margin) * 0.5f, 0}, {side, side});
      Place(panelRef.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, {(side + margin) * 0.5f, 0}, {width, side});
      gridRef->cellSize = {100, 100};
      gridRef->spacing = {16, 16};
      gridRef->constraintCount = 4;
      if (Transform* preview = keysRef->Find("PreviewCell")) preview->SetSiblingIndex(5);
      Place(keysRef.get(), {0.5f, 0}, {0.5f, 0}, {0, 28}, {4 * 100 + 3 * 16, 2 * 100 + 16});
      const float room = std::min(width - 48, side - (2 * 100 + 16) - 28 - 44);
      Place(placeRef.get(), {0.5f, 1}, {0.5f, 1}, {0, -22}, {room, room});
    }
    artRef->SetAnchors({0, 0}, {1, 1});
    artRef->SetOffsetMin({10, 10});
    artRef->SetOffsetMax({-10, -10});
  };
  root->gameObject().GetComponent<studio::ShapeFollower>()->relayout(studio::TallScreen());
}

}  // namespace scenes
