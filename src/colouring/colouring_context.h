// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColouringContext: what the parts of the colouring screen share (the tool, the line width, the
// current colour's brush, whether the pointer is over the page, the page camera, the open
// page's session and its history, the screen's sounds, and the frame that last painted). The
// screen's controller makes it; the screen hands it to the painter, the cameras, the tool
// handlers and the pens as it builds them, so none of them looks for the others.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "colouring/paint_tool.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

namespace app {

class Brush;
class ColorGenerateur;
class GameManager;
class PageSession;
class ShapesCanvas;

class ColouringContext {
 public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  PaintTool tool = PaintTool::Bucket;
  float lineWidth = 5.0f;  // the stroke radius, in page pixels
  engine::Ref<Brush> currentBrush;
  bool mouseInImageArea = false;
  engine::Ref<engine::Camera> pageCamera;
  // The page camera's orthographic size at zoom 1 (the zoom sets it; 0 while nothing zooms).
  float zoomOneSize = 0.0f;
  // The open page's session (its work and history), once the page object is made.
  engine::Ref<PageSession> session;
  // The screen's controller, which slides its panels; the canvas that holds the page; the
  // pens' generator, which shows the bucket's or the brush's pens.
  engine::Ref<GameManager> controller;
  engine::Ref<ShapesCanvas> pageCanvas;
  engine::Ref<ColorGenerateur> pens;

  // The screen's effects, by Sound number, and the paint sounds a fill picks from.
  std::array<ClipPtr, kSoundCount> clips;
  std::vector<ClipPtr> paintSounds;
  // The object whose audio source plays them (the screen's controller).
  engine::Ref<engine::GameObject> speaker;

  const ToolRow& Tool() const { return ToolFor(tool); }
  // The audio source the screen's sounds play through, or nullptr.
  engine::AudioSource* Speaker() const;

  // Plays the effect once at full volume, stopping the one playing; a number outside the
  // table does nothing (a sound already playing goes on).
  void PlaySfx(int sound) const;
  // One of the paint sounds, at random (nothing when there are none).
  void PlayPaintSound() const;

  // The page was painted in this frame: saves and background results keep away from it.
  void MarkPainted();
  bool PaintedThisFrame() const;

 private:
  void PlayOnce(const ClipPtr& clip) const;
  int paintedFrame_ = -1;
};

// How a part of the screen holds the context: shared, with its copy and its release out of
// line, since a dozen components and callbacks of the screen hold one.
class ContextHandle {
 public:
  ContextHandle() noexcept = default;
  ContextHandle(std::shared_ptr<ColouringContext> context) noexcept;  // NOLINT(google-explicit-constructor)
  ContextHandle(const ContextHandle& other) noexcept;
  ContextHandle& operator=(const ContextHandle& other) noexcept;
  ~ContextHandle();

  ColouringContext* get() const { return context_.get(); }
  ColouringContext* operator->() const { return context_.get(); }
  ColouringContext& operator*() const { return *context_; }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  std::shared_ptr<ColouringContext> context_;
};

// The context handed over, or for a part made without one (alone, in a test), the live screen
// controller's; nullptr when there is neither.
ColouringContext* ContextOr(const ContextHandle& handed);

}  // namespace app
