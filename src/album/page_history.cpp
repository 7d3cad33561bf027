// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/page_history.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>

namespace app {

using engine::Color32;
using engine::RectInt;

namespace {

// The pages left lately whose committed pictures are still held, newest first.
struct Recent {
  std::mutex mutex;
  // Plain pointers that own nothing: the destructor takes its page out through Hold, so none
  // outlives its history.
  std::list<const PageHistory*> pages;
};

Recent& recent() {
  static Recent r;
  return r;
}

// Capacity, not size, since the budget is about the memory the buffer really occupies.
std::size_t BytesOf(const std::vector<Color32>& v) { return v.capacity() * sizeof(Color32); }

}  // namespace

PageHistory::~PageHistory() { Hold(); }

// Does nothing for a page not in the list. It takes the lock itself, so code already holding the
// mutex must call remove directly, as DropPicture does.
void PageHistory::Hold() const {
  Recent& r = recent();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.pages.remove(this);
}

void PageHistory::FreePicture() const {
  // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
  std::vector<Color32>().swap(picture_);
  std::vector<std::shared_ptr<const PixelDiff>>().swap(behind_);
}

const std::vector<Color32>& PageHistory::picture() const {
  // Leaves the list first, so that another page's DropPicture or ClaimRoom cannot free the buffer
  // while the caller reads it.
  Hold();
  CatchUp();
  return picture_;
}

void PageHistory::DropPicture() {
  if (picture_.empty()) return;
  CatchUp();
  Recent& r = recent();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.pages.remove(this);
  r.pages.push_front(this);
  std::size_t held = 0;
  // Newest first, so the oldest pay: with five pictures of 4 MB the fifth brings held to 20 MB and
  // is freed. Its bytes are taken off again, so a smaller, older picture may still stay.
  for (auto it = r.pages.begin(); it != r.pages.end();) {
    held += BytesOf((*it)->picture_);
    if (held > kRecentPicturesBytes) {
      held -= BytesOf((*it)->picture_);
      (*it)->FreePicture();
      it = r.pages.erase(it);
    } else {
      ++it;
    }
  }
}

void PageHistory::ClaimRoom(std::size_t pictureBytes) const {
  Recent& r = recent();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.pages.remove(this);
  std::size_t held = 0;
  for (const PageHistory* h : r.pages) held += BytesOf(h->picture_);
  // With 12 MB held and 8 MB claimed, freeing one picture of 4 MB from the back is enough: 8 + 8
  // fits 16.
  while (!r.pages.empty() && held + pictureBytes > kRecentPicturesBytes) {
    const PageHistory* oldest = r.pages.back();
    held -= BytesOf(oldest->picture_);
    oldest->FreePicture();
    r.pages.pop_back();
  }
}

void PageHistory::FreeRecentPictures() {
  Recent& r = recent();
  std::lock_guard<std::mutex> lock(r.mutex);
  for (const PageHistory* h : r.pages) h->FreePicture();
  r.pages.clear();
}

std::size_t PageHistory::recentPictureBytes() {
  Recent& r = recent();
  std::lock_guard<std::mutex> lock(r.mutex);
  std::size_t bytes = 0;
  for (const PageHistory* h : r.pages) bytes += BytesOf(h->picture_);
  return bytes;
}

// Needs a picture whenever behind_ has entries: Apply adds them only after Fits, and FreePicture
// clears both.
void PageHistory::CatchUp() const {
  for (const auto& diff : behind_) diff->ApplyTo(picture_.data(), width_);
  behind_.clear();
}

void PageHistory::Reset(int width, int height, std::vector<Color32> picture) {
  Hold();
  behind_.clear();
  width_ = width;
  height_ = height;
  picture_ = std::move(picture);
  // nextId_ is left alone, so steps made after a reset never take the id of an earlier one.
  steps_.clear();
  pointer_ = -1;
  bytes_ = 0;
  ++revision_;
}

bool PageHistory::Restore(int width, int height, std::vector<Color32> picture, std::vector<Step> steps, int pointer,
                          std::uint64_t nextId) {
  if (width <= 0 || height <= 0 || picture.size() != static_cast<std::size_t>(width) * height) return false;
  if (pointer < -1 || pointer >= static_cast<int>(steps.size())) return false;
  std::size_t bytes = 0;
  for (const Step& s : steps) {
    // Ids must lie below nextId, or a later commit could hand out one already in use.
    if (!s.diff || s.id == 0 || s.id >= nextId) return false;
    const RectInt& r = s.diff->area();
    // ApplyTo gets only a pointer and a row width, so an area reaching outside the picture has to
    // be refused here.
    if (r.empty() || r.x < 0 || r.y < 0 || r.xMax() > width || r.yMax() > height) return false;
    bytes += s.diff->bytes();
  }
  Hold();
  behind_.clear();
  width_ = width;
  height_ = height;
  picture_ = std::move(picture);
  steps_ = std::move(steps);
  pointer_ = pointer;
  nextId_ = nextId;
  bytes_ = bytes;
  ++revision_;
  return true;
}

bool PageHistory::AdoptPicture(int width, int height, std::vector<Color32> picture) {
  if (width != width_ || height != height_ || picture.size() != static_cast<std::size_t>(width) * height) return false;
  Hold();
  // The new picture already stands at pointer_, so waiting undos must not be applied to it again.
  // Steps and pointer stay, hence no new revision.
  behind_.clear();
  picture_ = std::move(picture);
  return true;
}

// Once the picture has been freed, Commit, Undo and Redo all return false until one is supplied
// again.
bool PageHistory::Fits(const engine::Texture2D& page) const {
  return hasPicture() && page.width() == width_ && page.height() == height_;
}

bool PageHistory::Commit(engine::Texture2D& page, RectInt area) {
  if (!Fits(page)) return false;
  area = RectInt::Intersect(area, {0, 0, width_, height_});
  if (area.empty()) return false;
  Hold();
  // Without this the comparison would also pick up undos still waiting in behind_ and record them
  // as part of the new step.
  CatchUp();
  auto diff = std::make_shared<PixelDiff>(PixelDiff::Between(picture_.data(), page.data().data(), width_, area));
  // Leaves before the undone steps are dropped, so an edit that changed nothing keeps redo
  // possible.
  if (diff->empty()) return false;
  // The committed picture takes the new pixels of the area.
  for (int y = area.y; y < area.yMax(); ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + area.x;
    std::memcpy(&picture_[at], &page.data()[at], static_cast<std::size_t>(area.width) * sizeof(Color32));
  }
  // With 5 steps and the pointer at 2, steps 4 and 3 go.
  while (count() - 1 > pointer_) {
    bytes_ -= steps_.back().diff->bytes();
    steps_.pop_back();
  }
  bytes_ += diff->bytes();
  steps_.push_back({nextId_++, std::move(diff)});
  pointer_ = count() - 1;
  Trim();
  ++revision_;
  return true;
}

// The oldest steps go first; the newest one always stays.
void PageHistory::Trim() {
  std::size_t drop = 0;
  std::size_t bytes = bytes_;
  // Counts first and erases once. A single step over the byte budget is kept, so the latest edit
  // can still be undone.
  while (steps_.size() - drop > 1 && (steps_.size() - drop > kMaxSteps || bytes > kByteBudget))
    bytes -= steps_[drop++].diff->bytes();
  if (drop == 0) return;
  steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
  bytes_ = bytes;
  // Indices shift with the erased front: 1001 steps lose one, and pointer 1000 becomes 999.
  pointer_ = std::max(-1, pointer_ - static_cast<int>(drop));
}

// Serves both directions, because applying the same XOR twice restores the pixels. The callers
// have already checked Fits and moved the pointer.
bool PageHistory::Apply(engine::Texture2D& page, const std::shared_ptr<const PixelDiff>& diff) {
  Hold();
  diff->ApplyTo(page.data().data(), width_);
  page.MarkChanged(diff->area());
  // The same step undone and redone cancels out.
  if (!behind_.empty() && behind_.back() == diff)
    behind_.pop_back();
  else
    behind_.push_back(diff);
  ++revision_;
  return true;
}

bool PageHistory::Undo(engine::Texture2D& page) {
  if (!canUndo() || !Fits(page)) return false;
  // Undo takes the step at the pointer and then moves back, while Redo moves first: from pointer 1
  // both an undo and the redo after it use step 1.
  const auto diff = steps_[static_cast<std::size_t>(pointer_)].diff;
  --pointer_;
  return Apply(page, diff);
}

bool PageHistory::Redo(engine::Texture2D& page) {
  if (!canRedo() || !Fits(page)) return false;
  ++pointer_;
  return Apply(page, steps_[static_cast<std::size_t>(pointer_)].diff);
}

}  // namespace app
