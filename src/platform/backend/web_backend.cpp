// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web backend: the compositor's frame shown on the page's canvas, only the rectangles
// that changed, at the device's pixel ratio (one frame pixel to one device pixel); pointer,
// touch and key events from the page (web/app.js) in the engine's coordinates; full screen
// through the Fullscreen API; the store's folder written back to IndexedDB whenever the
// database file changed. The page calls the cb_web_* functions below; the backend calls the
// page through window.colouringBook.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/backend/compositor_backend.h"
#include "platform/backend/web_backend.h"
#include "platform/log.h"
#include "platform/window_control.h"

// [SECTION] Calls into the page

EM_JS(void, cb_js_present, (const std::uint8_t* rgba, int x, int y, int w, int h), {
  window.colouringBook.present(HEAPU8.subarray(rgba, rgba + w * h * 4), x, y, w, h);
});
EM_JS(void, cb_js_frame_drawn, (), { window.colouringBook.frameDrawn(); });
EM_JS(void, cb_js_set_canvas_size, (int w, int h), { window.colouringBook.setCanvasSize(w, h); });
EM_JS(int, cb_js_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, cb_js_set_fullscreen, (int on), { return window.colouringBook.setFullscreen(!!on) ? 1 : 0; });
EM_JS(void, cb_js_sync_store, (), { window.colouringBook.syncStore(); });
EM_JS(void, cb_js_frame_time, (double ms), { window.colouringBook.frameTime(ms); });

namespace platform {
namespace {

class WebBackend final : public CompositorBackend, public WindowControl {
 public:
  WebBackend(int width, int height) {
    compositor_.Resize(width, height);
    cb_js_set_canvas_size(width, height);
    last_ = emscripten_get_now();
  }

  bool headless() const override { return false; }

  void PollEvents(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }
  bool pending() const { return !queue_.empty(); }
  void Push(const InputEvent& e) { queue_.push_back(e); }

  // A new size of the canvas, in device pixels: the next frame is drawn whole at it.
  void Resize(int w, int h) {
    w = std::clamp(w, 16, 16384);
    h = std::clamp(h, 16, 16384);
    if (w == compositor_.width() && h == compositor_.height()) return;
    compositor_.Resize(w, h);
    cb_js_set_canvas_size(w, h);
    InputEvent e;
    e.type = InputEventType::Resize;
    e.width = w;
    e.height = h;
    queue_.push_back(e);
  }

  float FrameSeconds() override {
    const double now = emscripten_get_now();
    const double seconds = (now - last_) / 1000.0;
    last_ = now;
    return static_cast<float>(seconds);
  }

  void InjectEvent(const InputEvent& e) override { queue_.push_back(e); }

  bool fullscreen() const override { return cb_js_fullscreen() != 0; }
  bool SetFullscreen(bool on) override {
    if (cb_js_set_fullscreen(on ? 1 : 0)) return true;
    if (!warnedFullscreen_) log::Warning("The browser did not let the page change full screen");
    warnedFullscreen_ = true;
    return false;
  }
  // A tab cannot refuse being closed; kiosk mode in a browser is the browser's own.
  bool closeRefused() const override { return closeRefused_; }
  void SetCloseRefused(bool refused) override { closeRefused_ = refused; }

 private:
  // Copies the changed rectangles (the compositor's 0xAARRGGBB words) into RGBA bytes, the
  // canvas's order, and hands each to the page.
  void Present() override {
    const std::span<const FrameCompositor::Span> changed = compositor_.changed();
    if (changed.empty()) return;
    const std::uint32_t* frame = compositor_.pixels();
    const int pitch = compositor_.width();
    for (const FrameCompositor::Span& s : changed) {
      const int w = s.x1 - s.x0, h = s.y1 - s.y0;
      if (w <= 0 || h <= 0) continue;
      staging_.resize(static_cast<std::size_t>(w) * h);
      std::uint32_t* out = staging_.data();
      for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = frame + static_cast<std::size_t>(s.y0 + y) * pitch + s.x0;
        for (int x = 0; x < w; ++x) {
          const std::uint32_t c = src[x];  // bytes in memory: B G R A; the canvas wants R G B A
          *out++ = (c & 0xff00ff00u) | ((c >> 16) & 0xffu) | ((c & 0xffu) << 16);
        }
      }
      cb_js_present(reinterpret_cast<const std::uint8_t*>(staging_.data()), s.x0, s.y0, w, h);
    }
    cb_js_frame_drawn();
  }

