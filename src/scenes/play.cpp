// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Play" scene, the colouring screen, top to bottom: the camera that shows the page (it
// zooms and pans), the page canvas in the world, and the screen's UI on top: the tool bar,
// the line-width and zoom panels that slide out under it, the pen strip at the bottom with
// the current colour, and the home and start-again dialogs. The catalogue, the palettes and
// the ads manager are made here too when no earlier scene made them.
#include "scenes/play.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "album/sprite_manager.h"
#include "app/btn_events.h"
#include "album/content.h"
#include "services/parent_gate.h"
#include "camera/camera_drag.h"
#include "camera/camera_zoom.h"
#include "colouring/brush.h"
#include "colour/color_image.h"
#include "colour/color_picker.h"
#include "colour/color_picker_selector.h"
#include "colour/color_generateur.h"
#include "colour/select_pen.h"
#include "colouring/celebration.h"
#include "colouring/colouring_context.h"
#include "colouring/game_manager.h"
#include "colouring/paint_tool.h"
#include "colouring/page_session.h"
#include "colouring/region_hint.h"
#include "colouring/shapes_canvas.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/box_slider.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle_group.h"
#include "colouring/painter.h"
#include "puzzle/ui_particle_system.h"
#include "engine/anim/particle_system_renderer.h"
#include "engine/graphics/material.h"
#include "engine/ui/canvas_group.h"
#include "platform/printer.h"
#include "services/notice_banner.h"
#include "share/save_panel.h"
#include "scenes/dialog_pictures.h"
#include "scenes/play_layout.h"
#include "scenes/scene_kit.h"
#include "scenes/survivors.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::RectTransform;
using engine::TextAnchor;
using glm::vec2;
namespace ly = engine::layout;

const Color kBar{1.0f, 1.0f, 1.0f, 1.0f};
// The tool bar's keys: home, a key for each tool of the table, then the page's five actions
// (undo, redo, start again, keep, share) and the hint.
constexpr int KeyedTools() {
  int n = 0;
  for (const app::ToolRow& row : app::kTools) n += row.key ? 1 : 0;
  return n;
}
constexpr int kKeys = 1 + KeyedTools() + 6;
// The bar's place of the first tool key that opens panel.
constexpr int KeyOpening(app::ToolPanel panel) {
  int place = 1;
  for (const app::ToolRow& row : app::kTools) {
    if (!row.key) continue;
    if (row.panel == panel) return place;
    ++place;
  }
  return 0;
}

// Where key i of the tool bar sits along a tall window's bar, as a fraction of its width.
float KeyAlong(int i) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(kKeys); }
const Color kShade{0.24f, 0.22f, 0.33f, 0.45f};
const Color kSoftTeal{0.16f, 0.66f, 0.64f, 0.22f};

// [SECTION] content --------------------------------------------------------------------------

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return app::Content::LoadClip("sounds/" + name + ".ogg"); }

// [SECTION] building blocks ------------------------------------------------------------------

// The hue slider's picture: every hue at full saturation and brightness, from where reading
// starts (the slider runs the same way).
engine::SpritePtr HueStrip() {
  auto texture = std::make_shared<engine::Texture2D>(256, 1);
  for (int x = 0; x < 256; ++x) {
    const float along = AlongReading(static_cast<float>(x) / 255.0f);
    texture->SetPixel(x, 0, app::HsvToRgb(360.0f * along, 1, 1));
  }
  texture->Apply();
  return engine::Sprite::Create(texture);
}

// A floating card: white with a soft rim, so it stands out over the white page.
void Card(RectTransform* rt, float corner) {
  Round(rt, kTrack, corner);
  Round(Fill("Face", rt, 4, 4, 4, 4), Color::white(), corner - 4)->raycastTarget = false;
}

// A round white key with an icon, at a fractional place along its parent.
RectTransform* IconKey(engine::Transform* parent, const std::string& name, const std::string& icon, float x,
                       float size = 92) {
  RectTransform* key = Box(name, parent, {x, 0.5f}, {x, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size, size});
  Round(key, Color::white(), size * 0.5f);
  RectTransform* picture = Fill("Icon", key, 12, 12, 12, 12);
  Paint(picture, Color::white(), Icon(icon))->raycastTarget = false;
  return key;
}

engine::Button* KeyButton(engine::Transform* parent, const std::string& name, const std::string& icon, float x,
                          float size = 92) {
  return IconKey(parent, name, icon, x, size)->gameObject().AddComponent<engine::Button>();
}

// A tool key: a toggle in the tool group whose ring shows while it is the tool in use.
engine::Toggle* ToolKey(engine::Transform* parent, const std::string& name, const std::string& icon, float x,
                        engine::ToggleGroup* group) {
  RectTransform* key = IconKey(parent, name, icon, x);
  RectTransform* ring = Box("Selected", key, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 104});
  ring->SetAsFirstSibling();
  Image* ringImage = Round(ring, kSoftTeal, 52);
  ringImage->raycastTarget = false;
  // The ring sits behind the key: draw it first by making the key's own picture a child.
  auto* toggle = key->gameObject().AddComponent<engine::Toggle>();
  toggle->graphic = ringImage;
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetGroup(group);
  return toggle;
}

// A dot in the lower corner of a tool's key, on a dark ring so that white shows too: the tool's
// colour, and for the brush and the eraser the width (the dot's size).
Image* KeyDot(RectTransform* key, const Color& colour, float size) {
  Round(Box("DotRing", key, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-14, 14}, {size + 8, size + 8}), kInk, (size + 8) * 0.5f)
      ->raycastTarget = false;
  Image* dot = Round(Box("Dot", key, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-14, 14}, {size, size}), colour, size * 0.5f);
  dot->raycastTarget = false;
  return dot;
}

