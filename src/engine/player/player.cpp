#include "engine/player/player.h"

#include <chrono>
#include <thread>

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
#include "platform/preference_store.h"

namespace engine {

Player::Player(Engine& engine, std::unique_ptr<platform::Backend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  Screen::SetResolution(backend_->width(), backend_->height());
  // Systems run in the order they join: input first, then the UI's pointer events, tweens
  // and drawing at their own stages.
  input_ = std::make_unique<InputSystem>(engine_, backend_.get());
  events_ = std::make_unique<EventSystem>(engine_);
  TweenSystem::Get();
  renderer_ = std::make_unique<Renderer>(engine_, *backend_);
}

Player::~Player() {
  // The renderer gives its textures back while the backend is still there.
  renderer_.reset();
  events_.reset();
  input_.reset();
}

bool Player::LoadScene(std::string_view name) { return engine_.LoadSceneNow(name); }

void Player::Step() { engine_.Step(backend_->FrameSeconds()); }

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
  while (!quitRequested()) {
    Step();
    // Offscreen runs go as fast as they can, with their fixed frame.
    if (backend_->headless()) continue;
    const double wait = engine_.SecondsUntilNextFrame();
    if (wait > 0) {
      // Nothing moves: sleep until an event arrives or the next timed thing is due. A timed
      // wait goes in steps no longer than the longest frame the clock counts, so the frame
      // clock keeps up with it; each step is a frame that draws nothing.
      backend_->WaitEvents(wait == kAtRest ? wait : std::min(wait, static_cast<double>(Time::maximumDeltaTime)));
      next_ = std::chrono::steady_clock::now();
      continue;
    }
    WaitForRefresh();  // something moves
  }
  Shutdown();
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
