// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend: an SDL2 window that can be resized and made full screen. Mouse,
// multi-touch and keys become the engine's events in frame pixels with the origin at the
// bottom-left. Frames are drawn by the software compositor, the same pictures as offscreen,
// and only the rectangles that changed are copied to the window's surface and handed to the
// display; a still frame costs nothing. A screenshot reads exactly the frame that was drawn.
// Closing the window is a quit unless it is refused (kiosk mode); a quit from outside the
// window (a signal, logging out) always is one. The window opens where window_placement.h
// says, carries the app's icon, and tells where it was left when it closes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/image_codec.h"
#include "platform/backend/compositor_backend.h"
#include "platform/log.h"
#include "platform/music.h"
#include "platform/window_control.h"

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
    case SDLK_LALT:
    case SDLK_RALT:
      return KeyCode::Alt;
    case SDLK_k:
      return KeyCode::K;
    case SDLK_F4:
      return KeyCode::F4;
    case SDLK_F11:
      return KeyCode::F11;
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

class WindowBackend final : public CompositorBackend, public WindowControl {
 public:
  WindowBackend(SDL_Window* window, const BackendOptions& options, const ScreenRect& normal)
      : window_(window), leftAt_(options.leftAt) {
    placement_.known = true;
    placement_.rect = normal;
    UpdateSizes();
    last_ = SDL_GetPerformanceCounter();
  }

  ~WindowBackend() override {
    TellWhereLeft();
    if (&WindowControl::Instance() == this) WindowControl::SetInstance(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool headless() const override { return false; }

  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
    SDL_Event e;
    // The pointer moving with no button held matters only where it ends up: a run of such
    // moves becomes its last one. Moves with a button held (a stroke) are all kept.
    bool lastFreeMove = false;
    while (SDL_PollEvent(&e)) {
      const std::size_t before = out.size();
      Translate(e, out);
      const bool freeMove = e.type == SDL_MOUSEMOTION && e.motion.state == 0 && out.size() == before + 1;
      if (freeMove && lastFreeMove) {
        out[before - 1] = out[before];
        out.pop_back();
      }
      if (out.size() != before || freeMove) lastFreeMove = freeMove;
    }
    // A quit that SDL adds after a close belongs to that close only.
    closeJustHandled_ = false;
  }

  bool fullscreen() const override { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

  bool SetFullscreen(bool on) override {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      log::Warning(std::string("The window cannot ") + (on ? "fill the screen: " : "leave full screen: ") +
                   SDL_GetError());
      return false;
    }
    Grab();
    return true;
  }

  bool closeRefused() const override { return closeRefused_; }

  void SetCloseRefused(bool refused) override {
    closeRefused_ = refused;
    Grab();
  }

  float FrameSeconds() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
    last_ = now;
    return static_cast<float>(seconds);
  }

  void InjectEvent(const InputEvent& e) override { injected_.push_back(e); }

