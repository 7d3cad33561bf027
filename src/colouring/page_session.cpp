// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/page_session.h"

#include <algorithm>
#include <future>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "album/texture_store.h"
#include "colouring/colouring_context.h"
#include "colouring/page_regions.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "colouring/painter.h"
#include "services/stored_keys.h"
#include "engine/ui/rect_transform_utility.h"

namespace app {

using engine::Color32;
using engine::KeyCode;

void PageSession::Awake() {
  if (!current) current = this;
}

Painter* PageSession::painter() const { return painter_.get(); }

void PageSession::Open(Painter& painter) {
  painter_ = &painter;
  // The page is drawn from the painter's own pixels: no second copy of it in the backend.
  if (painter.texture) painter.texture->drawnInPlace = true;
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  if (!page || !painter.texture) {
    painter.PrepareBlankPage();
    preparing_ = false;
    ready_ = true;
    return;
  }
  album_ = catalogue->selectedAlbum;
  tile_ = catalogue->albums[static_cast<std::size_t>(album_)].ImageId;
  page->Work();
  work_ = page->work;
  work_->open = true;
  work_->released = false;
  const int w = painter.texture->width(), h = painter.texture->height();
  const PageHistory& history = work_->history;
  const bool fits = history.width() == w && history.height() == h;
  const bool inMemory = work_->loaded && fits && history.hasPicture();
  const bool stepsKnown = work_->loaded && fits;
  // The pictures of pages left lately make room for this one's.
  history.ClaimRoom(static_cast<std::size_t>(w) * h * sizeof(Color32));

  // The page shows as soon as its pixels are ready: at once when they are its blank line art
  // or its picture in memory, otherwise when a worker has decoded its stored work. Another
  // worker fixes its outline and regions meanwhile; until those land the page takes no edit,
  // and taps on it wait (OnPointerDown) to be played then.
  painter.SetEnabled(false);
  struct Prepared {
    OutlineMask mask;
    std::shared_ptr<const PageRegions> regions;
    PageCompletion completion;           // counted against the picture the page will show
    std::vector<Color32> memoryPicture;  // that picture when it is kept in memory
    std::vector<Color32> blank, blankCopy;
    platform::Image clear;  // the blank page for "Clear", top row first as it is encoded
    PageArchive::Stored stored;
    PageArchive::Restored restored;
    std::shared_future<void> decoded;  // the stored work is decoded (when there is any)
    int landing = 0;                   // main thread: results still to land
  };
  auto prepared = std::make_shared<Prepared>();
  if (!inMemory) prepared->stored = PageArchive::Read(album_, tile_, !stepsKnown);
  const bool decode = !prepared->stored.picture.empty() || !prepared->stored.history.empty();
  engine::TexturePtr texture = painter.texture;
  const float tolerance = painter.tolerance;
  // The blank line art, for the worker: the texture shows the page's work from now on.
  prepared->blank.assign(texture->data().begin(), texture->data().end());
  // A copy, as an earlier worker of this page may still be reading while the page is edited.
  if (inMemory) prepared->memoryPicture = history.picture();
  if (inMemory) {
    std::copy(prepared->memoryPicture.begin(), prepared->memoryPicture.end(), texture->data().begin());
    texture->MarkChanged({0, 0, w, h});
    texture->Apply();
  }
  if (painter.component) painter.component->SetEnabled(!decode);
  if (!decode) StartCoroutine(SayOnScreen());
  pendingTaps_.clear();
  preparing_ = true;
  prepared->landing = decode ? 2 : 1;

  // Runs on the main thread when both the picture and the line art have landed.
  auto land = [prepared, self = engine::Ref<PageSession>(this), work = work_, w, h, inMemory, stepsKnown,
               where = PageArchive::Prefix(album_, tile_)] {
    Prepared& p = *prepared;
    if (--p.landing > 0) return;
    bool blank = false;  // the page shows its blank line art
    if (!inMemory) {
      blank = !p.restored.picture;
      if (stepsKnown && p.stored.picture.empty() && work->history.count() == 0) {
        // A page left untouched before any save: the store rightly holds nothing of it.
        work->history.Reset(w, h, p.blankCopy.empty() ? p.blank : std::move(p.blankCopy));
      } else if (stepsKnown) {
        if (!p.restored.picture || !work->history.AdoptPicture(w, h, std::move(p.restored.pixels))) {
          blank = true;
          engine::Debug::LogWarning("Stored page '" + where + "': its picture could not be read back" +
                                    (p.restored.problem.empty() ? "" : " (" + p.restored.problem + ")") +
                                    "; the page opens blank");
          work->history.Reset(w, h, p.blankCopy.empty() ? p.blank : std::move(p.blankCopy));
          work->dirty = true;
        }
      } else {
        PageArchive::Adopt(*work, std::move(p.restored), w, h, std::move(p.blankCopy), where);
      }
    }
    Painter* painter = self ? self->painter() : nullptr;
    if (!painter) return;
    painter->mask = std::move(p.mask);
    painter->regions = std::move(p.regions);
    painter->oriPixels = std::move(p.blank);
    // The count made away from the frame holds unless the page fell back to blank here.
    const bool counted = inMemory || blank == !p.restored.picture;
    self->Show(counted ? &p.completion : nullptr);
    TextureStore::WriteImageToStoreInBackground(app::StoredKeys::BlankPage.name(), std::move(p.clear));
  };

  if (decode) {
    auto done = std::make_shared<std::promise<void>>();
    prepared->decoded = done->get_future().share();
    BackgroundWork::Instance().Post(
        [prepared, done, w, h] {
          // The line art's worker waits for this, whatever happens here.
          try {
            prepared->restored = PageArchive::Decode(prepared->stored, w, h);
          } catch (...) {
            prepared->restored = {};
          }
          done->set_value();
        },
        [prepared, self = engine::Ref<PageSession>(this), texture, land] {
          // The decoded picture shows now; it becomes the page's work when the line art lands.
          const PageArchive::Restored& r = prepared->restored;
          if (self && r.picture && r.pixels.size() == texture->data().size()) {
            std::copy(r.pixels.begin(), r.pixels.end(), texture->data().begin());
            texture->MarkChanged({0, 0, texture->width(), texture->height()});
            texture->Apply();
          }
          if (Painter* p = self ? self->painter() : nullptr; p && p->component) {
            p->component->SetEnabled(true);
            self->StartCoroutine(self->SayOnScreen());
          }
          land();
        },
        /*ordered=*/false);
  }
  BackgroundWork::Instance().Post(
      [prepared, w, h, tolerance, decode, inMemory] {
        Prepared& p = *prepared;
        p.mask = OutlineMask::FromLineArt(p.blank, w, h, tolerance, true);
        p.regions = std::make_shared<const PageRegions>(PageRegions::Build(p.mask, PageRegions::GapWidthFor(w, h)));
        p.clear = TextureStore::TopDown(p.blank, w, h);  // "Clear" is encoded once the page shows
        if (decode) p.decoded.wait();
        if (!inMemory && !p.restored.picture) p.blankCopy = p.blank;  // the committed picture of a blank page
        const std::vector<Color32>& shown = inMemory             ? p.memoryPicture
                                            : p.restored.picture ? p.restored.pixels
                                                                 : p.blank;
        p.completion.Reset(p.regions, p.mask, p.blank, shown);
        std::vector<Color32>().swap(p.memoryPicture);
      },
      land, /*ordered=*/false);
}

engine::Routine PageSession::SayOnScreen() {
  co_await engine::EndOfFrame{};
  engine::Debug::Log("Page " + std::to_string(album_) + "/" + std::to_string(tile_) + " on screen");
}

void PageSession::OnPointerDown(engine::PointerEventData& eventData) {
  // A tap on the page before it takes edits is played once it does.
  if (preparing_ && pendingTaps_.size() < kMostPendingTaps) pendingTaps_.push_back(eventData);
}

float PageSession::ZoomOneSize() const {
  const ColouringContext* screen = Context();
  return screen ? screen->zoomOneSize : 0.0f;
}

// The page's screen pixels per page pixel at zoom 1, as the page is laid out now; 0 while it is
// not shown. zoomOneSize is the page camera's size at zoom 1 (0 when nothing zooms).
static float ScreenScaleAtZoomOne(const Painter& p, float zoomOneSize) {
  engine::Image* image = p.component.get();
  if (!image || !p.texture || p.texture->width() <= 0) return 0.0f;
  engine::Canvas* canvas = image->GetComponentInParent<engine::Canvas>();
  const engine::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
  auto* rect = dynamic_cast<engine::RectTransform*>(&image->transform());
  if (!rect) return 0.0f;
  glm::vec3 c[4];
  rect->GetWorldCorners(c);
  const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, c[0]);
  const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, c[3]);
  float scale = glm::length(b - a) / static_cast<float>(p.texture->width());
  // Zoomed in, the page shows larger than at zoom 1 by the camera's narrowing.
  if (camera && camera->orthographic && zoomOneSize > 0.0f && camera == canvas->worldCamera.get())
    scale *= camera->orthographicSize / zoomOneSize;
  return scale;
}

