// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/game_manager.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "album/my_pages.h"
#include "album/patterns.h"
#include "album/sprite_manager.h"
#include "album/texture_store.h"
#include "services/parent_gate.h"
#include "colouring/shapes_canvas.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

// Runs the colouring screen from its start to the clearing of a page. The constructor makes the
// context and binds the public names to its fields, so a write to tool or lineWidth here is seen
// by whoever holds the context. Awake publishes the instance and fills in the context's speaker
// and controller. Start then settles which album and page to open, replaces stored numbers that
// name no usable page, has the canvas make its shapes and calls LoadCurrentImage. Sounds are
// passed on to the context.
GameManager::GameManager()
    : context_(std::make_shared<ColouringContext>()),
      mouseInImageArea(context_->mouseInImageArea),
      tool(context_->tool),
      lineWidth(context_->lineWidth),
      currentBrush(context_->currentBrush),
      middleCamera(context_->pageCamera),
      PaintSound(context_->paintSounds)
#define CB_SOUND_BIND(name, value, file) , name(context_->clips[value])
          CB_SCREEN_SOUNDS(CB_SOUND_BIND)
#undef CB_SOUND_BIND
{
}

// The pointer is borrowed: it is good only while the handle, the controller or another holder
// keeps the context alive.
ColouringContext* ContextOr(const ContextHandle& handed) {
  if (handed) return handed.get();
  return GameManager::instance ? GameManager::instance->context().get() : nullptr;
}

void GameManager::Awake() {
  // While an instance is set, a later controller does not replace it, but still fills in its own
  // context below.
  if (!instance) instance = this;
  context_->speaker = &gameObject();
  context_->controller = this;
}

namespace {

// The page the store names, when it names a page of the album (not a promotional tile);
// otherwise the album's first page, with a warning, and the store mended. The page number
// from the command line comes this way too.
int StoredPage(const SpriteManager::Album& album) {
  auto& store = platform::PreferenceStore::Instance();
  // The fallback for a value that cannot be read as a number. Being negative, it fails isPage, and
  // the warning below uses it to tell an unreadable value from a number outside the album.
  constexpr std::int32_t kNotANumber = std::numeric_limits<std::int32_t>::min();
  const std::int32_t stored = app::StoredKeys::ImageId.Read(store, kNotANumber);
  const auto& tiles = album.mysprite;
  const auto isPage = [&](std::int64_t t) {
    if (t < 0 || t >= static_cast<std::int64_t>(tiles.size())) return false;
    const auto& tile = tiles[static_cast<std::size_t>(t)];
    return !tile.isAdsImage && tile.sprite != nullptr;  // a tile that could not be read is none
  };
  if (isPage(stored)) return stored;
  int first = 0;
  while (first < static_cast<int>(tiles.size()) && !isPage(first)) ++first;
  // No tile qualifies, so the stored number is left as it is, and LoadCurrentImage later returns
  // early on the ImageId of -1.
  if (first == static_cast<int>(tiles.size())) {
    if (!tiles.empty())
      engine::Debug::LogWarning("the album has no page to colour: its tiles are promotions or could not be read");
    return -1;
  }
  if (!app::StoredKeys::ImageId.Has(store)) return first;  // nothing chosen yet
  const bool inAlbum = stored >= 0 && stored < static_cast<std::int64_t>(tiles.size());
  const std::string what = stored == kNotANumber ? "\"ImageId\" is not a whole number"
                           : inAlbum ? "\"ImageId\" " + std::to_string(stored) +
                                           (tiles[static_cast<std::size_t>(stored)].isAdsImage
                                                ? " is a promotional tile, not a page"
                                                : " is a tile that could not be read")
                                     : "\"ImageId\" " + std::to_string(stored) + " is not a tile of the album (0 to " +
                                           std::to_string(tiles.size() - 1) + ")";
  engine::Debug::LogWarning(what + "; the album's first page, tile " + std::to_string(first) + ", opens instead");
  // With 10 tiles, tile 0 a promotion, tile 1 a page and 42 stored, the warning gives the range 0
  // to 9 and 1 is written here, so the next start finds a valid page.
  app::StoredKeys::ImageId.Write(store, first);
  return first;
}

}  // namespace

