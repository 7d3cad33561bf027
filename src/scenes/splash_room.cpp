// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "SplashRoom" scene, top to bottom: the room's camera (perspective, widening its view on
// a tall screen), the room (floor, walls and ceiling, each a surface with a collider) and the
// toy blocks standing in it, the painter with its decal template and its debug rays, and the
// UI over it: the title bar (home to the studio, the rays switch, clean up), the row of
// paint colours and a hint that goes once the first splash lands.
#include "scenes/splash_room.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "album/content.h"
#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "painting/paint_decal.h"
#include "painting/painter_script.h"
#include "painting/splash_rays.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"
#include "scenes/studio.h"
#include "scenes/studio_kit.h"
#include "scenes/survivors.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;
using engine::Ref;
using engine::RectTransform;
using glm::vec3;

// The light the room's faces are shaded by: from above, a little from the front right.
const vec3 kLight = glm::normalize(vec3(0.35f, 1.0f, -0.55f));

// The paint colours a child can throw.
const Color kPaints[] = {{0.96f, 0.26f, 0.30f}, {1.0f, 0.60f, 0.12f}, {1.0f, 0.86f, 0.16f}, {0.30f, 0.80f, 0.35f},
                         {0.20f, 0.62f, 0.98f}, {0.58f, 0.38f, 0.92f}, {0.98f, 0.42f, 0.72f}};

Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Color Shade(const Color& c, vec3 normal) {
  const float k = 0.8f + 0.2f * std::max(0.0f, glm::dot(normal, kLight));
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// [SECTION] pictures ----------------------------------------------------------------------------

// Warm wooden planks running away from the camera, over the whole floor.
engine::TexturePtr FloorTexture() {
  constexpr int kSide = 512, kPlanks = 8;
  auto t = std::make_shared<engine::Texture2D>(kSide, kSide);
  t->name = "Room floor";
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int plank = x * kPlanks / kSide;
      const int within = x - plank * kSide / kPlanks;
      // Each plank its own shade and its own joints along its length.
      const float tone = 0.92f + 0.06f * std::sin(static_cast<float>(plank) * 2.7f);
      const int joint = (y + plank * 97) % 256;
      const float grain = 0.03f * std::sin(static_cast<float>(y) * 0.11f + static_cast<float>(plank) * 1.3f);
      float k = tone + grain;
      if (within < 3 || joint < 3) k *= 0.78f;
      const Color c{0.93f * k, 0.76f * k, 0.56f * k, 1};
      t->data()[static_cast<std::size_t>(y) * kSide + x] = engine::Color32(c);
    }
  t->MarkChanged({0, 0, kSide, kSide});
  t->Apply();
  return t;
}

// [SECTION] the room ------------------------------------------------------------------------------

// A flat surface of the room: a quad facing into the room, with a thin box behind it that
// rays meet. corners run bottom-left, top-left, top-right, bottom-right seen from the room.
GameObject* Surface(const std::string& name, const vec3 (&corners)[4], Color top, Color bottom,
                    engine::TexturePtr texture = nullptr) {
  GameObject* g = GameObject::Create(name);
  auto* mesh = g->AddComponent<MeshRenderer>();
  const vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
  mesh->AddQuad(corners);
  mesh->vertices[0].color = mesh->vertices[3].color = Shade(bottom, normal);
  mesh->vertices[1].color = mesh->vertices[2].color = Shade(top, normal);
  mesh->texture = std::move(texture);
  mesh->subdivisions = 8;
  auto* box = g->AddComponent<engine::BoxCollider>();
  const vec3 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
  const vec3 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
  box->center = (lo + hi) * 0.5f - normal * 0.1f;
  box->size = hi - lo + glm::abs(normal) * 0.2f;
  return g;
}

