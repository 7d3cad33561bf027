// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak/session_generator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "album/sprite_manager.h"
#include "services/parent_gate.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/selectable.h"

namespace soak {
namespace {

using platform::InputEvent;
using platform::InputEventType;
using platform::KeyCode;

// Draws one user action at a time from a seeded generator and the live state of the app. Next
// answers an open gate or picks a family of action by one roll, and helpers fill in the place,
// distance or keys. Helpers that aim at a control or at the page fall back to a gesture anywhere
// when there is nothing to aim at. All draws share rng_, so adding, removing or moving one changes
// every later action of a seed.
struct ScreenRect {
  float x0, y0, x1, y1;
};

// Where a control shows on screen, clipped to the screen; false when it does not show.
bool OnScreen(engine::Selectable& control, int width, int height, ScreenRect& out) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&control.transform());
  engine::Canvas* canvas = control.GetComponentInParent<engine::Canvas>();
  if (rect == nullptr || canvas == nullptr) return false;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Camera* camera = canvas->rootCanvas()->eventCamera();
  // Corners 0 and 2 are used as the ends of a diagonal; the min and max below put them in order
  // whichever way they project.
  const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  out = {std::max(0.0f, std::min(a.x, b.x)), std::max(0.0f, std::min(a.y, b.y)),
         std::min(static_cast<float>(width - 1), std::max(a.x, b.x)),
         std::min(static_cast<float>(height - 1), std::max(a.y, b.y))};
  // Clipping turns a control beyond the edge inside out: at width 1280, one from 1300 to 1400
  // becomes 1300 to 1279, a width of -21, and is refused. Slivers under 2 pixels are refused too.
  return out.x1 - out.x0 >= 2 && out.y1 - out.y0 >= 2;
}

InputEvent Key(InputEventType type, KeyCode key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

// Rounds to one decimal to keep script lines short: 12.34 becomes 123.4, then 123, then 12.3.
std::string Number(float v) { return fmt::format("{}", std::round(v * 10.0f) / 10.0f); }

}  // namespace

SessionGenerator::SessionGenerator(std::uint64_t seed, Focus focus, int width, int height)
    : rng_(seed), focus_(focus), width_(width), height_(height) {}

// The range ends at the last pixel, 1279 for a width of 1280, so a point never falls off the
// screen.
float SessionGenerator::X() { return std::uniform_real_distribution<float>(0.0f, static_cast<float>(width_ - 1))(rng_); }
float SessionGenerator::Y() { return std::uniform_real_distribution<float>(0.0f, static_cast<float>(height_ - 1))(rng_); }