void PageSession::Show(PageCompletion* counted) {
  Painter* p = painter();
  engine::Texture2D* texture = p ? p->texture.get() : nullptr;
  if (!texture || !work_) return;
  // The committed picture, with the page's line art as fixed (opaque ink), over what showed.
  const auto& picture = work_->history.picture();
  const auto& shown = picture.size() == texture->data().size() ? picture : p->oriPixels;
  if (shown.size() == texture->data().size()) std::copy(shown.begin(), shown.end(), texture->data().begin());
  texture->MarkChanged({0, 0, texture->width(), texture->height()});
  texture->Apply();
  if (p->component) p->component->SetEnabled(true);
  ready_ = true;
  preparing_ = false;
  if (counted)
    completion_ = std::move(*counted);
  else
    completion_.Reset(p->regions, p->mask, p->oriPixels, texture->data());
  completion_.SetScreenScale(ScreenScaleAtZoomOne(*p, ZoomOneSize()));
  Refresh();
  p->SetEnabled(true);
  std::vector<engine::PointerEventData> taps;
  taps.swap(pendingTaps_);
  for (engine::PointerEventData& tap : taps) {
    p->OnPointerDown(tap);
    p->OnPointerUp(tap);
  }
}

void PageSession::Refresh() const {
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!catalogue) return;
  if (!work_ || !ready_) {
    catalogue->CheckUnDoRedoButtonsStatus(0, -1);
    return;
  }
  catalogue->CheckUnDoRedoButtonsStatus(work_->history.count(), work_->history.pointer());
}

