// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageSession: the open page's work on the colouring screen. It brings back the page's
// picture and exact history when the page opens (from memory, or decoded from the store in
// the background), shows the page as soon as its pixels are ready and lets it take edits once
// its line art is prepared (taps before that wait and are played then), makes each fill,
// stroke and start again one step, undoes and redoes them (the keys and Ctrl+Z, Ctrl+Shift+Z,
// Ctrl+Y), keeps the undo and redo keys enabled as the history says, and saves the work a few
// seconds after the last change, when the page is kept, when the screen is left and on quit
// (PageArchive). It also keeps track of whether the page is finished (every region coloured:
// PageCompletion).
#pragma once

#include <memory>
#include <vector>

#include "colouring/colouring_context.h"
#include "album/page_work.h"
#include "colouring/page_completion.h"
#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/math/rect.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace app {

class Painter;

class PageSession : public engine::Component, public engine::IPointerDownHandler {
 public:
  static inline engine::Ref<PageSession> current;

  // Seconds after the last change at which the work is saved.
  float autosaveDelay = 3.0f;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

  // Called by the painter once its texture holds the blank page and its mask is made.
  void Open(Painter& painter);
  // True once the page shows its own work and takes input.
  bool ready() const { return ready_; }
  // Taps on the page while its line art is prepared, kept for when it is (at most a few).
  void OnPointerDown(engine::PointerEventData& eventData) override;
  std::size_t pendingTaps() const { return pendingTaps_.size(); }
  static constexpr std::size_t kMostPendingTaps = 16;

  // The colouring screen's shared state, handed over by the screen that made this page;
  // without one, the live screen controller's.
  ContextHandle context;

  // Records what changed on the page's texture inside area as one step (blank is the page's
  // blank line art), as the painter hands it over.
  void Record(engine::Texture2D& texture, const std::vector<engine::Color32>& blank, const engine::RectInt& area);
  // The same for a fill of region of regions (with exact, its whole exact region) with value.
  void RecordFill(engine::Texture2D& texture, const std::vector<engine::Color32>& blank, const engine::RectInt& area,
                  const PageRegions& regions, std::uint32_t region, bool exact, engine::Color32 value);
  // Records what changed on the painter's page inside area as one step.
  void Record(const engine::RectInt& area);
  void Undo();
  void Redo();
  // Brings back the blank line art, as a step that can be undone.
  void StartAgain();
  // Saves the work together with the kept picture now in the album's tile.
  void SaveKept();
  // Ends a stroke under way as a step.
  void EndStroke();

  // Whether every region of the page holds a colour now; current after every step (fills,
  // strokes, undo, redo, start again), false until the page shows.
  bool finished() const { return completion_.finished(); }
  const PageCompletion& completion() const { return completion_; }

  PageWork* work() const { return work_.get(); }
  int album() const { return album_; }
  int tile() const { return tile_; }

 private:
  // Shows the committed picture and lets the page take edits (playing the taps that waited),
  // with its finished count when one was made for it.
  void Show(PageCompletion* counted = nullptr);
  void Refresh() const;
  void Changed();
  ColouringContext* Context() const;
  float ZoomOneSize() const;
  // Recounts the finished state inside area of the page.
  void Recount(const engine::Texture2D& texture, const std::vector<engine::Color32>& blank, const engine::RectInt& area);
  // Commits what changed inside area of texture as a step; false when nothing did.
  bool Commit(engine::Texture2D& texture, const engine::RectInt& area);
  void QueueSave(bool kept);
  // Logs, at the end of the frame that first draws the page, that it is on screen.
  engine::Routine SayOnScreen();
  Painter* painter() const;
  // The painter, while the page takes edits (it shows its work).
  Painter* editable() const;
  // An undo or a redo: the history's move, applied and shown.
  void Step(bool (PageHistory::*move)(engine::Texture2D&));

  engine::Ref<Painter> painter_;
  std::shared_ptr<PageWork> work_;
  int album_ = -1, tile_ = -1;
  bool ready_ = false;
  engine::Deadline autosave_;  // autosaveDelay after the last change
  bool preparing_ = false;
  std::vector<engine::PointerEventData> pendingTaps_;
  PageCompletion completion_;
};

}  // namespace app