Action SessionGenerator::Next() {
  const std::string scene = engine::SceneManager::GetActiveScene().name;
  const bool colouring = scene == "Play";
  // One roll serves all the branches below. The limits are cumulative, so the share of a branch is
  // its limit minus the one before it, in thousandths.
  const int roll = Int(0, 999);
  ++actionsOn_[scene];

  // The gate before a way out: a grown-up types the answer, or the child taps about.
  if (app::ParentGate* gate = app::ParentGate::instance.get(); gate != nullptr && gate->isOpen() && Chance(0.6)) {
    // Taken for about six in ten calls while the gate is open; the others go on to the ordinary
    // actions. An answer of 12 becomes the lines GateKey1, GateKey2 and GateOK.
    Action answer{Action::Kind::Named, "gate answered", "", {}};
    for (char digit : std::to_string(gate->answer())) answer.text += std::string("GateKey") + digit + "\n";
    answer.text += "GateOK";
    answer.frames = 2;
    return answer;
  }

  if (focus_ == Focus::Colouring) {
    // Mostly on the colouring screen: back to it when elsewhere, else paint, keep, save,
    // share, print and wait for the autosave.
    if (!colouring && roll < 700) return {Action::Kind::Scene, "scene", "Play", {}};
    if (colouring) {
      // Out of 1000 rolls, 450 work on the page and 150 tap a control. Rolls from 910 up match
      // nothing here and end at Anywhere below.
      if (roll < 450) return OnPage();
      if (roll < 600) return Control(false);
      if (roll < 680) return {Action::Kind::Script, "pause", fmt::format("frames {}", Int(30, 240)), {}};
      if (roll < 740) return {Action::Kind::Named, "keep", "HomeButton\nKeepAndGoHome", {}};
      if (roll < 800) return {Action::Kind::Named, "gallery save", "ShareButton\nSaveToGallery\nCloseShare", {}};
      if (roll < 850) return {Action::Kind::Named, "share", "ShareButton\nSharePicture\nCloseShare", {}};
      if (roll < 890) return {Action::Kind::Print, "print", "", {}};
      if (roll < 910) return Shortcut();
    }
  } else {
    // Without scenes to jump to, these rolls fall through to the back key.
    if (roll < 25 && !scenes_.empty()) {
      // Half the jumps go to the screen that has had the fewest actions so far, so a screen
      // that is hard to leave or to reach does not starve the others.
      std::string to = scenes_[static_cast<std::size_t>(Int(0, static_cast<int>(scenes_.size()) - 1))];
      // A screen not seen yet counts as 0, since the map creates it on lookup. Only a strictly
      // lower count replaces the random pick, so a pick that already ties for the lowest stays.
      if (Chance(0.5))
        for (const std::string& s : scenes_)
          if (actionsOn_[s] < actionsOn_[to]) to = s;
      return {Action::Kind::Scene, "scene", to, {}};
    }
    if (roll < 60) return {Action::Kind::Script, "back key", "key back", {}};
    // On other screens rolls 60 to 199 go on to the next line, so a control is tapped on 460 rolls
    // in 1000 there and on 320 when colouring.
    if (colouring && roll < 200) return OnPage();
    if (roll < 520) return Control(false);
    if (roll < 600) return Control(true);
    if (roll < 640) return Shortcut();
    if (roll < 700) return {Action::Kind::Script, "pause", fmt::format("frames {}", Int(1, 120)), {}};
  }
  return Anywhere(Int(0, 9));
}

Action SessionGenerator::Control(bool drag) {
  std::vector<ScreenRect> shown;
  for (engine::Selectable* control : engine::GameObject::FindObjectsOfType<engine::Selectable>()) {
    ScreenRect r{};
    // Overlap is not checked here, so a control lying under another one may still be picked.
    if (control->enabled() && control->IsInteractable() && OnScreen(*control, width_, height_, r)) shown.push_back(r);
  }
  // Kind 0 is a plain tap.
  if (shown.empty()) return Anywhere(0);
  const ScreenRect r = shown[static_cast<std::size_t>(Int(0, static_cast<int>(shown.size()) - 1))];
  auto inside = [&](float lo, float hi) {
    // Keeps a tenth of the side free at each end: a control from 100 to 200 is hit between 110 and
    // 190.
    const float margin = (hi - lo) * 0.1f;
    return std::uniform_real_distribution<float>(lo + margin, hi - margin)(rng_);
  };
  const float x = inside(r.x0, r.x1), y = inside(r.y0, r.y1);
  if (!drag) return {Action::Kind::Script, "tap control", fmt::format("tap {} {}", Number(x), Number(y)), {}};
  // Along a slider or a scroller: mostly within the control, sometimes out of it.
  const bool out = Chance(0.2);
  const float x2 = out ? X() : inside(r.x0, r.x1), y2 = out ? Y() : inside(r.y0, r.y1);
  return {Action::Kind::Script, "drag control",
          fmt::format("drag {} {} {} {} {}", Number(x), Number(y), Number(x2), Number(y2), Int(2, 16)), {}};
}

