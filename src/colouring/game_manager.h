// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// GameManager: the colouring screen's controller. It prepares the page when the screen
// starts, holds the screen state that the painter, the palettes and the camera controls
// share through its context (tool, stroke radius, current brush, pointer over the page, page
// camera), plays the screen's sounds, slides the line-width panel, answers the back key and clears a page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "colouring/colouring_context.h"
#include "colouring/paint_tool.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/scroll_rect.h"

namespace engine {
class AudioSource;
}

namespace app {

class Brush;

class GameManager : public engine::Component {
  // Made first, so the names below can refer to its parts.
  ContextHandle context_;

 public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  GameManager();

  // The screen's shared state lives in its context; these names are its parts.
  bool& mouseInImageArea;
  PaintTool& tool;
  float& lineWidth;
  engine::Ref<engine::GameObject> LineWithPanel;  // a UI object slid by its anchored y
  engine::Ref<Brush>& currentBrush;
  engine::Ref<engine::Camera>& middleCamera;
  engine::Ref<engine::GameObject> HomePanel;
  engine::Ref<engine::ScrollRect> TopPanel;
  std::string TextToShare;

  static inline engine::Ref<GameManager> instance;
  // The tool bar's content is at least this wide (it scrolls on a narrower screen).
  static constexpr float kLeastBarWidth = 1000.0f;

  std::vector<ClipPtr>& PaintSound;
  // One clip field a sound, named as the sound.
#define CB_SOUND_FIELD(name, value, file) ClipPtr& name;
  CB_SCREEN_SOUNDS(CB_SOUND_FIELD)
#undef CB_SOUND_FIELD

  // What the screen's parts share; the screen hands it to them as it builds them.
  const ContextHandle& context() const { return context_; }

  void Awake() override;
  void Start() override;
  void Update() override;

  void LoadCurrentImage();
  void CleanCurrentShape();
  void lineWidthEvent(float Size);
  void close_open_lineWidthPanel(bool open);
  void PlaySfx(Sound audioIndex);
  void PlaySfx(int audioIndex);
  void PlayPaintSound();

  // The screen's audio source (on this object).
  engine::AudioSource* audioSource() const;
};

}  // namespace app