  double last_ = 0;
  std::vector<InputEvent> queue_;
  std::vector<std::uint32_t> staging_;  // keeps its room from frame to frame
  bool closeRefused_ = false;
  bool warnedFullscreen_ = false;
};

WebBackend* current = nullptr;

// [SECTION] The loop

struct Loop {
  std::function<double()> frame;
  double wakeAt = 0;  // ms on the page's clock; infinity: at rest
  time_t storeTime = 0;
  off_t storeSize = -1;
};
Loop* loop = nullptr;

// The store's database changed since the last look: its folder goes back to IndexedDB.
void SyncStoreIfChanged() {
  struct stat st {};
  const std::string path = std::string(getenv("HOME") ? getenv("HOME") : "/home/web_user") +
                           "/.local/share/colouring-book/prefs.sqlite";
  if (stat(path.c_str(), &st) != 0) return;
  if (st.st_mtime == loop->storeTime && st.st_size == loop->storeSize) return;
  const bool first = loop->storeSize < 0;
  loop->storeTime = st.st_mtime;
  loop->storeSize = st.st_size;
  if (!first) cb_js_sync_store();
}

void Tick() {
  const double now = emscripten_get_now();
  if (!(current && current->pending()) && now < loop->wakeAt) return;
  const double wait = loop->frame();
  cb_js_frame_time(emscripten_get_now() - now);
  // A timed wait wakes at least three times a second, so the frame clock keeps up with it.
  loop->wakeAt = wait <= 0 ? 0 : std::isinf(wait) ? INFINITY : now + std::min(wait, 1.0 / 3.0) * 1000.0;
  SyncStoreIfChanged();
}

}  // namespace

std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "the canvas size must be above zero";
    return nullptr;
  }
  auto backend = std::make_unique<WebBackend>(options.width, options.height);
  current = backend.get();
  if (options.fullscreen) backend->SetFullscreen(true);
  return backend;
}

namespace web {

void RunLoop(std::function<double()> frame) {
  loop = new Loop{std::move(frame)};
  // The caller's objects stay where they are on the stack, but the browser would start every
  // later call (each frame, each event) from the stack's old top, over them: the page moves
  // the stack's top below this point once the caller has been left (app.js, "loopStack").
  EM_ASM({ window.colouringBook.loopStack = $0; }, emscripten_stack_get_current() - 4096);
  // The page's requestAnimationFrame paces the calls.
  emscripten_set_main_loop(Tick, 0, true);
  __builtin_unreachable();
}

}  // namespace web
}  // namespace platform

// [SECTION] Calls from the page

namespace {
platform::InputEvent Event(platform::InputEventType type) {
  platform::InputEvent e;
  e.type = type;
  return e;
}
}  // namespace

extern "C" {

// Pointer input in device pixels from the canvas's top-left corner. kind: 0 down, 1 move,
// 2 up; touch: a finger (id) rather than the mouse (button).
EMSCRIPTEN_KEEPALIVE void cb_web_pointer(int kind, int touch, double id, int button, double x, double y) {
  if (!platform::current) return;
  using T = platform::InputEventType;
  platform::InputEvent e;
  const float h = static_cast<float>(platform::current->height());
  if (touch) {
    e.type = kind == 0 ? T::FingerDown : kind == 2 ? T::FingerUp : T::FingerMove;
    e.fingerId = static_cast<std::int64_t>(id);
    e.x = static_cast<float>(x);
    e.y = h - static_cast<float>(y);
  } else {
    e.type = kind == 0 ? T::MouseDown : kind == 2 ? T::MouseUp : T::MouseMove;
    e.button = button;
    e.x = static_cast<float>(x);
    e.y = h - 1.0f - static_cast<float>(y);
  }
  platform::current->Push(e);
}

EMSCRIPTEN_KEEPALIVE void cb_web_wheel(double x, double y, double steps) {
  if (!platform::current) return;
  platform::InputEvent e = Event(platform::InputEventType::MouseWheel);
  e.x = static_cast<float>(x);
  e.y = static_cast<float>(platform::current->height()) - 1.0f - static_cast<float>(y);
  e.wheel = static_cast<float>(steps);
  platform::current->Push(e);
}

// A key by its KeyCode number (the page maps the browser's key names to them).
EMSCRIPTEN_KEEPALIVE void cb_web_key(int down, int code) {
  if (!platform::current) return;
  platform::InputEvent e = Event(down ? platform::InputEventType::KeyDown : platform::InputEventType::KeyUp);
  e.key = static_cast<platform::KeyCode>(code);
  platform::current->Push(e);
}

EMSCRIPTEN_KEEPALIVE void cb_web_resize(int width, int height) {
  if (platform::current) platform::current->Resize(width, height);
}

// A picture the user gave the page (picked, dropped or pasted), already written at path.
EMSCRIPTEN_KEEPALIVE void cb_web_drop(const char* path) {
  if (!platform::current || !path) return;
  platform::InputEvent e = Event(platform::InputEventType::DropFile);
  e.path = path;
  platform::current->Push(e);
}

}  // extern "C"