// The width dot is made at the size of the widest line and scaled to the width in use, so it
// stays round.
constexpr float kWidestLine = 22.0f;
float WidthDot(float width) { return 10.0f + width; }

void ShowWidth(const std::vector<Ref<Image>>& dots, float width) {
  const float scale = WidthDot(width) / WidthDot(kWidestLine);
  for (const Ref<Image>& dot : dots) {
    if (!dot) continue;
    dot->transform().localScale = {scale, scale, 1.0f};
    if (engine::Transform* ring = dot->transform().parent()->Find("DotRing")) ring->localScale = {scale, scale, 1.0f};
  }
}

// A tap on a tool key that was already the tool in use (the toggle itself ignores it).
class ActiveToolTap : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
 public:
  Ref<engine::Toggle> toggle;
  std::function<void()> onTap;

  void OnPointerDown(engine::PointerEventData&) override { wasOn_ = toggle && toggle->isOn(); }
  void OnPointerClick(engine::PointerEventData&) override {
    if (wasOn_ && onTap) onTap();
    wasOn_ = false;
  }

 private:
  bool wasOn_ = false;
};

// A card in the middle of a dimmed screen, with a message and up to three choices. Each choice
// carries a picture above its words and a voice reads the message out, for children who cannot
// read yet.
struct Choice {
  std::string name, caption;
  Color colour;
  std::function<void()> action;
  ChoicePicture picture = ChoicePicture::None;
};

GameObject* Dialog(engine::Transform* root, PlayLayout& layout, const std::string& name, const std::string& message,
                   const std::vector<Choice>& choices, const std::string& voice = "") {
  RectTransform* shade = Fill(name, root);
  Paint(shade, kShade);  // takes the touches that miss the card
  RectTransform* card = RectTransform::Create("Card", shade);
  Round(card, Color::white(), 36);
  RectTransform* text = RectTransform::Create("Message", card);
  Label(text, message, 40, kInk, TextAnchor::MiddleCenter, true);
  RectTransform* row = RectTransform::Create("Choices", card);
  // Each choice: its key, and on it the picture above the words.
  struct Placed {
    RectTransform *key, *caption, *picture;
  };
  std::vector<Placed> keys;
  for (const Choice& choice : choices) {
    auto* button = MakeButton(row, choice.name, choice.caption, choice.colour, 0, 1);
    button->onClick.AddListener(choice.action);
    Placed p{dynamic_cast<RectTransform*>(&button->transform()), nullptr, nullptr};
    if (choice.picture != ChoicePicture::None) {
      p.caption = dynamic_cast<RectTransform*>(button->transform().Find("Label"));
      p.picture = RectTransform::Create("Picture", &button->transform());
      DrawChoicePicture(p.picture, choice.picture);
    }
    keys.push_back(p);
  }
  // The card in the middle: the message along its top, the choices along its bottom, reading
  // from the right in a language written right to left.
  layout.AddCard([shade, card, text, row, keys](const ly::Context& c) {
    const ly::Theme& t = c.theme;
    std::vector<ly::Node> slots;
    for (const Placed& p : keys) {
      ly::Node key = ly::Item(p.key);
      if (p.picture)
        key.Content(ly::Column({ly::Item(p.picture).Square(t.questionPicture), ly::Spacer(),
                                ly::Item(p.caption).Height(ly::Fixed(t.questionCaption))})
                        .Pad(ly::Margins{t.questionCaptionInset, t.questionPictureTop, t.questionCaptionInset,
                                         t.questionCaptionInset}));
      slots.push_back(std::move(key));
    }
    if (platform::i18n::IsRightToLeft()) std::reverse(slots.begin(), slots.end());
    return ly::Item(shade).Content(
        ly::Item(card)
            .Size(t.questionWidth, t.questionHeight)
            .Content(ly::Column({ly::Item(text).Height(ly::Fixed(t.questionLine)), ly::Spacer(),
                                 ly::Item(row)
                                     .Height(ly::Fixed(t.questionChoices))
                                     .Content(ly::Row(std::move(slots)).Gap(t.questionChoiceGap).Pad(t.questionChoiceGap * 0.5f, 0))})
                         .Pad(ly::Margins{t.cardPad, t.questionTop, t.cardPad, t.questionBottom})));
  });
  if (!voice.empty()) shade->gameObject().AddComponent<DialogVoice>()->clip = QuestionVoice(voice);
  shade->gameObject().SetActive(false);
  return &shade->gameObject();
}

// Confetti for the celebration: four frames of a paper ribbon turning over (wide, narrower,
// edge on, narrower), white to take each burst's colour.
engine::TexturePtr ConfettiSheet() {
  constexpr int kFrame = 64;
  auto texture = std::make_shared<engine::Texture2D>(4 * kFrame, kFrame, engine::Color32{255, 255, 255, 0});
  const float widths[4] = {50, 34, 10, 34};
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < kFrame; ++y)
      for (int x = 0; x < kFrame; ++x) {
        // Distance inside the ribbon's edge (half sizes: the width, and 12 across).
        const float dx = widths[f] * 0.5f - std::abs(static_cast<float>(x) + 0.5f - kFrame * 0.5f);
        const float dy = 12.0f - std::abs(static_cast<float>(y) + 0.5f - kFrame * 0.5f);
        const float a = std::clamp(std::min(dx, dy) + 0.5f, 0.0f, 1.0f);
        texture->SetPixel32(f * kFrame + x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
      }
  texture->Apply();
  return texture;
}

