// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Backend: where frames are shown and input comes from. The engine's renderer hands it
// textured, tinted triangles with clip rectangles, texture uploads and the rectangles that
// changed since the last frame; it hands back plain input events. Both kinds draw with the
// same software compositor into a kept frame and redraw only the changed rectangles: an SDL2
// window that shows the frame, and an offscreen one that needs no display, steps time by a
// fixed frame and writes PNG screenshots.
// Screen coordinates are pixels with the origin at the bottom-left and y up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/window_placement.h"

namespace platform {

struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin bottom-left
};

struct RenderVertex {
  float x = 0, y = 0;  // screen pixels, origin bottom-left
  float u = 0, v = 0;  // texture coordinates, v = 0 at the texture's bottom row
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// How a batch's colours meet the frame: Alpha mixes by the source's alpha; Additive adds
// the source's colour times its alpha to what is there (glows, sparkles).
enum class BlendMode : std::uint8_t { Alpha, Additive };

// Triangles that share a texture, a clip rectangle and a blend. Texture 0 is plain white.
struct RenderBatch {
  std::uint64_t texture = 0;
  BlendMode blend = BlendMode::Alpha;
  bool clipped = false;
  ClipRect clip;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;  // three per triangle
};

// New pixels for a texture: the whole picture for a texture the backend has not seen or whose
// size changed, otherwise only the changed area.
struct PixelUpload {
  std::uint64_t texture = 0;
  int width = 0, height = 0;
  const std::uint8_t* rgba = nullptr;  // width * height * 4 bytes, bottom row first
  ClipRect area;                        // the part to upload
  // The backend draws straight from rgba instead of keeping a copy (a large painted page): the
  // pointer stays valid until the next upload of this texture or its release, and what
  // changes there is uploaded as an area before the frame that shows it. Such a texture is
  // lent again before every frame that draws it, with an empty area when nothing changed.
  bool lend = false;
};

enum class KeyCode { Unknown, Escape, Back, Return, Space, Backspace, Left, Right, Up, Down, Plus, Minus, S, Z, Y, Control, Shift,
                     Alt, K, F4, F11 };

enum class InputEventType { MouseDown, MouseUp, MouseMove, MouseWheel, FingerDown, FingerMove, FingerUp, KeyDown, KeyUp, Resize, Quit, DropFile };

struct InputEvent {
  InputEventType type = InputEventType::MouseMove;
  int button = 0;              // 0 left, 1 right, 2 middle
  std::int64_t fingerId = 0;   // touches
  float x = 0, y = 0;          // screen points
  float wheel = 0;
  KeyCode key = KeyCode::Unknown;
  int width = 0, height = 0;   // Resize
  std::string path;            // DropFile: the file dropped on the window, as the system names it
};

struct BackendOptions {
  int width = 1280;
  int height = 800;
  std::string title = "Colouring Book";
  bool fullscreen = false;  // a window that covers the screen from the start
  // A window opens at width x height only when they were asked for; otherwise where it was
  // left (remembered), or at first at a size that fits the screen (window_placement.h).
  bool sizeAsked = true;
  WindowPlacement remembered;
  std::function<void(const WindowPlacement&)> leftAt;  // told where the window was when it closes
  std::string iconPath;  // a PNG: the window's icon
  float fixedFrame = 1.0f / 60.0f;  // offscreen frame length
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  virtual int width() const = 0;   // drawable size in pixels
  virtual int height() const = 0;
  // Appends the events that arrived since the last call.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  virtual void UploadTexture(const PixelUpload& upload) = 0;
  virtual void ReleaseTexture(std::uint64_t texture) = 0;
  // Redraws the damaged rectangles of the kept frame: each is cleared to the colour and the
  // batches are drawn over it, clipped to it; the rest of the frame stays as it was. An
  // empty damage list leaves the frame as it is (and shows nothing new). A backend whose
  // kept frame is gone (a new size) redraws it whole.
  virtual void Redraw(float clearR, float clearG, float clearB, std::span<const RenderBatch> batches,
                      std::span<const ClipRect> damage) = 0;
  // Clears to the colour and draws the batches over the whole frame.
  void Draw(float clearR, float clearG, float clearB, std::span<const RenderBatch> batches) {
    const ClipRect all{0, 0, width(), height()};
    Redraw(clearR, clearG, clearB, batches, {&all, 1});
  }
  // The last drawn frame as a PNG file.
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  // The length of the frame that just ended: measured in a window, fixed offscreen.
  virtual float FrameSeconds() = 0;
  // Sleeps until an event arrives or the timeout (seconds) passes; true when events wait.
  // Offscreen nothing ever arrives on its own, so it returns at once.
  virtual bool WaitEvents(double /*timeoutSeconds*/) { return false; }
  // Ends a WaitEvents early; safe from any thread. Offscreen there is nothing to wake.
  virtual void Wake() {}
  // The display's frame length, which a window loop paces itself to; 0 offscreen.
  virtual double RefreshSeconds() const { return 0; }
  // The display's density in drawable pixels per inch; 0 when it is not known (offscreen).
  virtual float PixelsPerInch() const { return 0; }
  // For scripts: events that the backend delivers as if they came from the device.
  virtual void InjectEvent(const InputEvent& e) = 0;
};

std::unique_ptr<Backend> CreateWindowBackend(const BackendOptions& options, std::string& error);
std::unique_ptr<Backend> CreateOffscreenBackend(const BackendOptions& options, std::string& error);

}  // namespace platform
