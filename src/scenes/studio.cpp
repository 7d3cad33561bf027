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
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/screen_layout.h"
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
using engine::RectTransform;
using engine::Ref;
using engine::Transform;
using glm::vec2;

// Brush softness a child can pick: soft, the painter's own default, nearly hard.
constexpr float kHardness[] = {1.0f, 3.0f, 10.0f};
// The wheel's pictures span 0.5 local units; its place in the panel is fitted to 0.56 so the
// swatch in the corner and the cursors stay inside.
constexpr float kWheelSpan = 0.56f;

namespace ly = engine::layout;

// [SECTION] pages and memory ------------------------------------------------------------------

// What the studio keeps while the app runs: the page and the painting on it, so that a visit
// to the splash room, or home and back, does not lose the picture. It lives on an object that
// outlives the scenes, made at the first visit, and goes with the app.
class Memory : public engine::Component {
 public:
  int page = 0;
  int hardness = 1;
  std::vector<Color32> pixels;
};
Ref<Memory>& kept() {
  static Ref<Memory> m;
  return m;
}
Memory& memory() {
  if (!kept()) {
    GameObject* g = GameObject::Create("StudioMemory");
    engine::DontDestroyOnLoad(g);
    kept() = g->AddComponent<Memory>();
  }
  return *kept();
}

// The catalogue's colouring pages as line art, read again from their files: a page kept
// with colours on it is no longer line art.
std::vector<std::string> PageFiles() {
  std::vector<std::string> files;
  if (auto* catalogue = app::SpriteManager::instance.get(); catalogue && !catalogue->albums.empty())
    for (const auto& tile : catalogue->albums[0].mysprite)
      if (!tile.isAdsImage && tile.sprite && tile.sprite->texture)
        files.push_back("pages/" + tile.sprite->texture->name + ".png");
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
      px[static_cast<std::size_t>(y) * side + x] = {solid.r, solid.g, solid.b,
                                                    static_cast<std::uint8_t>(std::lround(w * 255))};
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
      sound->PlayOneShot(
          paintSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(paintSounds.size())))]);
  }

  void Leave(const char* scene) {
    studio::Click(sound);
    engine::SceneManager::LoadScene(scene);
  }

  // The screen was laid out again: the brush preview follows the drawing's new size.
  void LaidOut() { shownWidth_ = -1; }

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

// Keeps the painting in the studio's memory when the screen goes. It sits on the painter's own
// object: a scene is taken down children first, so the screen's controller on the canvas
// would find the painter already gone.
class PaintingKeeper : public engine::Component {
 public:
  void OnDestroy() override {
    // When the app closes the memory may be gone first; nothing is kept then.
    if (auto* p = GetComponent<app::MyPainter>(); p && p->drawing && p->size > 0 && kept()) {
      auto px = p->drawing->texture()->data();
      kept()->pixels.assign(px.begin(), px.end());
    }
  }
};

// Puts the colour wheel on its place in the panel: centred on the place's rect as the UI
// camera shows it, as big as its shorter side. It runs after each layout of the screen.
struct WheelFit {
  Ref<engine::Transform> wheel;
  Ref<RectTransform> place;
  Ref<engine::Camera> uiCamera;
  Ref<engine::Camera> wheelCamera;

  void operator()() const {
    if (!wheel || !place || !uiCamera || !wheelCamera) return;
    glm::vec3 c[4];
    place->GetWorldCorners(c);
    const glm::vec3 lo = uiCamera->WorldToScreenPoint(c[0]), hi = uiCamera->WorldToScreenPoint(c[2]);
    const float side = std::min(std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y));
    const float depth = wheel->position().z - wheelCamera->transform().position().z;
    const glm::vec3 centre = wheelCamera->ScreenToWorldPoint({(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, depth});
    const float worldPerPixel = 2.0f * wheelCamera->orthographicSize / static_cast<float>(wheelCamera->pixelHeight());
    const float scale = side * worldPerPixel / kWheelSpan;
    wheel->localPosition = {centre.x, centre.y, wheel->localPosition.z};
    wheel->localScale = {scale, scale, 1};
  }
};

// The objects the screen's description places.
struct StudioObjects {
  RectTransform *bar, *newPage, *splashRoom, *body, *drawingCard, *drawing, *panel, *wheelPlace, *keys;
  std::vector<RectTransform*> cells;  // brush, bucket, softness, surprise, smaller, preview, bigger, clear
};