// A toy block: a box of the given size standing on the floor, turned about its upright axis,
// each face shaded by the light.
GameObject* Block(const std::string& name, vec3 base, vec3 size, float turn, Color colour) {
  GameObject* g = GameObject::Create(name);
  g->transform().localPosition = base + vec3(0, size.y * 0.5f, 0);
  g->transform().SetEulerAngles({0, turn, 0});
  auto* mesh = g->AddComponent<MeshRenderer>();
  mesh->sortingOrder = 1;
  mesh->subdivisions = 3;
  const vec3 h = size * 0.5f;
  // Each face as seen from outside: its normal, and its right and up directions.
  struct Face {
    vec3 n, right, up;
  } faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
               {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
  const glm::quat turnQ = g->transform().rotation();
  for (const Face& f : faces) {
    const vec3 c = f.n * h, r = f.right * h, u = f.up * h;
    const vec3 q[4] = {c - r - u, c - r + u, c + r + u, c + r - u};
    const bool upright = f.n.y == 0;
    mesh->AddQuad(q, {0, 0, 1, 1}, Shade(upright ? colour : Darker(colour, 1.05f), turnQ * f.n));
  }
  g->AddComponent<engine::BoxCollider>()->size = size;
  return g;
}

// The decal the painter copies: a splat in the chosen paint colour.
engine::Template DecalTemplate(Color paint) {
  return {"PaintDecal", [paint](GameObject& g) {
            auto* mesh = g.AddComponent<MeshRenderer>();
            const float h = 0.25f;
            const vec3 q[4] = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
            mesh->AddQuad(q);
            mesh->texture = app::PaintDecal::SplatTexture();
            mesh->color = paint;
            mesh->sortingOrder = 2;  // when it finds no surface it still draws over the room
            auto* decal = g.AddComponent<app::PaintDecal>();
            decal->size = 2 * h;
            decal->lifetime = app::PainterScript::kDecalLifetime;
            decal->paint = paint;
          }};
}

// [SECTION] the screen's controller ---------------------------------------------------------------

// Keeps the room in view on any screen: a wide screen sees it through a 56-degree view, a
// tall one widens the view towards the width of that and looks a little lower, at the floor
// and the blocks rather than the ceiling.
class RoomCamera : public engine::Component {
 public:
  vec3 target{0, 1.25f, 4.0f};

  void Awake() override { Aim(); }
  void LateUpdate() override { Aim(); }

 private:
  void Aim() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) return;
    const float lower = std::clamp(1.0f - camera->aspect(), 0.0f, 0.5f) * 1.2f;
    const vec3 eye = transform().position();
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - vec3(0, lower, 0) - eye), {0, 1, 0}));
    const float aspect = camera->aspect();
    const float wideHalf = std::tan(glm::radians(28.0f)) * 16.0f / 9.0f;
    const float half = std::max(std::tan(glm::radians(28.0f)), wideHalf / aspect * 0.62f);
    camera->fieldOfView = glm::degrees(2 * std::atan(half));
  }
};

class SplashRoomScreen : public engine::Component {
 public:
  Ref<app::PainterScript> painter;
  Ref<engine::GameObject> hint;
  Ref<engine::AudioSource> sound;
  std::shared_ptr<engine::AudioClip> splat;

  void Update() override {
    if (app::BackPressed()) Leave();
    // The hint goes with the first splash; each splash makes a sound.
    if (painter && painter->mHitPoint != lastSplash_) {
      lastSplash_ = painter->mHitPoint;
      if (hint) hint->SetActive(false);
      if (sound && splat) sound->PlayOneShot(splat);
    }
  }

  void UsePaint(Color c) {
    if (painter) painter->PaintTemplate = DecalTemplate(c);
  }

  void CleanUp() {
    studio::Click(sound);
    for (app::PaintDecal* d : GameObject::FindObjectsOfType<app::PaintDecal>()) engine::Destroy(&d->gameObject());
  }

  void Leave() {
    studio::Click(sound);
    engine::SceneManager::LoadScene(kStudioScene);
  }

 private:
  vec3 lastSplash_{0.0f};
};

}  // namespace

// [SECTION] the scene -------------------------------------------------------------------------------