// With a kind from 0 to 9 this gives four taps, three drags, two pinches and one wheel turn in
// ten. A caller can narrow the choice by its range: 0 to 6 leaves out pinch and wheel.
Action SessionGenerator::Anywhere(int kind) {
  if (kind < 4) return {Action::Kind::Script, "tap", fmt::format("tap {} {}", Number(X()), Number(Y())), {}};
  if (kind < 7) {
    const bool flick = Chance(0.3);
    return {Action::Kind::Script, "drag",
            fmt::format("drag {} {} {} {} {}", Number(X()), Number(Y()), Number(X()), Number(Y()),
                        flick ? Int(1, 3) : Int(4, 30)),
            {}};
  }
  if (kind < 9) {
    const float d0 = std::uniform_real_distribution<float>(20.0f, 400.0f)(rng_);
    const float d1 = std::uniform_real_distribution<float>(20.0f, 400.0f)(rng_);
    return {Action::Kind::Script, "pinch",
            fmt::format("pinch {} {} {} {} {}", Number(X()), Number(Y()), Number(d0), Number(d1), Int(2, 20)), {}};
  }
  Action wheel{Action::Kind::Events, "wheel", "", {}};
  InputEvent e;
  e.type = InputEventType::MouseWheel;
  e.x = X();
  e.y = Y();
  e.wheel = Chance(0.5) ? 1.0f : -1.0f;
  // Place and direction are drawn once and repeated, so one turn of 1 to 6 notches goes one way.
  for (int i = Int(1, 6); i > 0; --i) wheel.events.push_back(e);
  // Not a script command: the events do the work and this text only describes them in the log.
  wheel.text = fmt::format("wheel {} {} {} x{}", Number(e.x), Number(e.y), e.wheel, wheel.events.size());
  return wheel;
}

Action SessionGenerator::OnPage() {
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  app::SpriteManager::SpriteShape* page = catalogue != nullptr ? catalogue->currentPage() : nullptr;
  engine::Image* image = page != nullptr ? page->history.spriteReference.get() : nullptr;
  // Checked link by link, because there may be no catalogue, no open page, or a page without an
  // image or texture.
  if (image == nullptr || !image->sprite || !image->sprite->texture) return Anywhere(Int(0, 6));
  const int w = image->sprite->texture->width(), h = image->sprite->texture->height();
  // Page commands take texture pixels, not screen points, so the last valid value is side - 1
  // whatever the zoom.
  auto px = [&](int side) { return Int(0, side - 1); };
  if (Chance(0.55)) return {Action::Kind::Script, "page tap", fmt::format("tap-page {} {}", px(w), px(h)), {}};
  return {Action::Kind::Script, "page drag",
          fmt::format("drag-page {} {} {} {} {}", px(w), px(h), px(w), px(h), Int(2, 24)), {}};
}

Action SessionGenerator::Shortcut() {
  struct Combo {
    const char* name;
    std::vector<KeyCode> keys;  // held in order, let go in reverse
  };
  static const Combo combos[] = {
      {"ctrl+z", {KeyCode::Control, KeyCode::Z}}, {"ctrl+shift+z", {KeyCode::Control, KeyCode::Shift, KeyCode::Z}},
      {"ctrl+y", {KeyCode::Control, KeyCode::Y}}, {"left", {KeyCode::Left}},   {"right", {KeyCode::Right}},
      {"up", {KeyCode::Up}},                      {"down", {KeyCode::Down}},   {"plus", {KeyCode::Plus}},
      {"minus", {KeyCode::Minus}},                {"return", {KeyCode::Return}}, {"space", {KeyCode::Space}},
      {"backspace", {KeyCode::Backspace}},        {"s", {KeyCode::S}},         {"escape", {KeyCode::Escape}},
  };
  // Each combination is equally likely, and a new table entry joins the draw by itself.
  const Combo& c = combos[Int(0, static_cast<int>(std::size(combos)) - 1)];
  Action a{Action::Kind::Events, "shortcut", std::string("keys ") + c.name, {}};
  for (KeyCode k : c.keys) a.events.push_back(Key(InputEventType::KeyDown, k));
  // Modifiers stay held until the main key is up: ctrl+shift+z sends Control, Shift, Z down, then
  // Z, Shift, Control up, six events in all. No key is left held for the next action.
  for (auto it = c.keys.rbegin(); it != c.keys.rend(); ++it) a.events.push_back(Key(InputEventType::KeyUp, *it));
  return a;
}

}  // namespace soak
