// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/studio_kit.h"

#include <map>

#include "album/content.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_layout.h"
#include "platform/preference_store.h"
#include "scenes/scene_kit.h"

namespace scenes::studio {

using engine::Color;
using engine::RectTransform;

// Builds the pieces a studio screen is assembled from: its camera, a canvas that is laid out to
// the window, the title bar, the round keys and the click sound. Each builder hangs its objects
// under the parent or owner it is given and returns a pointer through which the caller adds
// listeners or layout. Both kinds of key share one face, and their icons come from a picture cache
// that lasts between calls.
engine::Camera* MainCamera(glm::vec3 position) {
  engine::GameObject* g = engine::GameObject::Create("Main Camera");
  g->tag = "MainCamera";
  g->transform().localPosition = position;
  auto* camera = g->AddComponent<engine::Camera>();
  camera->backgroundColor = kCream;
  return camera;
}

engine::SpritePtr Picture(const std::string& name) {
  static std::map<std::string, engine::SpritePtr> loaded;
  // The cache is keyed by the resolved path, not the bare name. A failed load leaves the slot
  // null, so the next call for that picture tries again and logs again.
  auto& slot = loaded[app::Content::Path("studio/" + name + ".png")];
  if (!slot) {
    std::string error;
    slot = app::Content::LoadSprite("studio/" + name + ".png", error);
    if (!slot) engine::Debug::LogError(error);
  }
  return slot;
}

RectTransform* LaidOutCanvas(const std::string& name, engine::Camera* camera, int sortingOrder) {
  RectTransform* root = RectTransform::Create(name);
  auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
  canvas->sortingOrder = sortingOrder;
  if (camera) {
    canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5;
  }
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
  // The layout has no description yet: the caller sets describe and then calls Relayout, as
  // BuildStudio does.
  root->gameObject().AddComponent<engine::layout::ScreenLayout>();
  return root;
}

namespace {
// The look of a key: a white disc with the icon inset on it.
RectTransform* KeyFace(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon,
                       glm::vec2 anchor, glm::vec2 position, float size) {
  RectTransform* key = Box(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
  Round(key, Color::white(), size * 0.5f);
  // The inset applies to each side, so a key of 100 has an icon of 70.
  const float inset = size * 0.15f;
  // The icon may be null, as for the softness key, which puts its own dot on the disc.
  if (icon) Paint(Fill("Icon", key, inset, inset, inset, inset), Color::white(), icon)->raycastTarget = false;
  return key;
}
}  // namespace

engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon,
                         glm::vec2 anchor, glm::vec2 position, float size) {
  return KeyFace(parent, name, icon, anchor, position, size)->gameObject().AddComponent<engine::Button>();
}

engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon,
                         float size) {
  // Centred on the parent, so the key keeps its size and stays in the middle when the layout
  // resizes its cell.
  return RoundKey(parent, name, icon, {0.5f, 0.5f}, {0, 0}, size);
}

engine::Toggle* ToolKey(engine::Transform* parent, const std::string& name, const engine::SpritePtr& icon, float size,
                        engine::ToggleGroup* group) {
  RectTransform* key = KeyFace(parent, name, icon, {0.5f, 0.5f}, {0, 0}, size);
  // The extra is shared by both sides: with toolRing at 10 the ring shows 5 beyond the disc all
  // round.
  const float ringSide = size + engine::layout::Theme::Current().studio.toolRing;
  RectTransform* ring = Box("Selected", key, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {ringSide, ringSide});
  // First among the key's children, so the icon is drawn over the ring.
  ring->SetAsFirstSibling();
  engine::Image* ringImage = Round(ring, Color(kTeal.r, kTeal.g, kTeal.b, 0.35f), ringSide * 0.5f);
  ringImage->raycastTarget = false;
  auto* toggle = key->gameObject().AddComponent<engine::Toggle>();
  toggle->graphic = ringImage;
  // The key joins the group switched off; the caller picks the starting tool, as BuildStudio does
  // with the brush.
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetGroup(group);
  return toggle;
}

RectTransform* TitleBar(RectTransform* root, const std::string& title, std::function<void()> home) {
  const engine::layout::Theme& t = engine::layout::Theme::Current();
  const engine::layout::StudioMeasures& m = t.studio;
  RectTransform* bar = Row("TitleBar", root, 0, t.titleBarHeight);
  Paint(bar, Color::white());
  // The position is the key's centre, hence the half key: an inset of 20 and a key of 80 put it at
  // 60.
  RoundKey(bar, "HomeButton", Icon("home"), {0, 0.5f}, {t.barEndInset + t.barKey * 0.5f, 0}, t.barKey)
      ->onClick.AddListener(std::move(home));
  // Anchored to the bar's full height, so the zero height means no difference from the bar.
  Label(Box("Title", bar, {0, 0}, {0, 1}, {0, 0.5f}, {m.titleLeft, 0}, {m.titleWidth, 0}), title, t.textHeading, kInk,
        engine::TextAnchor::MiddleLeft, true);
  return bar;
}

engine::AudioSource* ScreenSound(engine::GameObject& owner) {
  auto* source = owner.AddComponent<engine::AudioSource>();
  source->clip = app::Content::LoadClip("sounds/click.ogg");
  return source;
}

void Click(const engine::Ref<engine::AudioSource>& source) {
  if (source && source->clip) source->PlayOneShot(source->clip);
}

}  // namespace scenes::studio