// The screen, described once. Wide: the drawing and the panel side by side in the middle, the
// wheel above the keys in four columns. Tall: the drawing across the top and the panel under
// it, the wheel beside the keys, in two columns when the panel is tall enough (the preview
// then under smaller and bigger), else in two rows.
ly::Node DescribeStudio(const StudioObjects& o, const ly::Context& c) {
  const ly::StudioMeasures& m = c.theme.studio;
  const ly::Theme& t = c.theme;
  const float body = c.size.y - t.titleBarHeight;
  const auto cell = [&](std::size_t i, float side) { return ly::Item(o.cells[i]).Square(side); };
  const auto grid = [&](std::initializer_list<std::initializer_list<std::size_t>> rows, float side, float gap) {
    std::vector<ly::Node> lines;
    for (const auto& row : rows) {
      std::vector<ly::Node> cells;
      for (std::size_t i : row) cells.push_back(cell(i, side));
      lines.push_back(ly::Row(std::move(cells)).Gap(gap));
    }
    return ly::Column(std::move(lines)).Gap(gap);
  };
  const ly::Node bar = ly::Item(o.bar)
                           .Height(ly::Fixed(t.titleBarHeight))
                           .Content(ly::Row({ly::Spacer(), ly::Item(o.newPage).Square(t.barKey),
                                             ly::Item(o.splashRoom).Square(t.barKey)})
                                        .Gap(t.barKeyGap)
                                        .Pad({0, 0, t.barEndInset, 0}));
  const ly::Node drawing = ly::Item(o.drawing);
  ly::Node layout;
  if (c.tall()) {
    // As wide as the screen allows, and short enough to leave the panel two rows of keys.
    const float cell4 = 4 * m.cellTall + 3 * m.cellGapTall, cell2 = 2 * m.cellTall + m.cellGapTall;
    const float side =
        std::min(c.size.x - 2 * m.margin, body - 2 * m.drawingTop - m.margin - cell2 - 2 * m.keysClearTall);
    const float panelHeight = body - m.drawingTop - side - m.drawingTop - m.margin;
    const bool columns = panelHeight - 2 * m.keysClearTall >= cell4;
    const glm::vec2 keys = columns ? glm::vec2(cell2, cell4) : glm::vec2(cell4, cell2);
    const float room = std::min(panelHeight - 2 * m.wheelClearTall, side - keys.x - 3 * m.margin);
    layout = ly::Column(
                 {ly::Spacer(ly::Fixed(m.drawingTop)),
                  ly::Item(o.drawingCard).Square(side).Pad(m.drawingInset).Content(drawing),
                  ly::Spacer(ly::Fixed(m.drawingTop)),
                  ly::Item(o.panel).Content(
                      ly::Row({ly::Item(o.wheelPlace).Square(room), ly::Spacer(),
                               ly::Item(o.keys)
                                   .Size(keys.x, keys.y)
                                   .Content(columns ? grid({{0, 1}, {2, 3}, {4, 6}, {5, 7}}, m.cellTall, m.cellGapTall)
                                                    : grid({{0, 1, 2, 3}, {4, 5, 6, 7}}, m.cellTall, m.cellGapTall))})
                          .Pad(m.margin, 0))})
                 .Pad({m.margin, 0, m.margin, m.margin});
  } else {
    // As tall as the body allows, and narrow enough to leave the panel its width.
    const float side = std::min(body - 2 * m.margin, c.size.x - m.panelWidth - 3 * m.margin);
    const glm::vec2 keys{4 * m.cellWide + 3 * m.cellGapWide, 2 * m.cellWide + m.cellGapWide};
    const float room = std::min(m.panelWidth - 2 * m.margin, side - keys.y - m.keysBottom - m.wheelTop - m.wheelGap);
    layout = ly::Row({ly::Item(o.drawingCard).Square(side).Pad(m.drawingInset).Content(drawing),
                      ly::Item(o.panel)
                          .Size(m.panelWidth, side)
                          .Content(ly::Column(
                              {ly::Spacer(ly::Fixed(m.wheelTop)), ly::Item(o.wheelPlace).Square(room), ly::Spacer(),
                               ly::Item(o.keys)
                                   .Size(keys.x, keys.y)
                                   .Content(grid({{0, 1, 2, 3}, {4, 5, 6, 7}}, m.cellWide, m.cellGapWide)),
                               ly::Spacer(ly::Fixed(m.keysBottom))}))})
                 .Gap(m.margin)
                 .Justify(ly::Align::Center);
  }
  return ly::Column({bar, ly::Item(o.body).Content(std::move(layout))});
}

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
RectTransform* Card(const std::string& name, engine::Transform* parent, const ly::StudioMeasures& m) {
  RectTransform* card = RectTransform::Create(name, parent);
  Round(card, kTrack, m.cardCorner);
  const float rim = m.cardRim;
  Round(Fill("Face", card, rim, rim, rim, rim), Color::white(), m.cardCorner - rim)->raycastTarget = false;
  return card;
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

  RectTransform* root = studio::LaidOutCanvas("Canvas", camera);
  const ly::Theme& t = ly::Theme::Current();
  const ly::StudioMeasures& m = t.studio;
  StudioObjects o{};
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
  auto rectOf = [](engine::Component* c) { return &dynamic_cast<RectTransform&>(c->transform()); };

  RectTransform* bar = o.bar = studio::TitleBar(root, tr("Studio"), act([](StudioScreen& s) { s.Leave("Main"); }));
  engine::Button* splashRoom = studio::RoundKey(bar, "SplashRoomButton", studio::Picture("splash"), t.barKey);
  splashRoom->onClick.AddListener(act([](StudioScreen& s) { s.Leave("SplashRoom"); }));
  o.splashRoom = rectOf(splashRoom);
  engine::Button* newPage = studio::RoundKey(bar, "NewPageButton", studio::Picture("new_page"), t.barKey);
  newPage->onClick.AddListener(act([](StudioScreen& s) {
    studio::Click(s.sound);
    s.NextPage();
  }));
  o.newPage = rectOf(newPage);
  RectTransform* body = o.body = RectTransform::Create("Body", root);

  // The drawing: the painter's render target on a card.
  RectTransform* drawingCard = o.drawingCard = Card("DrawingCard", body, m);
  RectTransform* drawingRect = o.drawing = RectTransform::Create("Drawing", drawingCard);
  drawingRect->SetPivot({0, 0});
  auto* drawingImage = drawingRect->gameObject().AddComponent<RawImage>();
  auto* painter = drawingRect->gameObject().AddComponent<app::MyPainter>();
  painter->bucketMaterial = app::MakeBucketMaterial();
  painter->brushMaterial = app::MakeSoftBrushMaterial();
  StudioScreen::UsePage(*painter, memory().page);
  drawingRect->gameObject().AddComponent<PaintingKeeper>();
  drawingImage->texture = painter->drawing->texture();
  drawingRect->gameObject().AddComponent<engine::EventTrigger>()->onPointerDown.AddListener(
      [self](engine::PointerEventData&) {
        if (self) self->BucketTouched();
      });
  screen->painter = painter;
  screen->drawingImage = drawingImage;

  // The tool panel: the wheel's place and the keys, each in a cell of the keys' grid.
  RectTransform* panel = o.panel = Card("ToolPanel", body, m);
  RectTransform* wheelPlace = o.wheelPlace = RectTransform::Create("WheelPlace", panel);
  RectTransform* keys = o.keys = RectTransform::Create("Keys", panel);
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
  auto cell = [keys, &o](const std::string& name) {
    o.cells.push_back(RectTransform::Create(name, keys));
    return o.cells.back();
  };
  engine::Toggle* brush = studio::ToolKey(cell("BrushCell"), "Brush", Icon("brush"), m.key, tools);
  engine::Toggle* bucket = studio::ToolKey(cell("BucketCell"), "Bucket", Icon("bucket"), m.key, tools);
  brush->SetIsOnWithoutNotify(true);
  brush->onValueChanged.AddListener([paintAct](bool on) {
    if (on) paintAct([](app::MyPainter& p) { p.Brush(); })();
  });
  bucket->onValueChanged.AddListener([paintAct](bool on) {
    if (on) paintAct([](app::MyPainter& p) { p.Bucket(); })();
  });
  engine::Button* softness = studio::RoundKey(cell("SoftnessCell"), "Softness", nullptr, m.key);
  const float dot = m.softnessDotInset;
  auto* softDot = Fill("Dot", &softness->transform(), dot, dot, dot, dot)->gameObject().AddComponent<RawImage>();
  softDot->raycastTarget = false;
  softness->onClick.AddListener(act([](StudioScreen& s) {
    studio::Click(s.sound);
    s.CycleSoftness();
  }));
  studio::RoundKey(cell("SurpriseCell"), "SurpriseColour", studio::Picture("dice"), m.key)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.ChangeColor(); }));
  studio::RoundKey(cell("SmallerCell"), "Smaller", studio::Picture("minus"), m.key)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Smaller(); }));
  RectTransform* previewCell = cell("PreviewCell");
  const glm::vec2 preview{m.preview, m.preview};
  Round(Box("Back", previewCell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, preview), kTrack, m.preview * 0.5f)
      ->raycastTarget = false;
  auto* previewImage = Box("BrushPreview", previewCell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, preview)
                           ->gameObject()
                           .AddComponent<RawImage>();
  previewImage->raycastTarget = false;
  studio::RoundKey(cell("BiggerCell"), "Bigger", studio::Picture("plus"), m.key)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Bigger(); }));
  studio::RoundKey(cell("ClearCell"), "Clear", Icon("trash"), m.key)
      ->onClick.AddListener(paintAct([](app::MyPainter& p) { p.Clear(); }));
  screen->preview = previewImage;
  screen->softnessIcon = softDot;

  // The wheel, in the world, put on its place after each layout.
  GameObject* wheel = ColourWheel(wheelCamera);
  const WheelFit fit{&wheel->transform(), wheelPlace, camera, wheelCamera};

  // The screen follows the window through its description.
  auto* layout = root->gameObject().GetComponent<ly::ScreenLayout>();
  layout->describe = [o](const ly::Context& c) { return DescribeStudio(o, c); };
  layout->after = [fit, self](const ly::Context&) {
    fit();
    if (self) self->LaidOut();
  };
  layout->Relayout();
}

}  // namespace scenes
