// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageHistory: the exact undo and redo of one page. It keeps the page's committed picture
// (the pixels as of the newest applied step) and, for every step (a fill, a stroke, a start
// again), the pixels that step changed as a PixelDiff. Committing compares the page with the
// committed picture inside the area an edit touched; undo and redo XOR a step back and forth,
// so the pixels before and after every step come back exactly, whatever happened in between.
// Undo and redo change only the page at once; the committed picture catches up when it is
// next read, so a run of undos costs one pass over the pixels each.
//
// Bounds: at most kMaxSteps steps and kByteBudget bytes of steps; beyond either the oldest
// steps go. The committed picture costs one more copy of the page (16 MB on a 2048 page) while
// the page is open; once it is left (DropPicture) it stays among the recent pictures, at most
// kRecentPicturesBytes for all pages together and the open one's (ClaimRoom), and beyond that
// the oldest are freed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "album/pixel_diff.h"
#include "engine/graphics/texture2d.h"

namespace app {

class PageHistory {
 public:
  struct Step {
    std::uint64_t id = 0;  // unique within the page, never reused; names the step in the store
    std::shared_ptr<const PixelDiff> diff;
  };

  static constexpr std::size_t kMaxSteps = 1000;
  static constexpr std::size_t kByteBudget = std::size_t{48} << 20;
  // The committed pictures of pages left lately that stay in memory, in bytes for all pages:
  // going back to one of them needs no decoding. Four pages of 1024 or one of 2048.
  static constexpr std::size_t kRecentPicturesBytes = std::size_t{16} << 20;

  PageHistory() = default;
  PageHistory(const PageHistory&) = delete;
  PageHistory& operator=(const PageHistory&) = delete;
  ~PageHistory();

  // Starts over from this picture with no steps (a page opened for the first time).
  void Reset(int width, int height, std::vector<engine::Color32> picture);
  // Takes a stored state: the committed picture, the steps oldest first, the pointer (index of
  // the newest applied step, -1 for none) and the next step id. False (and nothing changed)
  // when the parts do not fit together.
  bool Restore(int width, int height, std::vector<engine::Color32> picture, std::vector<Step> steps, int pointer,
               std::uint64_t nextId);

  // Records what changed on page inside area since the last commit as one step, dropping the
  // undone steps. False, and no step, when nothing changed there.
  bool Commit(engine::Texture2D& page, engine::RectInt area);
  // Puts back the pixels before the newest applied step (or after the next undone one), on
  // the page and in the committed picture, and marks the area changed on the page. The page
  // must hold the committed picture: commit an edit before undoing. False when there is
  // nothing to undo (redo).
  bool Undo(engine::Texture2D& page);
  bool Redo(engine::Texture2D& page);

  int count() const { return static_cast<int>(steps_.size()); }
  int pointer() const { return pointer_; }
  bool canUndo() const { return pointer_ >= 0; }
  bool canRedo() const { return pointer_ + 1 < count(); }
  const std::vector<Step>& steps() const { return steps_; }
  std::uint64_t nextId() const { return nextId_; }
  // Bytes held by the steps.
  std::size_t bytes() const { return bytes_; }

  int width() const { return width_; }
  int height() const { return height_; }
  bool hasPicture() const { return !picture_.empty(); }
  // The committed picture; reading it (or any change) takes the page out of the recent ones.
  const std::vector<engine::Color32>& picture() const;
  // The page is left and the store has its picture: the picture joins the recent ones and is
  // freed when newer ones need the room (at once if it is larger than all of it). The steps
  // stay.
  void DropPicture();
  // The page opens with a picture of pictureBytes: it leaves the recent ones (its own picture
  // stays), and the oldest of those are freed until they and it fit the budget together, so
  // an open page of 2048 holds no other picture besides its own.
  void ClaimRoom(std::size_t pictureBytes) const;
  // Frees every recent picture now (for tests and a low-memory warning).
  static void FreeRecentPictures();
  // Bytes of the recent pictures held now.
  static std::size_t recentPictureBytes();
  // Takes the committed picture back, matching the kept steps (read from the store).
  bool AdoptPicture(int width, int height, std::vector<engine::Color32> picture);

  // Counts every change of steps or pointer, so a save knows whether it is still current.
  std::uint64_t revision() const { return revision_; }

 private:
  bool Fits(const engine::Texture2D& page) const;
  void Trim();
  bool Apply(engine::Texture2D& page, const std::shared_ptr<const PixelDiff>& diff);
  // Brings the committed picture up to the undos and redos made since it was last read.
  void CatchUp() const;
  // The page is in use again: out of the recent pictures.
  void Hold() const;
  // Lets the committed picture's buffer go.
  void FreePicture() const;

  int width_ = 0, height_ = 0;
  mutable std::vector<engine::Color32> picture_;
  // Undone and redone steps the committed picture has not taken yet, in order.
  mutable std::vector<std::shared_ptr<const PixelDiff>> behind_;
  std::vector<Step> steps_;
  int pointer_ = -1;
  std::uint64_t nextId_ = 1;
  std::size_t bytes_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace app