// The celebration over the page: five bursts of confetti in the app's colours thrown out from
// the page's middle and falling, and a card that says so.
app::Celebration* MakeCelebration(RectTransform* area) {
  RectTransform* rt = Fill("Celebration", area);
  auto* celebration = rt->gameObject().AddComponent<app::Celebration>();
  rt->gameObject().AddComponent<engine::AudioSource>();
  celebration->winSound = Clip("win");
  const engine::TexturePtr sheet = ConfettiSheet();
  const Color colours[] = {kCoral, kSun, kTeal, kGrape, Color(0.3f, 0.62f, 0.95f)};
  int n = 0;
  for (const Color& colour : colours) {
    RectTransform* at = Box("Confetti" + std::to_string(n++), rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60},
                            {0, 0});
    auto* burst = at->gameObject().AddComponent<engine::ParticleSystem>();
    burst->main.loop = false;
    burst->main.playOnAwake = false;
    burst->main.duration = 1;
    burst->main.simulationSpace = engine::SimulationSpace::Local;
    burst->main.startLifetime = {1.8f, 2.6f};
    burst->main.startSpeed = {350, 900};
    burst->main.startSize = {26, 44};
    burst->main.startRotation = {0, 360};
    burst->main.startColor = colour;
    burst->main.maxParticles = 40;
    burst->main.gravityModifier = 60;
    burst->emission.rateOverTime = 0;
    burst->emission.bursts = {{0, 22}, {0.15f, 10}};
    burst->shape.shape = engine::ShapeType::Circle;
    burst->shape.radius = 60;
    burst->colorOverLifetime.enabled = true;
    burst->colorOverLifetime.color.keys = {{0, Color::white()}, {0.8f, Color::white()}, {1, Color(1, 1, 1, 0)}};
    burst->rotationOverLifetime.enabled = true;
    burst->rotationOverLifetime.angularVelocity = {-300, 300};
    burst->textureSheetAnimation.enabled = true;
    burst->textureSheetAnimation.tilesX = 4;
    burst->textureSheetAnimation.cycleCount = 4;
    auto* renderer = at->gameObject().AddComponent<engine::ParticleSystemRenderer>();
    renderer->sharedMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    renderer->sharedMaterial->SetMainTexture(sheet);
    auto* drawn = at->gameObject().AddComponent<app::UIParticleSystem>();
    drawn->raycastTarget = false;
    // Paper colours over a white page: blended, not added.
    drawn->material = renderer->sharedMaterial;
    celebration->bursts.push_back(burst);
  }
  RectTransform* card = Box("WellDone", rt, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 190});
  card->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  Card(card, 44);
  Paint(Box("Star", card, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {34, 0}, {112, 112}), Color::white(), Icon("star"))
      ->raycastTarget = false;
  Label(Fill("Words", card, 160, 0, 20, 0), tr("Well done!"), 52, kInk, TextAnchor::MiddleLeft, true);
  card->gameObject().SetActive(false);
  celebration->card = &card->gameObject();
  return celebration;
}

// The print card, over the share panel, for the grown-up who passed the gate: the page to
// colour in by hand, or the picture as coloured, each shown; the paper it prints on.
void MakePrintChoice(engine::Transform* root, PlayLayout& layout, app::SavePanel& panel) {
  const ly::Theme& theme = ly::Theme::Current();
  RectTransform* shade = Fill("PrintChoice", root);
  Paint(shade, kShade);  // takes the touches that miss the card
  RectTransform* card = RectTransform::Create("Card", shade);
  Card(card, theme.printCorner);
  RectTransform* heading = RectTransform::Create("Heading", card);
  Label(heading, tr("What shall we print?"), theme.textHeading, kInk, TextAnchor::MiddleCenter, true);
  const Ref<app::SavePanel> self(&panel);
  struct Option {
    const char* name;
    std::string caption;
    bool coloured;
  };
  struct Parts {
    RectTransform *key, *picture, *caption;
  };
  std::vector<Parts> options;
  for (const Option& o : {Option{"PrintBlank", tr("A page to colour in"), false}, Option{"PrintColoured", tr("My picture"), true}}) {
    RectTransform* key = RectTransform::Create(o.name, card);
    Round(key, kTrack, theme.printOptionCorner);
    Round(Fill("Face", key, 4, 4, 4, 4), Color::white(), theme.printOptionCorner - 4)->raycastTarget = false;
    RectTransform* pictureRect = RectTransform::Create("Picture", key);
    Image* picture = Paint(pictureRect, Color::white());
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    RectTransform* caption = RectTransform::Create("Caption", key);
    Label(caption, o.caption, theme.textLabel, kInk, TextAnchor::MiddleCenter, true)->wrap = true;
    (o.coloured ? panel.ColouredView : panel.BlankView) = picture;
    const bool coloured = o.coloured;
    key->gameObject().AddComponent<engine::Button>()->onClick.AddListener([self, coloured] {
      if (self) self->Print(coloured);
    });
    options.push_back({key, pictureRect, caption});
  }
  RectTransform* paper = RectTransform::Create("Paper", card);
  Label(paper, tr("Printed on {paper} paper", {{"paper", platform::PaperName(platform::PaperFromEnvironment())}}),
        theme.printPaperText, kInk, TextAnchor::MiddleCenter);
  RectTransform* close = RectTransform::Create("ClosePrint", card);
  Round(close, kTrack, theme.printClose * 0.5f);
  Paint(Fill("Icon", close, 15, 15, 15, 15), Color::white(), Icon("close"))->raycastTarget = false;
  const Ref<GameObject> shadeRef(&shade->gameObject());
  close->gameObject().AddComponent<engine::Button>()->onClick.AddListener([shadeRef] {
    if (shadeRef) shadeRef->SetActive(false);
  });
  // The card in the middle: the heading, the two choices side by side, each its picture over
  // its words, the paper under them and the close key in the corner.
  layout.AddCard([shade, card, heading, options, paper, close](const ly::Context& c) {
    const ly::Theme& t = c.theme;
    std::vector<ly::Node> keys;
    for (const Parts& o : options)
      keys.push_back(ly::Item(o.key).Size(t.printOptionWidth, t.printOptionHeight).Content(
          ly::Column({ly::Item(o.picture).Square(t.printPicture), ly::Spacer(), ly::Item(o.caption).Height(ly::Fixed(t.printCaption))})
              .Pad(ly::Margins{t.printCaptionInset, t.printPictureTop, t.printCaptionInset, t.printCaptionBottom})));
    return ly::Item(shade).Content(ly::Item(card).Size(t.printWidth, t.printHeight).Content(ly::Stack({
        ly::Column({ly::Item(heading).Height(ly::Fixed(t.printHeading)), ly::Spacer(ly::Fixed(t.printHeadingGap)),
                    ly::Row(std::move(keys)).Gap(t.printOptionGap).Justify(ly::Align::Center).Height(ly::Fixed(t.printOptionHeight)),
                    ly::Spacer(ly::Fixed(t.printPaperGap)), ly::Item(paper).Height(ly::Fixed(t.printPaper)), ly::Spacer()})
            .Pad(ly::Margins{0, t.cardPad, 0, 0}),
        ly::Item(close).Square(t.printClose).Align(ly::Align::End, ly::Align::Start).Shift({-t.printCloseInset, -t.printCloseInset}),
    })));
  });
  shade->gameObject().SetActive(false);
  panel.PrintChoice = &shade->gameObject();
}

