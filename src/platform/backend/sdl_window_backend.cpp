// The window backend: an SDL2 window that can be resized and uses the full pixel density of
// the screen. Mouse, multi-touch and keys become the engine's events in drawable pixels with
// the origin at the bottom-left. Frames are drawn into a target texture and then shown, so a
// screenshot reads exactly the frame that was drawn.
#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_frame_drawer.h"
#include "platform/log.h"

namespace platform {
namespace {

KeyCode MapKey(SDL_Keycode key) {
  switch (key) {
    // The phone's back button; the engine's input reads it as Escape too, so either key is
    // "the back key".
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return KeyCode::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return KeyCode::Minus;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_z:
      return KeyCode::Z;
    case SDLK_y:
      return KeyCode::Y;
    // Either key of a pair counts, for shortcuts like Ctrl+Z.
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCode::Control;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCode::Shift;
    default:
      return KeyCode::Unknown;
  }
}

int MapButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return 0;
  }
}

class WindowBackend final : public Backend {
 public:
  WindowBackend(SDL_Window* window, SDL_Renderer* renderer, bool targets)
      : window_(window),
        renderer_(renderer),
        useTarget_(targets),
        drawer_(std::make_unique<SdlFrameDrawer>(renderer, true)) {
    UpdateSizes();
    last_ = SDL_GetPerformanceCounter();
  }

  ~WindowBackend() override {
    drawer_.reset();
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool headless() const override { return false; }
  int width() const override { return drawW_; }
  int height() const override { return drawH_; }

  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
  }

  void UploadTexture(const PixelUpload& upload) override { drawer_->Upload(upload); }
  void ReleaseTexture(std::uint64_t texture) override { drawer_->Release(texture); }

  void Draw(float r, float g, float b, std::span<const RenderBatch> batches) override {
    if (useTarget_ && !EnsureTarget()) useTarget_ = false;
    if (useTarget_) SDL_SetRenderTarget(renderer_, target_);
    drawer_->Draw(r, g, b, batches, drawH_);
    if (useTarget_) {
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    drawn_ = true;
  }

  bool SaveScreenshot(const std::string& path, std::string& error) override {
    if (!drawn_) {
      error = "no frame has been drawn yet";
      return false;
    }
    // Without a target texture this reads the shown buffer, which most drivers keep.
    if (useTarget_) SDL_SetRenderTarget(renderer_, target_);
    Image image;
    bool ok = drawer_->ReadFrame(drawW_, drawH_, image, error);
    if (useTarget_) SDL_SetRenderTarget(renderer_, nullptr);
    return ok && WritePngFile(path, image, error);
  }

  float FrameSeconds() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return static_cast<float>(seconds);
  }

  void InjectEvent(const InputEvent& e) override { injected_.push_back(e); }

 private:
  void UpdateSizes() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    if (SDL_GetRendererOutputSize(renderer_, &drawW_, &drawH_) != 0) {
      drawW_ = winW_;
      drawH_ = winH_;
    }
    scaleX_ = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.0f;
    scaleY_ = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.0f;
  }

  bool EnsureTarget() {
    if (target_ && targetW_ == drawW_ && targetH_ == drawH_) return true;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(drawW_, 1),
                                std::max(drawH_, 1));
    targetW_ = drawW_;
    targetH_ = drawH_;
    if (target_) SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    if (!target_) log::Warning(std::string("Frames are drawn straight to the window: ") + SDL_GetError());
    return target_ != nullptr;
  }

  // Window points (origin top-left) to drawable pixels (origin bottom-left).
  float PointX(float x) const { return x * scaleX_; }
  float PointY(float y) const { return static_cast<float>(drawH_) - 1.0f - y * scaleY_; }

  void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.type = InputEventType::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
        UpdateSizes();
        ev.type = InputEventType::Resize;
        ev.width = drawW_;
        ev.height = drawH_;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) return;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
        ev.button = MapButton(e.button.button);
        ev.x = PointX(static_cast<float>(e.button.x));
        ev.y = PointY(static_cast<float>(e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        ev.type = InputEventType::MouseMove;
        ev.x = PointX(static_cast<float>(e.motion.x));
        ev.y = PointY(static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        ev.type = InputEventType::MouseWheel;
        ev.wheel = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        ev.x = PointX(static_cast<float>(mx));
        ev.y = PointY(static_cast<float>(my));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        ev.type = e.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                  : e.type == SDL_FINGERUP ? InputEventType::FingerUp
                                           : InputEventType::FingerMove;
        ev.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
        // Finger positions are fractions of the window.
        ev.x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * static_cast<float>(drawW_);
        ev.y = static_cast<float>(drawH_) - std::clamp(e.tfinger.y, 0.0f, 1.0f) * static_cast<float>(drawH_);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) return;
        ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.key = MapKey(e.key.keysym.sym);
        if (ev.key == KeyCode::Unknown) return;
        break;
      default:
        return;
    }
    out.push_back(ev);
  }

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool useTarget_;
  std::unique_ptr<SdlFrameDrawer> drawer_;
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  int winW_ = 0, winH_ = 0, drawW_ = 0, drawH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  Uint64 last_ = 0;
  std::vector<InputEvent> injected_;
  bool drawn_ = false;
};

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "the window size must be above zero";
    return nullptr;
  }
  // Touches stay touches and the mouse stays the mouse; the engine's input joins them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) {
    log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  return std::make_unique<WindowBackend>(window, renderer, targets);
}

}  // namespace platform