ColouringContext* PageSession::Context() const { return ContextOr(context); }

void PageSession::Changed() {
  work_->dirty = true;
  autosave_.Start(autosaveDelay);
  if (ColouringContext* screen = Context())
    screen->MarkPainted();
  else
    PageArchive::lastPaintFrame = engine::Time::frameCount;
  Refresh();
}

Painter* PageSession::editable() const {
  Painter* p = painter();
  return ready_ && work_ && p && p->texture ? p : nullptr;
}

bool PageSession::Commit(engine::Texture2D& texture, const engine::RectInt& area) {
  return ready_ && work_ && work_->history.Commit(texture, area);
}

void PageSession::Record(engine::Texture2D& texture, const std::vector<Color32>& blank, const engine::RectInt& area) {
  if (!Commit(texture, area)) return;
  Recount(texture, blank, area);
  Changed();
}

void PageSession::Record(const engine::RectInt& area) {
  if (Painter* p = editable()) Record(*p->texture, p->oriPixels, area);
}

void PageSession::RecordFill(engine::Texture2D& texture, const std::vector<Color32>& blank,
                             const engine::RectInt& area, const PageRegions& regions, std::uint32_t region, bool exact,
                             Color32 value) {
  if (!Commit(texture, area)) return;
  if (completion_.regions() == &regions)
    completion_.Filled(region, exact, value, texture.data(), blank);
  else
    Recount(texture, blank, area);
  Changed();
}