// [SECTION] the page -------------------------------------------------------------------------

// The page object: the page's image with the painter on it; the pointer entering and leaving
// it tells the screen whether it is over the page.
engine::Template PageTemplate(const app::ContextHandle& context, Ref<app::BtnEvents> events) {
  return {"Page", [context, events](GameObject& g) {
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta({1024, 1024});
            g.AddComponent<Image>();
            g.AddComponent<app::Painter>()->context = context;
            auto* session = g.AddComponent<app::PageSession>();
            session->context = context;
            context->session = session;
            g.AddComponent<app::RegionHint>();
            auto* trigger = g.AddComponent<engine::EventTrigger>();
            trigger->onPointerEnter.AddListener([events](engine::PointerEventData&) {
              if (events) events->mouseInImageArea();
            });
            trigger->onPointerExit.AddListener([events](engine::PointerEventData&) {
              if (events) events->mouseOutImageArea();
            });
          }};
}

engine::Template PenTemplate(const std::string& tag, const app::ContextHandle& context) {
  return {tag + "Pen", [tag, context](GameObject& g) {
            g.tag = tag;
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta({60, 160});
            g.AddComponent<Image>()->preserveAspect = true;
            g.AddComponent<app::SelectPen>()->context = context;
          }};
}

}  // namespace

// [SECTION] the scene ------------------------------------------------------------------------

