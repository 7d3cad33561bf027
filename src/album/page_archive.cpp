// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/page_archive.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <span>
#include <sstream>

#include "album/background_work.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "platform/base64.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "services/feedback_toast.h"
#include "services/stored_keys.h"

namespace app {

using engine::Color32;

namespace {

// First number of every history text. ReadHeader refuses any other value, so a changed header
// layout needs a new number here; Decode then keeps the picture and drops the undo steps.
constexpr int kFormat = 1;
constexpr int kQuitLockWaitMs = 1500;

// Pages hold their bottom row first and image files their top row first, so row y goes to row h -
// 1 - y: with h = 3, row 0 lands in row 2. The row copy relies on Color32 being four bytes in r,
// g, b, a order, and `pixels` must hold w * h of them.
platform::Image TopDown(int w, int h, std::span<const Color32> pixels) {
  platform::Image image{w, h, std::vector<std::uint8_t>(pixels.size() * 4)};
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&image.rgba[static_cast<std::size_t>(h - 1 - y) * rowBytes], &pixels[static_cast<std::size_t>(y) * w],
                rowBytes);
  return image;
}

// Base64 PNG text to bottom-up pixels of exactly w x h; the reason when it is not.
bool DecodePicture(const std::string& text, int w, int h, std::vector<Color32>& out, std::string& why) {
  auto bytes = platform::Base64Decode(text);
  if (!bytes) {
    why = "is not Base64";
    return false;
  }
  platform::Image image;
  // Nothing larger than the page itself is decoded.
  if (!platform::DecodeImage(*bytes, image, why, {std::max(w, h), std::int64_t{w} * h})) return false;
  // The limits above cap only the longest side and the pixel count, so another shape can still
  // pass: for an 800x600 page, a 600x800 picture has the same 480000 pixels. The exact size is
  // therefore checked here.
  if (image.width != w || image.height != h) {
    why = "is " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", the page " +
          std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  // `out` is first touched once every check has passed, so a refused picture leaves the caller's
  // pixels as they were.
  out.resize(static_cast<std::size_t>(w) * h);
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::memcpy(&out[static_cast<std::size_t>(y) * w], &image.rgba[static_cast<std::size_t>(h - 1 - y) * rowBytes],
                rowBytes);
  return true;
}

// When the encoder gives no file the text is empty, and `error` is what Encode and Write go by.
std::string EncodePicture(const platform::Image& picture, std::string& error) {
  std::vector<std::uint8_t> png = platform::EncodePng(picture, error);
  return png.empty() ? std::string() : platform::Base64Encode(png);
}

// The history text in parsed form. `pointer` is an index into `ids`, and Decode accepts -1 as its
// lowest value; `nextId` must be above every id listed.
struct Header {
  int width = 0, height = 0, pointer = -1;
  std::uint64_t nextId = 1;
  std::vector<std::uint64_t> ids;
};

// Writes format, width, height, pointer, next id, then the step ids in order. "1 800 600 1 4 1 2
// 3" is an 800x600 page with pointer 1, next id 4 and steps 1, 2 and 3. The steps' contents are
// stored under keys of their own.
std::string WriteHeader(const PageHistory& h) {
  std::string s = std::to_string(kFormat) + " " + std::to_string(h.width()) + " " + std::to_string(h.height()) + " " +
                  std::to_string(h.pointer()) + " " + std::to_string(h.nextId());
  for (const PageHistory::Step& step : h.steps()) s += " " + std::to_string(step.id);
  return s;
}

// On failure `out` may be partly filled, so callers must not use it unless this returns true.
bool ReadHeader(const std::string& text, Header& out) {
  std::istringstream in(text);
  int format = 0;
  if (!(in >> format >> out.width >> out.height >> out.pointer >> out.nextId) || format != kFormat) return false;
  std::uint64_t id = 0;
  while (in >> id) out.ids.push_back(id);
  // The loop stops at the end of the text or at the first thing that is not a number. Only the
  // first sets eof, so "1 800 600 1 4 1 2 x" is refused instead of read as two steps.
  return in.eof();
}

// Keyed by id and not by position, so a step keeps its key when others are added or removed and
// need not be written again.
std::string StepKey(const std::string& prefix, std::uint64_t id) { return prefix + "step/" + std::to_string(id); }

// A save that failed: what the user was told, and when it is tried again.
constexpr double kFirstRetrySeconds = 1;
constexpr double kLastRetrySeconds = 30;
// `told` is None while no failure is outstanding, and a negative `retryAt` means no retry is
// waiting.
struct Trouble {
  platform::PreferenceStore::Problem told = platform::PreferenceStore::Problem::None;
  double retryAt = -1;
  double wait = kFirstRetrySeconds;
};
// One state for all pages, since they share one store and one Save writes the pending changes of
// them all. A save that succeeds resets it.
Trouble gTrouble;

}  // namespace

// A snapshot of what one save needs, so Encode can work on it while the page is coloured further.
// The weak pointers let the page's work or its texture go away meanwhile; the store is still
// written.
struct PageArchive::SaveJob {
  std::string prefix;
  std::weak_ptr<PageWork> owner;
  bool work = false;
  int width = 0, height = 0;
  // Pictures are taken top row first, as the encoder reads them, so encoding copies nothing.
  platform::Image picture;
  std::string header;
  // Steps are shared, not copied, which is sound because a PixelDiff here is const.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<const PixelDiff>>> newSteps;
  std::vector<std::uint64_t> goneSteps;
  bool kept = false;
  int keptWidth = 0, keptHeight = 0;
  platform::Image keptPixels;
  // The kept picture is the committed one (a keep right after colouring): encoded once.
  bool keptIsPicture = false;
  // The tile that shows the kept picture, and its keep count when the save was made.
  std::weak_ptr<engine::Texture2D> keptTile;
  std::uint64_t keptKeeps = 0;
  // Filled by Encode.
  std::string pictureText, keptText, error;
  // In the order of `newSteps`: Write pairs the two lists by index.
  std::vector<std::string> stepTexts;
};

// Every key of a page's work must start with this, because MyPages::ForgetWork deletes by this
// prefix.
std::string PageArchive::Prefix(int album, int tile) {
  return StoredKeys::PageWork(album, tile);
}

// ---- reading ----------------------------------------------------------------------------

PageArchive::Stored PageArchive::Read(int album, int tile, bool withSteps) {
  auto& store = platform::PreferenceStore::Instance();
  const std::string prefix = Prefix(album, tile);
  Stored s;
  s.picture = store.GetString(prefix + "picture");
  s.history = store.GetString(prefix + "history");
  Header h;
  // A step whose text comes back empty stays in the list, so Decode can name it as missing.
  if (withSteps && ReadHeader(s.history, h))
    for (std::uint64_t id : h.ids) s.steps.emplace_back(id, store.GetString(StepKey(prefix, id)));
  return s;
}

// Uses nothing but its arguments, neither store nor page. It ends in one of three ways: no
// picture, a picture alone, or a picture with its full history; `problem` says why something
// stored was refused.
PageArchive::Restored PageArchive::Decode(const Stored& stored, int width, int height) {
  Restored r;
  Header h;
  const bool header = !stored.history.empty() && ReadHeader(stored.history, h);
  // Filled before the checks below, so Adopt learns which step keys exist even when the history is
  // then refused.
  if (header) r.listed = h.ids;
  if (stored.picture.empty()) {
    if (!stored.history.empty()) r.problem = "its history has no picture";
    return r;
  }
  std::string why;
  if (!DecodePicture(stored.picture, width, height, r.pixels, why)) {
    r.problem = "its picture " + why;
    return r;
  }
  r.picture = true;
  if (stored.history.empty()) return r;
  // With three ids the pointer may be -1 to 2. `header` is tested first because `h` means nothing
  // when reading it failed.
  if (!header || h.width != width || h.height != height || h.pointer < -1 ||
      h.pointer >= static_cast<int>(h.ids.size())) {
    r.problem = "its history '" + stored.history.substr(0, 60) + "' does not fit the page";
    return r;
  }
  // Happens when Read was called without steps for a history that lists some.
  if (stored.steps.size() != h.ids.size()) {
    r.problem = "its history's steps were not read";
    return r;
  }
  for (const auto& [id, text] : stored.steps) {
    auto bytes = platform::Base64Decode(text);
    auto diff = bytes ? PixelDiff::Parse(*bytes, width, height) : std::nullopt;
    // Ids run from 1 to nextId - 1, so a step made later cannot take the key of a stored one. One
    // bad step drops them all, as an undo list with a gap could not be walked.
    if (!diff || id == 0 || id >= h.nextId) {
      r.problem = "its step " + std::to_string(id) + (text.empty() ? " is missing" : " is damaged");
      r.steps.clear();
      return r;
    }
    r.steps.push_back({id, std::make_shared<const PixelDiff>(std::move(*diff))});
  }
  r.pointer = h.pointer;
  r.nextId = h.nextId;
  r.history = true;
  return r;
}

// Gives the work a picture in every case: with its history, without it, or the blank page.
void PageArchive::Adopt(PageWork& work, Restored r, int width, int height, std::vector<Color32> blank,
                        const std::string& where) {
  if (!r.problem.empty())
    engine::Debug::LogWarning("Stored page '" + where + "': " + r.problem + "; " +
                              (r.picture ? "the picture is kept without its undo steps" : "the page opens blank"));
  work.storedSteps = r.listed;  // so the next save removes what it no longer lists
  work.loaded = true;
  if (r.picture && r.history &&
      work.history.Restore(width, height, std::move(r.pixels), std::move(r.steps), r.pointer, r.nextId))
    return;
  if (r.picture) {
    work.history.Reset(width, height, std::move(r.pixels));
    return;
  }
  work.history.Reset(width, height, std::move(blank));
}

// Reads, decodes and adopts in one go on the calling thread, so the page is ready on return.
void PageArchive::LoadNow(SpriteManager::SpriteShape& page, int album, int tile, const std::vector<Color32>& blank,
                          int width, int height) {
  Adopt(page.Work(), Decode(Read(album, tile, true), width, height), width, height, blank, Prefix(album, tile));
}

// ---- saving -----------------------------------------------------------------------------

std::shared_ptr<PageArchive::SaveJob> PageArchive::Prepare(SpriteManager::SpriteShape& page, int album, int tile,
                                                           bool work, bool kept) {
  auto job = std::make_shared<SaveJob>();
  job->prefix = Prefix(album, tile);
  PageWork& w = page.Work();
  job->owner = page.work;
  const PageHistory& h = w.history;
  // Without a picture in memory, as after DropPicture, the work part is left out and the stored
  // one stays.
  if (work && h.hasPicture()) {
    job->work = true;
    job->width = h.width();
    job->height = h.height();
    job->picture = TopDown(job->width, job->height, h.picture());
    job->header = WriteHeader(h);
    std::vector<std::uint64_t> now;
    for (const PageHistory::Step& s : h.steps()) {
      now.push_back(s.id);
      // If steps 1, 2 and 3 are stored and the history now has 1, 2 and 4, step 4 is written, step
      // 3 is deleted, and 1 and 2 are left alone. `rewriteSteps` makes every step count as new.
      if (w.rewriteSteps || std::find(w.storedSteps.begin(), w.storedSteps.end(), s.id) == w.storedSteps.end())
        job->newSteps.emplace_back(s.id, s.diff);
    }
    for (std::uint64_t id : w.storedSteps)
      if (std::find(now.begin(), now.end(), id) == now.end()) job->goneSteps.push_back(id);
    // Updated before anything is written, so a save prepared while this one is under way compares
    // with this state. That needs saves to be written in the order they were prepared; when
    // encoding fails, Write sets `rewriteSteps` to make up for it.
    w.storedSteps = std::move(now);
    w.rewriteSteps = false;
    // Cleared now and not in Write, so colouring done during the encoding can mark the work dirty
    // again.
    w.dirty = false;
  }
  if (kept && page.hasKeptPicture() && page.sprite && page.sprite->texture) {
    const engine::Texture2D& t = *page.sprite->texture;
    job->kept = true;
    job->keptWidth = t.width();
    job->keptHeight = t.height();
    // The sizes are compared first, which keeps std::equal within both pictures.
    job->keptIsPicture = job->work && t.width() == job->width && t.height() == job->height &&
                         std::equal(t.data().begin(), t.data().end(), h.picture().begin(),
                                    [](Color32 a, Color32 b) { return a.packed() == b.packed(); });
    if (!job->keptIsPicture) job->keptPixels = TopDown(t.width(), t.height(), t.data());
    job->keptTile = page.sprite->texture;
    job->keptKeeps = page.Work().keepCount;
  }
  // Matched by the single decrement in Write, so each prepared job must reach Write exactly once.
  ++w.savesInFlight;
  return job;
}

// Touches the job alone, so it can run on a worker.
void PageArchive::Encode(SaveJob& job) {
  if (job.work) {
    job.pictureText = EncodePicture(job.picture, job.error);
    // Swapping with an empty vector frees the memory at once, where clear() would keep it
    // reserved.
    std::vector<std::uint8_t>().swap(job.picture.rgba);
    for (const auto& [id, diff] : job.newSteps) job.stepTexts.push_back(platform::Base64Encode(diff->Serialize()));
  }
  if (job.kept && job.error.empty()) {
    job.keptText = job.keptIsPicture ? job.pictureText : EncodePicture(job.keptPixels, job.error);
    std::vector<std::uint8_t>().swap(job.keptPixels.rgba);
  }
}

bool PageArchive::Write(SaveJob& job) {
  std::shared_ptr<PageWork> owner = job.owner.lock();
  if (owner) --owner->savesInFlight;
  // A job with an error is refused whole, before the store is touched. Prepare has already listed
  // its new steps as stored, so `rewriteSteps` is needed for the next save to write them.
  if (!job.error.empty()) {
    engine::Debug::LogError("Page " + job.prefix + " was not saved: " + job.error);
    if (owner) owner->dirty = owner->rewriteSteps = true;
    if (job.kept) FeedbackToast::Show(Feedback::SaveFailed, FeedbackToast::CouldNotKeep());
    return false;
  }
  auto& store = platform::PreferenceStore::Instance();
  if (job.work) {
    store.SetString(job.prefix + "picture", std::move(job.pictureText));
    store.SetString(job.prefix + "history", job.header);
    for (std::size_t i = 0; i < job.newSteps.size(); ++i)
      store.SetString(StepKey(job.prefix, job.newSteps[i].first), std::move(job.stepTexts[i]));
    for (std::uint64_t id : job.goneSteps) store.DeleteKey(StepKey(job.prefix, id));
  }
  if (job.kept) {
    // The tile holds the kept picture as the file made for the store, decoded when read.
    if (auto tile = job.keptTile.lock(); tile && owner && owner->keepCount == job.keptKeeps)
      if (auto png = platform::Base64Decode(job.keptText)) tile->LoadImageDeferred(std::move(*png));
    // Must follow the decoding above, as the move gives the text away.
    store.SetString(job.prefix + "kept", std::move(job.keptText));
  }
  // A failed save leaves its changes pending in the store, read back from there and written
  // with the next try.
  const bool saved = store.Save();
  Report(saved, job.kept);
  // A page that is not on screen gives its picture back to the store until it opens again.
  if (owner && owner->released && !owner->open && owner->savesInFlight == 0 && !owner->dirty)
    owner->history.DropPicture();
  return saved;
}

// "Kept" only once a keep is committed, or once a save that failed has gone through; a
// failure is told when it is new or when the user has just asked to keep.
void PageArchive::Report(bool saved, bool kept) {
  using Problem = platform::PreferenceStore::Problem;
  if (saved) {
    if (kept || gTrouble.told != Problem::None) FeedbackToast::Show(Feedback::Kept);
    gTrouble = {};
    return;
  }
  const Problem problem = platform::PreferenceStore::Instance().lastProblem();
  if (kept || problem != gTrouble.told) FeedbackToast::Show(Feedback::SaveFailed, FeedbackToast::CouldNotKeep(problem));
  // A failure without a named problem is recorded as CannotWrite, because None would mean that
  // nothing is outstanding and a later success would go unannounced.
  gTrouble.told = problem == Problem::None ? Problem::CannotWrite : problem;
  gTrouble.retryAt = engine::Time::unscaledTime + gTrouble.wait;
  // The retry is due with no input: a window that sleeps while nothing moves wakes for it.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().RequestFrameIn(gTrouble.wait);
  // The waits between tries are 1, 2, 4, 8, 16 and then 30 seconds, until a save succeeds.
  gTrouble.wait = std::min(gTrouble.wait * 2, kLastRetrySeconds);
}

void PageArchive::Poll() {
  if (gTrouble.retryAt < 0 || engine::Time::unscaledTime < gTrouble.retryAt) return;
  // Cleared before the try; Report sets a new time if it fails again.
  gTrouble.retryAt = -1;
  auto& store = platform::PreferenceStore::Instance();
  // Another save may have taken the changes in since.
  Report(!store.hasUnsavedChanges() || store.Save(), false);
}

double PageArchive::retryAt() { return gTrouble.retryAt; }

// Drops the pending retry and what the user was told; the store's unsaved changes are not touched.
void PageArchive::ForgetTrouble() { gTrouble = {}; }

// The snapshot is taken here, before returning, so the page may change right after the call. Both
// callbacks share the job, which lives until the second is done.
void PageArchive::QueueSave(SpriteManager::SpriteShape& page, int album, int tile, bool work, bool kept) {
  std::shared_ptr<SaveJob> job = Prepare(page, album, tile, work, kept);
  BackgroundWork::Instance().Post([job] { Encode(*job); }, [job] { Write(*job); });
}

bool PageArchive::SaveNow(SpriteManager::SpriteShape& page, int album, int tile, bool work, bool kept) {
  std::shared_ptr<SaveJob> job = Prepare(page, album, tile, work, kept);
  Encode(*job);
  // Nothing waits for frames here (quitting): a moment's wait for another program's lock
  // may save the work.
  auto& store = platform::PreferenceStore::Instance();
  store.SetLockWait(kQuitLockWaitMs);
  const bool saved = Write(*job);
  // Back to no waiting, so a later save does not hold up a frame.
  store.SetLockWait(0);
  return saved;
}

// ---- kept pictures at launch --------------------------------------------------------------

void PageArchive::RestoreKeptPictures(SpriteManager& catalogue) {
  auto& store = platform::PreferenceStore::Instance();
  for (std::size_t a = 0; a < catalogue.albums.size(); ++a) {
    auto& tiles = catalogue.albums[a].mysprite;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      const std::string key = Prefix(static_cast<int>(a), static_cast<int>(t)) + "kept";
      if (tiles[t].isAdsImage || !tiles[t].sprite || !tiles[t].sprite->texture || !store.HasKey(key)) continue;
      struct Decoded {
        std::string text, why;
        int width = 0, height = 0;
        std::vector<Color32> pixels;
        std::vector<std::uint8_t> png;  // the checked file, which the tile keeps as it is
        bool ok = false;
      };
      auto d = std::make_shared<Decoded>();
      d->text = store.GetString(key);
      d->width = tiles[t].sprite->texture->width();
      d->height = tiles[t].sprite->texture->height();
      // Remembered to notice a keep made while the stored picture is being decoded; the newer one
      // must win.
      const std::uint64_t keeps = tiles[t].Work().keepCount;
      // Indexes, not references: the catalogue may have changed by the time the callback runs, so
      // it looks the page up again.
      const int album = static_cast<int>(a), tile = static_cast<int>(t);
      BackgroundWork::Instance().Post(
          [d] {
            d->ok = DecodePicture(d->text, d->width, d->height, d->pixels, d->why);
            // Decoding was needed to check the picture's size. Once the file's bytes are held the
            // pixels are freed, so not every kept picture sits in memory decoded at launch.
            if (auto png = d->ok ? platform::Base64Decode(d->text) : std::nullopt) {
              d->png = std::move(*png);
              std::vector<Color32>().swap(d->pixels);
            }
            std::string().swap(d->text);
          },
          [d, album, tile, key, keeps] {
            SpriteManager* live = SpriteManager::instance.get();
            SpriteManager::SpriteShape* page = live ? live->Page(album, tile) : nullptr;
            if (!page) return;
            if (!d->ok) {
              engine::Debug::LogWarning("Kept picture " + key + " " + d->why + "; the album shows the blank page");
              return;
            }
            if (page->Work().keepCount != keeps) return;  // kept again since
            if (!d->png.empty() && page->KeepFile(std::move(d->png))) return;
            if (d->pixels.empty()) return;
            engine::Texture2D picture(d->width, d->height);
            std::copy(d->pixels.begin(), d->pixels.end(), picture.data().begin());
            page->Keep(picture);
          },
          /*ordered=*/false);
    }
  }
}

}  // namespace app