void BuildSplashRoom(engine::Scene& /*scene*/) {
  MakeSurvivors();

  engine::Camera* camera = studio::MainCamera({0, 1.9f, -2.6f});
  camera->orthographic = false;
  camera->nearClipPlane = 0.1f;
  camera->gameObject().AddComponent<RoomCamera>();

  // The room: 8 wide, 4 high, from behind the camera to the back wall.
  const float x0 = -4, x1 = 4, z0 = -4, z1 = 6, top = 4;
  // (The ceiling faces away from the light; its colour makes up for the shade.)
  const Color sky{0.76f, 0.89f, 0.99f}, butter{1.0f, 0.94f, 0.74f}, cream{1.25f, 1.23f, 1.17f};
  Surface("Floor", {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, Color::white(), Color::white(), FloorTexture());
  Surface("BackWall", {{x0, 0, z1}, {x0, top, z1}, {x1, top, z1}, {x1, 0, z1}}, sky, Darker(sky, 0.88f));
  Surface("LeftWall", {{x0, 0, z0}, {x0, top, z0}, {x0, top, z1}, {x0, 0, z1}}, butter, Darker(butter, 0.88f));
  Surface("RightWall", {{x1, 0, z1}, {x1, top, z1}, {x1, top, z0}, {x1, 0, z0}}, butter, Darker(butter, 0.88f));
  Surface("Ceiling", {{x0, top, z1}, {x0, top, z0}, {x1, top, z0}, {x1, top, z1}}, cream, cream);

  // Toy blocks.
  Block("BigBlock", {-2.1f, 0, 2.6f}, {1.4f, 1.4f, 1.4f}, 18, {0.98f, 0.55f, 0.50f});
  Block("Tower", {2.3f, 0, 3.6f}, {0.9f, 2.6f, 0.9f}, -12, {0.45f, 0.70f, 0.98f});
  Block("SmallBlock", {0.5f, 0, 0.9f}, {0.8f, 0.8f, 0.8f}, 30, {1.0f, 0.85f, 0.35f});
  Block("Bench", {-0.4f, 0, 4.6f}, {2.2f, 0.55f, 0.8f}, 0, {0.55f, 0.85f, 0.55f});

  // The painter, its decal template and its debug rays.
  GameObject* painterObject = GameObject::Create("Painter");
  auto* painter = painterObject->AddComponent<app::PainterScript>();
  painter->PaintTemplate = DecalTemplate(kPaints[4]);
  GameObject* raysObject = GameObject::Create("SplashRays");
  auto* raysMesh = raysObject->AddComponent<MeshRenderer>();
  raysMesh->sortingOrder = 100;
  auto* rays = raysObject->AddComponent<app::SplashRays>();
  rays->SetEnabled(false);

  // The UI over the room.
  engine::layout::ScreenLayout* layout = nullptr;
  RectTransform* root = MakeScreenCanvas("Canvas", layout);
  auto* screen = root->gameObject().AddComponent<SplashRoomScreen>();
  screen->painter = painter;
  screen->sound = studio::ScreenSound(root->gameObject());
  screen->splat = app::Content::LoadClip("sounds/paint_2.ogg");
  Ref<SplashRoomScreen> self = screen;
  auto act = [self](auto fn) {
    return [self, fn] {
      if (self) fn(*self);
    };
  };
  RectTransform* bar = studio::TitleBar(root, tr("Splash room"), act([](SplashRoomScreen& s) { s.Leave(); }));
  engine::Button* clean = studio::RoundKey(bar, "CleanButton", Icon("trash"), {1, 0.5f}, {0, 0}, 84);
  clean->onClick.AddListener(act([](SplashRoomScreen& s) { s.CleanUp(); }));
  auto* switches = bar->gameObject().AddComponent<engine::ToggleGroup>();
  switches->allowSwitchOff = true;
  engine::Toggle* raysKey = studio::ToolKey(bar, "RaysButton", studio::Picture("rays"), 84, switches);
  auto* raysRect = dynamic_cast<RectTransform*>(&raysKey->transform());
  Ref<app::SplashRays> raysRef = rays;
  raysKey->onValueChanged.AddListener([raysRef, self](bool on) {
    if (self) studio::Click(self->sound);
    if (raysRef) raysRef->SetEnabled(on);
  });

  // The paint colours, in a pill along the bottom.
  RectTransform* paints = RectTransform::Create("PaintColours", root);
  Round(paints, Color(1, 1, 1, 0.94f), 54);
  auto* colours = paints->gameObject().AddComponent<engine::ToggleGroup>();
  colours->allowSwitchOff = false;
  std::vector<RectTransform*> cells;
  for (std::size_t i = 0; i < std::size(kPaints); ++i) {
    RectTransform* cell = RectTransform::Create("Paint" + std::to_string(i), paints);
    cells.push_back(cell);
    RectTransform* ring = Box("Selected", cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {86, 86});
    engine::Image* ringImage = Round(ring, kInk, 43);
    ringImage->raycastTarget = false;
    Round(Box("Pot", cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {70, 70}), kPaints[i], 35);
    auto* toggle = cell->gameObject().AddComponent<engine::Toggle>();
    toggle->graphic = ringImage;
    toggle->SetIsOnWithoutNotify(i == 4);
    toggle->SetGroup(colours);
    const Color paint = kPaints[i];
    toggle->onValueChanged.AddListener([self, paint](bool on) {
      if (!on || !self) return;
      studio::Click(self->sound);
      self->UsePaint(paint);
    });
  }
  RectTransform* hint = RectTransform::Create("Hint", root);
  Round(hint, Color(1, 1, 1, 0.9f), 35)->raycastTarget = false;
  Label(hint, tr("Tap a wall or a block to splash paint!"), 32, kInk, engine::TextAnchor::MiddleCenter, true);
  screen->hint = &hint->gameObject();

  // The bar along the top with its keys at its end; the hint over the strip of paints along
  // the bottom.
  auto* cleanRect = dynamic_cast<RectTransform*>(&clean->transform());
  layout->describe = [bar, raysRect, cleanRect, paints, cells, hint](const engine::layout::Context& c) {
    namespace ly = engine::layout;
    const ly::Theme& t = c.theme;
    std::vector<ly::Node> pots;
    for (RectTransform* cell : cells) pots.push_back(ly::Item(cell).Square(t.choiceCell));
    const float stripWidth = static_cast<float>(cells.size()) * t.choiceCell + 2 * t.stripInset;
    return ly::Column({
        ly::Item(bar).Height(ly::Fixed(t.titleBarHeight)).Content(
            ly::Row({ly::Spacer(), ly::Item(raysRect).Square(t.barKey), ly::Spacer(ly::Fixed(t.barKeyGap)),
                     ly::Item(cleanRect).Square(t.barKey), ly::Spacer(ly::Fixed(t.barEndInset))})),
        ly::Spacer(),
        ly::Item(hint).Size(t.hintWidth, t.hintHeight),
        ly::Spacer(ly::Fixed(t.hintGap)),
        ly::Item(paints).Size(stripWidth, t.stripHeight).Content(ly::Row(std::move(pots)).Pad(t.stripInset, 0)),
        ly::Spacer(ly::Fixed(t.stripLift)),
    });
  };
  layout->Relayout();
}

}  // namespace scenes