void PageSession::Recount(const engine::Texture2D& texture, const std::vector<Color32>& blank,
                          const engine::RectInt& area) {
  completion_.Update(texture.data(), blank, area);
}

void PageSession::Undo() { Step(&PageHistory::Undo); }

void PageSession::Redo() { Step(&PageHistory::Redo); }

void PageSession::Step(bool (PageHistory::*move)(engine::Texture2D&)) {
  Painter* p = editable();
  if (!p) return;
  p->EndStroke();
  if (!(work_->history.*move)(*p->texture)) return;
  p->texture->Apply();
  Recount(*p->texture, p->oriPixels, p->texture->pendingUploadArea());
  Changed();
}

void PageSession::StartAgain() {
  Painter* p = editable();
  if (!p) return;
  engine::Texture2D& texture = *p->texture;
  if (p->oriPixels.size() != texture.data().size()) return;
  p->EndStroke();
  std::copy(p->oriPixels.begin(), p->oriPixels.end(), texture.data().begin());
  const engine::RectInt whole{0, 0, texture.width(), texture.height()};
  texture.MarkChanged(whole);
  texture.Apply();
  Record(whole);
}

void PageSession::QueueSave(bool kept) {
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->Page(album_, tile_) : nullptr;
  if (!page || !work_ || page->work != work_) return;
  if (Painter* p = painter()) p->EndStroke();
  PageArchive::QueueSave(*page, album_, tile_, work_->dirty || kept, kept);
}

void PageSession::SaveKept() { QueueSave(true); }

void PageSession::EndStroke() {
  if (Painter* p = painter()) p->EndStroke();
}

void PageSession::Update() {
  if (!ready_ || !work_) return;
  // Which regions are too small to see follows the page's size on the screen.
  if (Painter* shown = painter()) {
    const float scale = ScreenScaleAtZoomOne(*shown, ZoomOneSize());
    const float was = completion_.screenScale();
    if (scale > 0.0f && (was <= 0.0f || std::abs(scale - was) > 0.01f * was)) completion_.SetScreenScale(scale);
  }
  // A modifier let go in the same frame as the key still counts: quick fingers (and tools
  // that type) release it almost at once.
  auto held = [](KeyCode k) { return engine::Input::GetKey(k) || engine::Input::GetKeyUp(k); };
  const bool control = held(KeyCode::Control);
  if (control && engine::Input::GetKeyDown(KeyCode::Z)) {
    if (held(KeyCode::Shift))
      Redo();
    else
      Undo();
  } else if (control && engine::Input::GetKeyDown(KeyCode::Y)) {
    Redo();
  }
  // A few seconds after the last change, away from any frame that paints.
  Painter* p = painter();
  if (work_->dirty && autosave_.passed()) {
    ColouringContext* screen = Context();
    const bool painted =
        screen ? screen->PaintedThisFrame() : PageArchive::lastPaintFrame == engine::Time::frameCount;
    if (!(p && p->stroking()) && !painted)
      QueueSave(false);
    else
      engine::Engine::Current().RequestFrameIn(0.1);  // a stroke still going: look again soon
  }
}

void PageSession::OnDisable() {
  if (!work_) return;
  if (Painter* p = painter()) p->EndStroke();
  if (work_->dirty && ready_) QueueSave(false);
  work_->open = false;
  work_->released = true;
  // What the store holds is what the page showed: the picture can go now.
  if (ready_ && !work_->dirty && work_->savesInFlight == 0) work_->history.DropPicture();
  // A page left before its work was read back leaves the store as it is.
}

void PageSession::OnApplicationQuit() {
  if (!work_ || !ready_) return;
  if (Painter* p = painter()) p->EndStroke();
  // Earlier saves are written first, so that this one is the last word.
  BackgroundWork::Instance().Finish();
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->Page(album_, tile_) : nullptr;
  if (page && page->work == work_ && work_->dirty) PageArchive::SaveNow(*page, album_, tile_, true, false);
}

}  // namespace app
