// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/player/player.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/anim/tweens.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "platform/app_services.h"
#include "platform/log.h"
#include "platform/preference_store.h"

namespace engine {

Player::Player(Engine& engine, std::unique_ptr<platform::Backend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  Screen::SetResolution(backend_->width(), backend_->height());
  if (const float dpi = backend_->PixelsPerInch(); dpi > 0) Screen::dpi = dpi;
  // Systems run in the order they join: input first, then the UI's pointer events, tweens
  // and drawing at their own stages.
  input_ = std::make_unique<InputSystem>(engine_, backend_.get());
  events_ = std::make_unique<EventSystem>(engine_);
  TweenSystem::Get();
  renderer_ = std::make_unique<Renderer>(engine_, *backend_);
  // A notice queued while the loop sleeps (often from background work) shows at once.
  platform::Backend* shown = backend_.get();
  platform::log::SetNoticeListener([&engine, shown] {
    engine.Wake();
    shown->Wake();
  });
}

Player::~Player() {
  platform::log::SetNoticeListener({});
  // The renderer gives its textures back while the backend is still there.
  renderer_.reset();
  events_.reset();
  input_.reset();
}

bool Player::LoadScene(std::string_view name) { return engine_.LoadSceneNow(name); }

void Player::Step() {
  const double gap = std::exchange(carried_, 0.0);
  engine_.Step(static_cast<float>(backend_->FrameSeconds() + gap));
}

void Player::PacedStep() {
  Step();
  if (!backend_->headless()) WaitForRefresh();
}

void Player::WaitForRefresh() {
  using Clock = std::chrono::steady_clock;
  // Frames follow the display (or 60 a second), never faster.
  const double refresh = backend_->RefreshSeconds() > 0 ? backend_->RefreshSeconds() : 1.0 / 60.0;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(refresh));
  next_ += period;
  const auto now = Clock::now();
  if (next_ < now - period) next_ = now;  // far behind: start afresh rather than rush
  std::this_thread::sleep_until(next_);
}

bool Player::quitRequested() const {
  return quit_ || input_->quitRequested() || platform::AppServices::Instance().quitRequested();
}

void Player::Run() {
  next_ = std::chrono::steady_clock::now();
  Step();
  while (!quitRequested()) {
    // Offscreen runs go as fast as they can, with their fixed frame.
    if (backend_->headless())
      Step();
    else
      Turn(kAtRest);
  }
  Shutdown();
}

bool Player::Turn(double limit) {
  const double wait = engine_.SecondsUntilNextFrame();
  if (wait <= 0) {
    // Something moves: a frame, paced to the display.
    Step();
    WaitForRefresh();
    return true;
  }
  // Nothing moves: sleep until an event arrives or the next moment asked for. A timed wait
  // goes in steps no longer than the longest frame the clock counts, so the frame clock keeps
  // up with it; each step is a frame that draws nothing.
  const double step = wait == kAtRest ? wait : std::min(wait, static_cast<double>(Time::maximumDeltaTime));
  const double nap = std::min(step, limit);
  const bool events = backend_->WaitEvents(nap);
  if (!events && nap < step) return false;  // the limit came first
  Step();
  next_ = std::chrono::steady_clock::now();
  return true;
}

int Player::Idle(double seconds) {
  int frames = 0;
  if (!(seconds > 0)) return frames;
  if (!backend_->headless()) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    next_ = Clock::now();
    while (!quitRequested()) {
      const double left = std::chrono::duration<double>(end - Clock::now()).count();
      if (left <= 0) break;
      frames += Turn(left) ? 1 : 0;
    }
    return frames;
  }
  // Offscreen, the same turns on the fixed clock: a frame of the fixed length while something
  // moves, otherwise a jump to the next moment asked for (in steps the frame clock counts).
  const double frame = backend_->FrameSeconds();
  double left = seconds;
  while (left > 1e-9 && !quitRequested()) {
    const double wait = engine_.SecondsUntilNextFrame();
    if (wait == kAtRest) break;  // nothing asked: no frame until the wait is over
    // At least a millisecond: the clock counts in floats, and a step below its grain would
    // never reach the moment.
    const double step = wait <= 0 ? frame : std::clamp(wait, 1e-3, static_cast<double>(Time::maximumDeltaTime));
    if (step > left) break;
    engine_.Step(static_cast<float>(step + std::exchange(carried_, 0.0)));
    left -= step;
    ++frames;
  }
  if (left > 1e-9 && !quitRequested()) carried_ += left;
  return frames;
}

void Player::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  engine_.Quit();
  platform::PreferenceStore::Instance().Save();
}

bool Player::hasDrawn() const { return renderer_->hasDrawn(); }

bool Player::SaveScreenshot(const std::string& path, std::string& error) {
  return renderer_->SaveScreenshot(path, error);
}

bool Player::ScreenCentreOf(std::string_view name, float& x, float& y, std::string& error) const {
  GameObject* object = GameObject::Find(name);
  if (!object) {
    error = "no active object is named '" + std::string(name) + "'";
    return false;
  }
  auto* rect = dynamic_cast<RectTransform*>(&object->transform());
  Canvas* canvas = object->GetComponentInParent<Canvas>();
  if (!rect || !canvas) {
    error = "'" + std::string(name) + "' is not a UI object on a canvas";
    return false;
  }
  Canvas::ForceUpdateCanvases();
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  const Camera* camera = canvas->rootCanvas()->eventCamera();
  const glm::vec2 a = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const glm::vec2 b = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  x = (a.x + b.x) * 0.5f;
  y = (a.y + b.y) * 0.5f;
  return true;
}

}  // namespace engine