  bool WaitEvents(double timeoutSeconds) override {
    if (!injected_.empty()) return true;
    if (!(timeoutSeconds > 0)) return SDL_PollEvent(nullptr) == 1;
    // SDL takes whole milliseconds; a day stands for "until something happens".
    const double ms = std::min(timeoutSeconds * 1000.0, 86400000.0);
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(ms))) == 1;
  }

  void Wake() override {
    // An event of the app's own kind, which Translate passes over: it only ends the wait.
    static const Uint32 kind = SDL_RegisterEvents(1);
    if (kind == static_cast<Uint32>(-1)) return;
    SDL_Event e{};
    e.type = kind;
    SDL_PushEvent(&e);
  }

  float PixelsPerInch() const override {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) != 0) return 0;
    // SDL reports it in the window's points; the page is drawn in the drawable's pixels.
    int points = 0, unused = 0;
    SDL_GetWindowSize(window_, &points, &unused);
    if (points > 0 && width() > points) dpi *= static_cast<float>(width()) / static_cast<float>(points);
    return dpi >= 50 && dpi <= 1200 ? dpi : 0;  // beyond that the display's size is not known
  }

  double RefreshSeconds() const override {
    SDL_DisplayMode mode{};
    const int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    return 1.0 / (hz >= 30 && hz <= 480 ? hz : 60);
  }

 private:
  // The size and place a window not maximised has, or the one it had before it was maximised.
  // Full screen changes nothing: the next start opens as the window was before.
  void TellWhereLeft() {
    if (!leftAt_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & SDL_WINDOW_FULLSCREEN) return;
    placement_.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    if (!placement_.maximised) {
      SDL_GetWindowPosition(window_, &placement_.rect.x, &placement_.rect.y);
      SDL_GetWindowSize(window_, &placement_.rect.width, &placement_.rect.height);
    }
    leftAt_(placement_);
  }

  void UpdateSizes() {
    SDL_GetWindowSize(window_, &winW_, &winH_);
    int w = winW_, h = winH_;
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
      w = surface->w;
      h = surface->h;
    }
    compositor_.Resize(w, h);
    scaleX_ = winW_ > 0 ? static_cast<float>(w) / static_cast<float>(winW_) : 1.0f;
    scaleY_ = winH_ > 0 ? static_cast<float>(h) / static_cast<float>(winH_) : 1.0f;
  }

  // Shows what the last redraw changed (all of it after the window was uncovered) by copying
  // those rectangles into the window's surface and handing only them to the display.
  void Present() override {
    std::span<const FrameCompositor::Span> changed = compositor_.changed();
    const FrameCompositor::Span whole{0, 0, compositor_.width(), compositor_.height()};
    if (exposed_ && compositor_.hasFrame()) changed = {&whole, 1};
    if (changed.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
      if (!warnedSurface_) log::Warning(std::string("The window cannot show frames: ") + SDL_GetError());
      warnedSurface_ = true;
      return;
    }
    if (surface->w != compositor_.width() || surface->h != compositor_.height()) return;  // a resize is on its way
    exposed_ = false;
    const bool same = surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      surface->format->format == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    rects_.clear();
    const std::uint32_t* frame = compositor_.pixels();
    const int pitch = compositor_.width();
    for (const FrameCompositor::Span& s : changed) {
      const int w = s.x1 - s.x0, h = s.y1 - s.y0;
      const std::uint32_t* src = frame + static_cast<std::size_t>(s.y0) * pitch + s.x0;
      auto* dst = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(s.y0) * surface->pitch +
                  static_cast<std::size_t>(s.x0) * surface->format->BytesPerPixel;
      if (same) {
        for (int y = 0; y < h; ++y)
          std::memcpy(dst + static_cast<std::size_t>(y) * surface->pitch, src + static_cast<std::size_t>(y) * pitch,
                      static_cast<std::size_t>(w) * 4);
      } else {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, src, pitch * 4, surface->format->format, dst, surface->pitch);
      }
      rects_.push_back({s.x0, s.y0, w, h});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0 && !warnedSurface_) {
      log::Warning(std::string("Showing the frame failed: ") + SDL_GetError());
      warnedSurface_ = true;
    }
  }

  // In kiosk mode the full-screen window keeps the keyboard, so the desktop's shortcuts
  // (switching windows, closing one) reach the app, which ignores them.
  void Grab() {
    SDL_SetWindowKeyboardGrab(window_, closeRefused_ && fullscreen() ? SDL_TRUE : SDL_FALSE);
  }

  // Window points (origin top-left) to frame pixels (origin bottom-left).
  float PointX(float x) const { return x * scaleX_; }
  float PointY(float y) const { return static_cast<float>(compositor_.height()) - 1.0f - y * scaleY_; }

  void Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        // A close a moment ago may bring this quit with it (the close has been answered);
        // any other is a quit from outside the window and is always honoured.
        if (closeJustHandled_) return;
        ev.type = InputEventType::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          closeJustHandled_ = true;
          if (closeRefused_) {
            log::Info("Kiosk mode: refused closing the window");
            return;
          }
          ev.type = InputEventType::Quit;
          break;
        }
        // A minimised or hidden window is in the background: its music stops until it is back.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          Music::Instance().SetInBackground(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
          Music::Instance().SetInBackground(false);
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
        UpdateSizes();
        ev.type = InputEventType::Resize;
        ev.width = compositor_.width();
        ev.height = compositor_.height();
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
      case SDL_FINGERUP: {
        ev.type = e.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                  : e.type == SDL_FINGERUP ? InputEventType::FingerUp
                                           : InputEventType::FingerMove;
        ev.fingerId = static_cast<std::int64_t>(e.tfinger.fingerId);
        // Finger positions are fractions of the window.
        const float w = static_cast<float>(compositor_.width()), h = static_cast<float>(compositor_.height());
        ev.x = std::clamp(e.tfinger.x, 0.0f, 1.0f) * w;
        ev.y = h - std::clamp(e.tfinger.y, 0.0f, 1.0f) * h;
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) return;
        ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.key = MapKey(e.key.keysym.sym);
        if (ev.key == KeyCode::Unknown) return;
        break;
      case SDL_DROPFILE:
        // A file dragged from the desktop onto the window; SDL hands over its own copy.
        if (!e.drop.file) return;
        ev.type = InputEventType::DropFile;
        ev.path = e.drop.file;
        SDL_free(e.drop.file);
        break;
      case SDL_DROPTEXT:
        SDL_free(e.drop.file);  // text dragged onto the window means nothing here
        return;
      default:
        return;
    }
    out.push_back(ev);
  }

  SDL_Window* window_;
  int winW_ = 0, winH_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  Uint64 last_ = 0;
  std::vector<InputEvent> injected_;
  std::vector<SDL_Rect> rects_;  // reused from frame to frame
  bool exposed_ = true;
  bool warnedSurface_ = false;
  bool closeRefused_ = false;
  bool closeJustHandled_ = false;
  std::function<void(const WindowPlacement&)> leftAt_;
  WindowPlacement placement_;
};