void BuildPlay(engine::Scene& /*scene*/) {
  MakeSurvivors();

  // The main camera stays put and draws the paper behind; the page camera draws the page and
  // is the one that zooms and pans (the pan measures the finger against the still one).
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  auto* mainCamera = cameraObject->AddComponent<engine::Camera>();
  mainCamera->orthographicSize = 5;
  mainCamera->backgroundColor = kCream;
  GameObject* pageCameraObject = GameObject::Create("PageCamera");
  pageCameraObject->transform().localPosition = {0, 0, -10};
  auto* camera = pageCameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;
  camera->depth = 1;
  camera->clearFlags = engine::CameraClearFlags::Nothing;
  auto* zoom = cameraObject->AddComponent<app::CameraZoom>();
  zoom->targetCamera = camera;
  auto* drag = pageCameraObject->AddComponent<app::CameraDrag>();
  drag->targetCamera = camera;

  // The page canvas, in the world in front of the camera.
  RectTransform* pageCanvas = RectTransform::Create("ShapesCanvas");
  pageCanvas->gameObject().AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* shapes = pageCanvas->gameObject().AddComponent<app::ShapesCanvas>();
  shapes->shapesContainer = RectTransform::Create("ShapesContainer", pageCanvas);

  // The screen's UI, laid out for 1280 x 800 and scaled to fit any screen either way round. Its
  // controller holds the screen's shared state (the context), handed to every part of it.
  RectTransform* ui = RectTransform::Create("UI");
  ui->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 10;
  auto* scaler = ui->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  auto* layout = ui->gameObject().AddComponent<PlayLayout>();
  layout->scaler = scaler;
  auto* screen = ui->gameObject().AddComponent<app::GameManager>();
  const app::ContextHandle context = screen->context();
  ui->gameObject().AddComponent<engine::AudioSource>();
  const Ref<app::BtnEvents> events = ui->gameObject().AddComponent<app::BtnEvents>();
  events->context = context;
  context->pageCamera = camera;
  zoom->context = context;
  drag->context = context;
  shapes->context = context;
  context->pageCanvas = shapes;
  layout->context = context;
  shapes->shapeTemplate = PageTemplate(context, events);
  screen->TextToShare = tr(AppSettings().shareText);
  for (int i = 0; i < app::kSoundCount; ++i) context->clips[static_cast<std::size_t>(i)] = Clip(app::kSoundFiles[i]);
  context->paintSounds = {Clip("paint_1"), Clip("paint_2"), Clip("paint_3")};

  // Where the page goes: the square the layout leaves between the bars (PlayLayout places it).
  RectTransform* area = RectTransform::Create("PageArea", ui);
  app::NoticeBanner::KeepClear(area);  // a notice never covers the page
  RectTransform* marker = RectTransform::Create("PageMarker", area);
  shapes->_test = marker;
  layout->area = area;
  layout->marker = marker;
  MakeCelebration(area);

  // The panels that slide out from under the tool bar, each beside its key (the brush key for
  // widths, the zoom key for zoom). They sit in a dock of their own that the layout turns on
  // its side on a wide window, so a panel's slide carries it out of the rail sideways.
  RectTransform* dock = Fill("PanelDock", ui);
  layout->dock = dock;
  RectTransform* widths = Box("LineWidthPanel", dock, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {420, 104});
  const ly::Theme& theme = ly::Theme::Current();
  layout->panels.push_back({widths, KeyOpening(app::ToolPanel::Widths), 420});
  Card(widths, theme.panelCorner);
  RectTransform* widthRow = RectTransform::Create("Widths", widths);
  struct Width {
    const char* icon;
    float size;
  };
  const Width sizes[] = {{"width_small", 4}, {"width_medium", 10}, {"width_large", kWidestLine}};
  // The brush's and the eraser's keys show the width (their dots, made with the keys below).
  auto widthDots = std::make_shared<std::vector<Ref<Image>>>();
  const Ref<app::GameManager> controller = screen;
  std::vector<RectTransform*> widthKeys;
  for (int i = 0; i < 3; ++i) {
    float size = sizes[i].size;
    engine::Button* key = KeyButton(widthRow, sizes[i].icon, sizes[i].icon, 0, theme.panelKey);
    key->onClick.AddListener([size, widthDots, controller] {
      if (controller) controller->lineWidthEvent(size);
      ShowWidth(*widthDots, size);
    });
    widthKeys.push_back(dynamic_cast<RectTransform*>(&key->transform()));
  }
  // The three widths share the panel evenly, each key in the middle of its share.
  layout->panels.back().content = [widthRow, widthKeys](const ly::Theme& t) {
    std::vector<ly::Node> shares;
    for (RectTransform* key : widthKeys) shares.push_back(ly::Stack({ly::Item(key).Square(t.panelKey)}));
    return ly::Item(widthRow).Content(ly::Row(std::move(shares)));
  };
  screen->LineWithPanel = &widths->gameObject();

  RectTransform* zoomPanel = Box("ZoomPanel", dock, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {640, 104});
  layout->panels.push_back({zoomPanel, KeyOpening(app::ToolPanel::Zoom), 640});
  Card(zoomPanel, theme.panelCorner);
  // The keys and the slider sit straight on the panel: the zoom control slides the slider's
  // parent.
  RectTransform* zoomRow = zoomPanel;
  auto pressAndRelease = [](RectTransform* key, auto press, auto release) {
    auto* trigger = key->gameObject().AddComponent<engine::EventTrigger>();
    trigger->onPointerDown.AddListener([press](engine::PointerEventData&) {
      if (auto* z = engine::Camera::main() ? engine::Camera::main()->GetComponent<app::CameraZoom>() : nullptr) press(*z);
    });
    trigger->onPointerUp.AddListener([release](engine::PointerEventData&) {
      if (auto* z = engine::Camera::main() ? engine::Camera::main()->GetComponent<app::CameraZoom>() : nullptr) release(*z);
    });
  };
  RectTransform* zoomOut = IconKey(zoomRow, "ZoomOut", "zoom_out", 0, theme.panelKey);
  pressAndRelease(zoomOut, [](app::CameraZoom& z) { z.OnZoomOutPress(); },
                  [](app::CameraZoom& z) { z.OnZoomOutPressRelease(); });
  RectTransform* sliderRect = RectTransform::Create("ZoomSlider", zoomRow);
  Paint(sliderRect, Color(1, 1, 1, 0.001f));
  Round(Box("Track", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 14}), kTrack, 7)->raycastTarget = false;
  RectTransform* fillArea = Box("Fill Area", sliderRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 14});
  RectTransform* fill = Fill("Fill", fillArea);
  Round(fill, kTeal, 7)->raycastTarget = false;
  RectTransform* handleArea = Fill("Handle Slide Area", sliderRect, 10, 0, 10, 0);
  RectTransform* handle = Box("Handle", handleArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
  Round(handle, kTeal, 20)->raycastTarget = false;
  auto* slider = sliderRect->gameObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // The slider shows the camera's zoom and sets it; magnified is toward the zoom-in key.
  slider->minValue = zoom->cameraScope.x;
  slider->maxValue = zoom->cameraScope.y;
  slider->direction = engine::Slider::Direction::RightToLeft;
  slider->SetValueWithoutNotify(camera->orthographicSize);
  zoom->ZoomSlider = slider;
  RectTransform* zoomIn = IconKey(zoomRow, "ZoomIn", "zoom_in", 0, theme.panelKey);
  pressAndRelease(zoomIn, [](app::CameraZoom& z) { z.OnZoomInPress(); },
                  [](app::CameraZoom& z) { z.OnZoomInPressRelease(); });
  engine::Button* zoomReset = KeyButton(zoomRow, "ZoomReset", "zoom_reset", 0, theme.panelKey);
  zoomReset->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.ResetZoom(); }));
  // Zoom out, the slider taking the room left over, zoom in and back to the whole page.
  RectTransform* zoomResetRect = dynamic_cast<RectTransform*>(&zoomReset->transform());
  layout->panels.back().content = [zoomOut, sliderRect, zoomIn, zoomResetRect](const ly::Theme& t) {
    return ly::Row({ly::Item(zoomOut).Square(t.panelKey), ly::Item(sliderRect).Height(ly::Fixed(t.sliderHeight)),
                    ly::Item(zoomIn).Square(t.panelKey), ly::Item(zoomResetRect).Square(t.panelKey)})
        .Gap(t.panelGap)
        .Pad(t.panelGap, 0);
  };
  layout->panelSliders.push_back(slider);

  // The tool bar: it scrolls sideways when the screen is narrower than its keys. On a wide
  // window it is the rail down the left side, its keys on a block of their own that covers the
  // panels' closed places.
  RectTransform* bar = Row("TopPanel", ui, 0, PlayLayout::kBarHeight);
  Paint(bar, kBar);
  auto* barScroll = bar->gameObject().AddComponent<engine::ScrollRect>();
  barScroll->vertical = false;
  barScroll->movementType = engine::ScrollRect::MovementType::Clamped;
  bar->gameObject().AddComponent<engine::RectMask2D>();
  RectTransform* keys = Box("TopContent", bar, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                        {app::GameManager::kLeastBarWidth, 0});
  barScroll->content = keys;
  screen->TopPanel = barScroll;
  RectTransform* toolColumn = Box("ToolColumn", ui, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Paint(toolColumn, kBar);
  layout->bar = bar;
  layout->barContent = keys;
  layout->barScroll = barScroll;
  layout->toolColumn = toolColumn;

  auto at = [](int i) { return KeyAlong(i); };
  RectTransform* homeKey = IconKey(keys, "HomeButton", "home", at(0));
  app::NoticeBanner::KeepClear(homeKey);
  auto* tools = keys->gameObject().AddComponent<engine::ToggleGroup>();
  tools->allowSwitchOff = false;
  // One key a tool of the table, in its order after home. Each colour tool's key shows its
  // colour; a tool with line widths shows the width, and a tap on its key while it is the tool
  // opens the widths again.
  std::vector<engine::Component*> toolKeys;
  Image* penDot[3] = {};  // by ToolPens: the dot on the key of the tool whose pens show
  for (const app::ToolRow& row : app::kTools) {
    if (!row.key) continue;
    engine::Toggle* key = ToolKey(keys, row.key, row.icon, at(1 + static_cast<int>(toolKeys.size())), tools);
    toolKeys.push_back(key);
    const app::PaintTool tool = row.tool;
    key->onValueChanged.AddListener([events, tool](bool on) {
      if (events) events->ChooseTool(tool, on);
    });
    if (tool == context->tool) key->SetIsOnWithoutNotify(true);
    auto* keyRect = dynamic_cast<RectTransform*>(&key->transform());
    const bool widths = row.panel == app::ToolPanel::Widths;
    if (row.pens == app::ToolPens::None && !widths) continue;
    Image* dot = KeyDot(keyRect, Color::white(), widths ? WidthDot(kWidestLine) : 24);
    penDot[static_cast<int>(row.pens)] = dot;
    if (!widths) continue;
    widthDots->push_back(dot);
    auto* tap = key->gameObject().AddComponent<ActiveToolTap>();
    tap->toggle = key;
    tap->onTap = [events] {
      if (events) events->OpenWidths();
    };
  }
  ShowWidth(*widthDots, context->lineWidth);
  const int firstAction = 1 + static_cast<int>(toolKeys.size());
  auto* undo = KeyButton(keys, "UndoButton", "undo", at(firstAction));
  auto* redo = KeyButton(keys, "RedoButton", "redo", at(firstAction + 1));
  // With nothing to undo or redo the arrow fades, rather than the key looking pressed.
  for (engine::Button* key : {undo, redo}) {
    key->targetGraphic = key->transform().Find("Icon")->GetComponent<Image>();
    key->colors.disabledColor = Color(1, 1, 1, 0.3f);
  }
  undo->onClick.AddListener([context] {
    if (app::PageSession* page = context->session.get()) page->Undo();
  });
  redo->onClick.AddListener([context] {
    if (app::PageSession* page = context->session.get()) page->Redo();
  });
  auto* trash = KeyButton(keys, "TrashButton", "trash", at(firstAction + 2));
  auto* keep = KeyButton(keys, "KeepButton", "check", at(firstAction + 3));
  auto* share = KeyButton(keys, "ShareButton", "share", at(firstAction + 4));
  // The hint: the regions still blank twinkle for a moment.
  auto* hint = KeyButton(keys, "HintButton", "star", at(firstAction + 5));
  hint->onClick.AddListener([context] {
    if (app::PageSession* page = context->session.get())
      if (auto* twinkle = page->GetComponent<app::RegionHint>()) twinkle->Show();
  });
  // On a wide rail the page's actions stand in the outer column, home at the top, and the
  // tools in the inner one, beside the column their panels open into.
  {
    auto place = [&](engine::Component* key, int column, int row) {
      layout->keys.push_back({dynamic_cast<RectTransform*>(&key->transform()),
                              at(static_cast<int>(layout->keys.size())), column, row});
    };
    place(homeKey, 0, 0);
    for (std::size_t i = 0; i < toolKeys.size(); ++i) place(toolKeys[i], 1, 1 + static_cast<int>(i));
    int row = 1;
    for (engine::Component* key : {undo, redo, trash, keep, share}) place(key, 0, row++);
    place(hint, 1, 1 + static_cast<int>(toolKeys.size()));
  }

  // The pen strip and the current colour.
  RectTransform* strip = Box("PenStrip", ui, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, PlayLayout::kStripHeight});
  layout->strip = strip;
  Round(strip, kBar, 40);
  RectTransform* current = Box("CurrentColour", strip, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {90, 0}, {120, 120});
  Round(current, kTrack, 60)->raycastTarget = false;
  RectTransform* swatch = Box("Swatch", current, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Image* swatchImage = Round(swatch, Color::white(), 50);
  swatchImage->raycastTarget = false;
  auto* currentBrush = current->gameObject().AddComponent<app::Brush>();
  currentBrush->image = swatchImage;
  context->currentBrush = currentBrush;

  RectTransform* pens = Fill("Pens", strip, 170, 0, 160, 0);
  layout->current = current;
  layout->pens = pens;
  auto* penScroll = pens->gameObject().AddComponent<engine::ScrollRect>();
  penScroll->vertical = false;
  pens->gameObject().AddComponent<engine::RectMask2D>();
  Paint(pens, Color(1, 1, 1, 0.001f));  // the strip takes drags between pens too
  RectTransform* penParent = Box("PenParent", pens, {0, 0.38f}, {0, 0.38f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  penScroll->content = penParent;
  auto* generator = strip->gameObject().AddComponent<app::ColorGenerateur>();
  generator->context = context;
  context->pens = generator;
  generator->Bucket = PenTemplate("Bucket", context);
  generator->Brush = PenTemplate("Brush", context);
  generator->PenParent = penParent;
  generator->BucketDistance = 80;
  generator->BrushDistance = 80;
  generator->BucketKey = penDot[static_cast<int>(app::ToolPens::Bucket)];
  generator->BrushKey = penDot[static_cast<int>(app::ToolPens::Brush)];

  // The colour picker: a swatch at the end of the strip opens a card with the saturation and
  // brightness square, the hue slider and a preview; the tick closes it and makes the colour
  // current. The panel is made hidden, so the picker starts closed.
  RectTransform* pickerPanel = Fill("ColorPickerPanel", ui);
  pickerPanel->gameObject().SetActive(false);
  Paint(pickerPanel, kShade);  // takes the touches around the card
  RectTransform* pickerCard = RectTransform::Create("Card", pickerPanel);
  Card(pickerCard, theme.pickerCorner);
  RectTransform* square = RectTransform::Create("Square", pickerCard);
  square->gameObject().AddComponent<engine::RawImage>();
  auto* box = square->gameObject().AddComponent<engine::BoxSlider>();
  RectTransform* ring = Box("Handle", square, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {36, 36});
  Round(ring, Color::white(), 18)->raycastTarget = false;
  Round(Fill("Hole", ring, 6, 6, 6, 6), kInk, 12)->raycastTarget = false;
  box->handleRect = ring;
  auto* picker = square->gameObject().AddComponent<app::ColorPicker>();
  picker->context = context;
  RectTransform* hueRect = RectTransform::Create("HueSlider", pickerCard);
  Paint(hueRect, Color::white(), HueStrip());
  RectTransform* hueArea = Fill("Handle Slide Area", hueRect, 10, 0, 10, 0);
  RectTransform* hueHandle = Box("Handle", hueArea, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {26, 20});
  Round(hueHandle, kInk, 12)->raycastTarget = false;
  Round(Fill("Face", hueHandle, 5, 5, 5, 5), Color::white(), 8)->raycastTarget = false;
  auto* hue = hueRect->gameObject().AddComponent<engine::Slider>();
  hue->handleRect = hueHandle;
  hue->direction = InReadingDirection(engine::Slider::Direction::LeftToRight);
  Ref<app::ColorPicker> pickerRef = picker;
  hue->onValueChanged.AddListener([pickerRef](float v) {
    if (pickerRef) pickerRef->SliderHueChanged(v);
  });
  RectTransform* pickedPreview = RectTransform::Create("Preview", pickerCard);
  Round(pickedPreview, kTrack, theme.pickerKey * 0.5f)->raycastTarget = false;
  Image* previewFace = Round(Fill("Face", pickedPreview, 6, 6, 6, 6), Color::white(), 42);
  previewFace->raycastTarget = false;
  previewFace->gameObject().AddComponent<app::ColorImage>()->picker = picker;
  Ref<GameObject> pickerPanelRef = &pickerPanel->gameObject();
  RectTransform* closeKey = RectTransform::Create("ClosePicker", pickerCard);
  Round(closeKey, kTrack, theme.pickerKey * 0.5f);
  Paint(Fill("Icon", closeKey, 10, 10, 10, 10), Color::white(), Icon("check"))->raycastTarget = false;
  closeKey->gameObject().AddComponent<engine::Button>()->onClick.AddListener([pickerPanelRef] {
    if (pickerPanelRef) pickerPanelRef->SetActive(false);
  });
  // The card in the middle: the square, the hue slider under it, and at the bottom the preview
  // beside the tick.
  layout->AddCard([pickerPanel, pickerCard, square, hueRect, pickedPreview, closeKey](const ly::Context& c) {
    const ly::Theme& t = c.theme;
    return ly::Item(pickerPanel).Content(ly::Item(pickerCard).Size(t.pickerWidth, t.pickerHeight).Content(
        ly::Column({ly::Item(square).Square(t.pickerSquare), ly::Spacer(ly::Fixed(t.pickerGap)),
                    ly::Item(hueRect).Size(t.pickerSquare, t.sliderHeight), ly::Spacer(),
                    ly::Row({ly::Item(pickedPreview).Square(t.pickerKey), ly::Item(closeKey).Square(t.pickerKey)})
                        .Gap(t.pickerKeyGap)
                        .Justify(ly::Align::Center)
                        .Height(ly::Fixed(t.pickerKey))})
            .Pad(ly::Margins{0, t.pickerTop, 0, t.pickerBottom})));
  });
  RectTransform* opener = Box("ColorPickerButton", strip, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 0}, {116, 116});
  Round(opener, kTrack, 58)->raycastTarget = false;
  Image* openerFace = Round(Fill("Face", opener, 6, 6, 6, 6), Color::white(), 52);
  Paint(Fill("Icon", &openerFace->transform(), 16, 16, 16, 16), Color::white(), Icon("palette"))->raycastTarget = false;
  auto* selector = openerFace->gameObject().AddComponent<app::ColorPickerSelector>();
  selector->context = context;
  selector->picker = picker;
  selector->ColorPickerPanel = &pickerPanel->gameObject();
  selector->BgImage = openerFace;
  layout->opener = opener;

  // Dialogs, over everything.
  GameObject* home = Dialog(ui, *layout, "HomePanel", tr("Keep your picture?"),
                            {{"KeepAndGoHome", tr("Keep it"), kTeal, OnEvents([](app::BtnEvents& e) { e.SaveCurrentImage(true); }),
                              ChoicePicture::KeepPage},
                             {"GoHome", tr("No thanks"), kCoral, OnEvents([](app::BtnEvents& e) { e.LoadScene("Main"); }),
                              ChoicePicture::GoHome},
                             {"StayHere", tr("Stay"), kGrape,
                              [] {
                                if (GameObject* g = GameObject::Find("HomePanel")) g->SetActive(false);
                              },
                              ChoicePicture::KeepColouring}},
                            "say_keep_picture");
  GameObject* deleteAll = Dialog(ui, *layout, "DeleteAll", tr("Start this page again?"),
                                 {{"EraseAll", tr("Start again"), kCoral,
                                   [events] {
                                     if (events) events->Erase();
                                     if (GameObject* g = GameObject::Find("DeleteAll")) g->SetActive(false);
                                   },
                                   ChoicePicture::StartAgain},
                                  {"KeepColouring", tr("Keep colouring"), kTeal,
                                   [] {
                                     if (GameObject* g = GameObject::Find("DeleteAll")) g->SetActive(false);
                                   },
                                   ChoicePicture::KeepColouring}},
                                 "say_start_again");
  screen->HomePanel = home;
  Ref<GameObject> homeRef = home, deleteRef = deleteAll;
  homeKey->gameObject().AddComponent<engine::Button>()->onClick.AddListener([homeRef, events] {
    if (homeRef && events) events->ShowObject(homeRef.get());
  });
  trash->onClick.AddListener([deleteRef, events] {
    if (deleteRef && events) events->ShowObject(deleteRef.get());
  });
  keep->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.SaveCurrentImage(false); }));

  // The save and share panel: the painted page with its keys (save, share, print, close). It
  // waits above the screen and slides down when shown.
  RectTransform* sharePanel = Box("SharePanel", ui, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 730}, {620, 720});
  Card(sharePanel, 40);
  Label(Row("Heading", sharePanel, 24, 60), tr("Your picture"), 40, kInk, TextAnchor::MiddleCenter, true);
  RectTransform* preview = Box("Preview", sharePanel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {460, 460});
  Round(preview, kTrack, 20)->raycastTarget = false;
  Image* previewImage = Paint(Fill("Page", preview, 6, 6, 6, 6), Color::white());
  previewImage->raycastTarget = false;
  RectTransform* shareKeys = Box("Keys", sharePanel, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-40, 120});
  auto* savePanel = sharePanel->gameObject().AddComponent<app::SavePanel>();
  savePanel->SaveBtn = KeyButton(shareKeys, "SaveToGallery", "save", 0.125f, 104);
  savePanel->ShareBtn = KeyButton(shareKeys, "SharePicture", "share", 0.375f, 104);
  savePanel->PrintBtn = KeyButton(shareKeys, "PrintPicture", "print", 0.625f, 104);
  savePanel->CloseBtn = KeyButton(shareKeys, "CloseShare", "close", 0.875f, 104);
  savePanel->ImageView = previewImage;
  // A share and a print leave the app: a grown-up says so first.
  savePanel->askFirst = app::ParentGate::Ask;
  MakePrintChoice(ui, *layout, *savePanel);
  sharePanel->gameObject().SetActive(false);
  Ref<GameObject> shareRef = &sharePanel->gameObject();
  share->onClick.AddListener([shareRef, events] {
    if (shareRef && events) events->ShowObject(shareRef.get());
  });

  layout->Apply();
}

}  // namespace scenes
