// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renderer: the system that draws each frame through the backend. Cameras draw in depth
// order (the first clears the screen with its background colour), each with its world
// sprites (by sortingOrder, then far to near) and then its camera canvases; overlay canvases
// draw last. Textures are uploaded whole when first seen or resized, afterwards only the
// rectangle their Apply marked; backend copies of dead textures are released.
// Only what changed is redrawn: the frame's draw items are compared with the last frame's
// (texture and its uploads, geometry, tint, clip) and the screen rectangles of the items
// that moved, showed, hid, changed or whose texture was uploaded go to the backend as damage,
// which it redraws over the frame it kept. A frame where nothing changed draws nothing.
// An unchanged frame allocates nothing: every list keeps its storage.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/graphics/color.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/rect.h"
#include "engine/ui/canvas_batches.h"
#include "platform/backend/backend.h"

namespace engine {

class Camera;
class Canvas;
class SpriteRenderer;

class Renderer : public System {
 public:
  // What the last frame took, for benchmarks and tests.
  struct FrameStats {
    double layoutSeconds = 0;  // canvas sizes and layout groups
    double buildSeconds = 0;   // sprites and canvases to triangles
    double uploadSeconds = 0;  // texture uploads
    double drawSeconds = 0;    // the backend drawing the batches
    int batches = 0;
    int vertices = 0;
    int uploads = 0;
    std::int64_t uploadedPixels = 0;
    int damageRects = 0;               // rectangles handed to the backend
    std::int64_t damagedPixels = 0;    // their area (overlaps counted twice)
  };

  // Registers with the engine, which must outlive it; the backend must too.
  Renderer(Engine& engine, platform::Backend& backend);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void Render() override;
  // A frame that changed may well be followed by another: the loop keeps running then.
  double SecondsUntilNeeded() const override { return changed_ ? 0.0 : kAtRest; }
  // The next frame is redrawn whole (benchmarks, and after anything outside the draw list
  // spoiled the kept frame).
  void Invalidate() { invalid_ = true; }

  // The last drawn frame as a PNG file (parent folders are made). False before any frame.
  bool SaveScreenshot(const std::string& path, std::string& error);
  bool hasDrawn() const { return frames_ > 0; }
  int framesDrawn() const { return frames_; }
  const FrameStats& stats() const { return stats_; }
  // The batches of the last frame, in draw order.
  std::span<const platform::RenderBatch> lastBatches() const { return lists_[1 - current_].batches(); }
  // The rectangles the last frame redrew (screen pixels, origin bottom-left).
  std::span<const platform::ClipRect> lastDamage() const { return damage_; }

 private:
  // Frames after which a picture that is only shown and not drawn leaves the backend.
  static constexpr std::uint64_t kUnusedCheckFrames = 120;
  struct Uploaded {
    int width = 0, height = 0;
    std::uint64_t frame = 0;  // the last frame that checked it
  };
  struct SpriteEntry {
    SpriteRenderer* sprite;
    int order;
    float distance;
    std::size_t index;
  };
  // What the comparison needs of a draw item.
  struct ItemKey {
    std::uint64_t hash = 0;
    platform::ClipRect bounds;  // screen pixels it may touch
  };
  struct Upload {
    std::uint64_t texture;
    RectInt area;  // texture pixels
    int width, height;
  };

  void DrawSprites(const Camera& camera);
  void DrawClear(const Color& colour);
  void DecodeNewPictures();
  void UploadTextures();
  void ReleaseDeadTextures();
  void KeyItems(ui::BatchList& list, std::vector<ItemKey>& keys);
  bool SameItem(std::size_t now, std::size_t before) const;
  void FindDamage(bool whole);
  void AddDamage(const platform::ClipRect& r);
  void UploadDamage(std::size_t item);
  void MergeDamage();

  Engine& engine_;
  platform::Backend& backend_;
  // This frame's batches and the last frame's, by turns; the keys of their items beside them.
  ui::BatchList lists_[2];
  std::vector<ItemKey> keys_[2];
  int current_ = 0;
  std::vector<Upload> uploads_;  // this frame's
  std::vector<TexturePtr> pending_;  // pictures to decode before this frame's uploads
  std::vector<platform::ClipRect> damage_;
  Color lastClear_ = Color::black();
  int lastWidth_ = 0, lastHeight_ = 0;
  bool invalid_ = true;
  bool changed_ = true;
  std::vector<Canvas*> units_;
  std::vector<Camera*> cameras_;
  std::vector<SpriteEntry> sprites_;
  std::vector<std::uint64_t> released_;
  std::unordered_map<std::uint64_t, Uploaded> uploaded_;
  std::uint64_t frameStamp_ = 0;
  int frames_ = 0;
  FrameStats stats_;
};

}  // namespace engine