// The usable area of every screen (without the desktop's panels), the first one first.
std::vector<ScreenRect> UsableAreas() {
  std::vector<ScreenRect> areas;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) areas.push_back({r.x, r.y, r.w, r.h});
  }
  if (areas.empty()) areas.push_back({0, 0, 1280, 800});
  return areas;
}

// The app's icon on the window (the desktop shows it in the task bar and the window list).
void SetIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Image icon;
  std::string error;
  if (bytes.empty() || !DecodeImage(bytes, icon, error)) {
    log::Warning("The window has no icon: " + path + (error.empty() ? " cannot be read" : ": " + error));
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);  // SDL keeps a copy
  SDL_FreeSurface(surface);
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "the window size must be above zero";
    return nullptr;
  }
  // Touches stay touches and the mouse stays the mouse; the engine's input joins them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Closing the window arrives as a close event, which the backend turns into a quit unless
  // kiosk mode refuses it; SDL's own quit is left for quits from outside the window.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // The frames are drawn on the CPU and copied to the window's own surface: without this SDL
  // makes a trial OpenGL context for that surface, which loads the whole GL stack (about
  // 100 MB and 180 ms at start) for nothing.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  const std::vector<ScreenRect> areas = UsableAreas();
  ScreenRect rect;
  bool maximised = false;
  if (options.sizeAsked) {
    rect = AskedWindowRect(areas.front(), options.width, options.height);
  } else if (RestoredWindowRect(options.remembered, areas, rect)) {
    maximised = options.remembered.maximised;
  } else {
    rect = FirstWindowRect(areas.front());
  }
  // Shown once it is in place, with its icon.
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), rect.x, rect.y, rect.width, rect.height,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                            (maximised ? SDL_WINDOW_MAXIMIZED : 0) |
                                            (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
  if (!window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // The desktop's frame goes around the window: its title bar stays on the screen.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!options.sizeAsked && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top > 0) {
    const ScreenRect& area = areas.front();
    if (rect.y - top < area.y) rect.y = area.y + top;
    rect.height = std::min(rect.height, area.height - top - bottom);
    SDL_SetWindowSize(window, rect.width, rect.height);
    SDL_SetWindowPosition(window, rect.x, rect.y);
  }
  SetIcon(window, options.iconPath);
  SDL_ShowWindow(window);
  log::Info("Window: " + std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " +
            std::to_string(rect.x) + "," + std::to_string(rect.y) + (maximised ? ", maximised" : "") +
            " (usable area " + std::to_string(areas.front().width) + "x" + std::to_string(areas.front().height) + ")");
  return std::make_unique<WindowBackend>(window, options, rect);
}

}  // namespace platform