void GameManager::Start() {
  tool = PaintTool::Bucket;
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (catalogue) {
    // The album the store names: the catalogue's, or the user's own pages while the page
    // named is still one of theirs (a page deleted since opens the catalogue's album).
    auto& store = platform::PreferenceStore::Instance();
    // The pattern pages are chosen the same way.
    const int own = app::StoredKeys::AlbumId.Read(store) == Patterns::kAlbum ? Patterns::kAlbum : MyPages::kAlbum;
    int album = 0;
    // A stored album that is neither the patterns nor the user's pages fails this comparison and
    // leaves album at 0. The size test comes first for the indexing below, as the catalogue may
    // hold no album at own.
    if (app::StoredKeys::AlbumId.Read(store) == own && static_cast<int>(catalogue->albums.size()) > own) {
      const auto& tiles = catalogue->albums[static_cast<std::size_t>(own)].mysprite;
      const std::int32_t tile = app::StoredKeys::ImageId.Read(store, -1);
      if (tile >= 0 && tile < static_cast<std::int32_t>(tiles.size()) && tiles[static_cast<std::size_t>(tile)].sprite)
        album = own;
      else {
        engine::Debug::LogWarning("page " + std::to_string(tile) + " of " + catalogue->albums[static_cast<std::size_t>(own)].name +
                                  " is gone; the album's first page opens");
        app::StoredKeys::AlbumId.Write(store, 0);
        // The old tile number counted within the other album, so it is dropped along with the
        // album. With the key gone, StoredPage picks the first page without a second warning.
        app::StoredKeys::ImageId.Forget(store);
      }
    }
    catalogue->selectedAlbum = album;
    if (album == own) {
      // The block above has already found this tile in range and with a sprite, so it needs no
      // fallback.
      catalogue->albums[static_cast<std::size_t>(own)].ImageId = app::StoredKeys::ImageId.Read(store);
    } else if (!catalogue->albums.empty()) {
      catalogue->albums[0].ImageId = StoredPage(catalogue->albums[0]);
    }
  }
  ShapesCanvas* shapes = context_->pageCanvas ? context_->pageCanvas.get() : ShapesCanvas::instance.get();
  if (shapes) shapes->InstantiateShapes();
  LoadCurrentImage();
  if (shapes) shapes->SetRenderCameraReference(middleCamera.get());
  lineWidth = 5.0f;
  if (TopPanel && TopPanel->content) {
    engine::Canvas::ForceUpdateCanvases();  // the screen's size reaches the layout first
    auto* own = dynamic_cast<engine::RectTransform*>(&transform());
    // A transform that is not a RectTransform counts as width 0 and gets the least width. A width
    // of 800 gives 1000, and 1280 stays 1280.
    float w = own ? own->rect().width : 0.0f;
    TopPanel->content->SetSizeDelta({w > kLeastBarWidth ? w : kLeastBarWidth, 0.0f});
  }
}

void GameManager::LoadCurrentImage() {
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!catalogue || catalogue->selectedAlbum < 0 ||
      catalogue->selectedAlbum >= static_cast<int>(catalogue->albums.size()))
    return;
  auto& album = catalogue->albums[static_cast<std::size_t>(catalogue->selectedAlbum)];
  if (album.mysprite.empty()) engine::Debug::LogWarning("No Image Found in the selected album");
  if (album.ImageId < 0 || album.ImageId >= static_cast<int>(album.mysprite.size())) return;
  // A failure in these steps is swallowed, and the steps after it are skipped.
  try {
    auto& page = album.mysprite[static_cast<std::size_t>(album.ImageId)];
    page.history.spriteReference->gameObject().SetActive(true);
    catalogue->CheckUnDoRedoButtonsStatus(page.history);
    auto& sprite = page.history.spriteReference->sprite;
    if (!sprite || !sprite->texture) return;
    const std::string& key = sprite->texture->name;
    // The texture's name is its key in the store, and a texture already stored under that name is
    // not written again.
    if (!platform::PreferenceStore::Instance().HasKey(key))
      TextureStore::WriteTextureToStoreInBackground(key, *sprite->texture);
  } catch (const std::exception&) {
  }
}

void GameManager::Update() {
  if (!app::BackPressed()) return;
  engine::Debug::Log("escape pressed");
  if (HomePanel && !HomePanel->activeSelf()) HomePanel->SetActive(true);
}

void GameManager::CleanCurrentShape() {
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  if (!page) return;
  // The count is taken before the loop, so the number of Undo calls does not depend on what Undo
  // does to elements.
  const std::size_t n = page->history.elements.size();
  for (std::size_t i = 0; i < n; ++i) page->history.Undo();
  page->history.Reset();
  catalogue->CheckUnDoRedoButtonsStatus(page->history);
}

namespace {
// Slides the panel's anchored y to the given value over half a second. A missing panel, or one
// whose transform is not a RectTransform, is left where it is.
void SlidePanel(const engine::Ref<engine::GameObject>& panel, float y, platform::Ease ease) {
  if (!panel) return;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&panel->transform())) engine::tween::SlideAnchoredY(*rt, y, 0.5f, ease);
}
}  // namespace

// Choosing a width also closes the panel: y 0 is its closed place and -170 its open one, as in
// close_open_lineWidthPanel. The size is stored as given, with no limits applied.
void GameManager::lineWidthEvent(float Size) {
  lineWidth = Size;
  SlidePanel(LineWithPanel, 0.0f, platform::Ease::Default);
}

void GameManager::close_open_lineWidthPanel(bool open) {
  if (open)
    SlidePanel(LineWithPanel, -170.0f, platform::Ease::InOutBounce);
  else
    SlidePanel(LineWithPanel, 0.0f, platform::Ease::Default);
}

engine::AudioSource* GameManager::audioSource() const { return context_->Speaker(); }

void GameManager::PlaySfx(Sound audioIndex) { context_->PlaySfx(static_cast<int>(audioIndex)); }

// A number outside the sound table is accepted here and ignored by the context, which does the
// range check for both overloads.
void GameManager::PlaySfx(int audioIndex) { context_->PlaySfx(audioIndex); }

void GameManager::PlayPaintSound() { context_->PlayPaintSound(); }

}  // namespace app
