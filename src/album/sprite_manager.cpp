// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/sprite_manager.h"

#include "engine/core/engine.h"

#include <algorithm>

#include "album/background_work.h"
#include "album/data_manager.h"
#include "album/page_archive.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app {

using engine::Color;
using engine::Color32;

// Returns straight after destroying its own object, so a duplicate neither takes over instance nor
// is marked to survive scene loads.
void SpriteManager::Awake() {
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void SpriteManager::Update() {
  // Every finished piece is taken in the frame it is ready (a page waits for no other frame),
  // except in a frame that painted, which has done its work already.
  BackgroundWork& work = BackgroundWork::Instance();
  if (PageArchive::lastPaintFrame != engine::Time::frameCount) work.Poll();
  PageArchive::Poll();  // a failed save is tried again when its wait is over
  // Work still in the background finishes without any input: a window that sleeps while
  // nothing moves must wake to show it.
  if (work.pending() > 0) engine::Engine::Current().RequestFrame();
}

void SpriteManager::OnApplicationQuit() { BackgroundWork::Instance().Finish(); }

void SpriteManager::CheckUnDoRedoButtonsStatus(const TouchColorHistory& history) {
  CheckUnDoRedoButtonsStatus(static_cast<int>(history.elements.size()), history.normalisedPointer());
}

// With three steps, pointer -1 enables only redo, 0 or 1 enables both, and 2 enables only undo.
// The empty history must be tested first: there pointer -1 equals n - 1 and would enable undo. If
// either button is missing, neither is changed.
void SpriteManager::CheckUnDoRedoButtonsStatus(int n, int pointer) {
  engine::GameObject* undoObject = engine::GameObject::Find("UndoButton");
  engine::GameObject* redoObject = engine::GameObject::Find("RedoButton");
  engine::Button* undo = undoObject ? undoObject->GetComponent<engine::Button>() : nullptr;
  engine::Button* redo = redoObject ? redoObject->GetComponent<engine::Button>() : nullptr;
  if (!undo || !redo) {
    engine::Debug::LogError("Undo/Redo null");
    return;
  }
  if (n == 0) {
    undo->interactable = false;
    redo->interactable = false;
  } else if (pointer == n - 1) {
    undo->interactable = true;
    redo->interactable = false;
  } else {
    undo->interactable = pointer != -1;
    redo->interactable = true;
  }
}

void SpriteManager::SaveHistory() {
  if (instance.get() == this) DataManager::SaveHistory(this);
}

SpriteManager::SpriteShape* SpriteManager::currentPage() {
  if (selectedAlbum < 0 || selectedAlbum >= static_cast<int>(albums.size())) return nullptr;
  return Page(selectedAlbum, albums[static_cast<std::size_t>(selectedAlbum)].ImageId);
}

// The pointer refers into the album's vector, so it must not be held while pages or albums are
// added or removed.
SpriteManager::SpriteShape* SpriteManager::Page(int album, int tile) {
  if (album < 0 || album >= static_cast<int>(albums.size())) return nullptr;
  auto& pages = albums[static_cast<std::size_t>(album)].mysprite;
  if (tile < 0 || tile >= static_cast<int>(pages.size())) return nullptr;
  return &pages[static_cast<std::size_t>(tile)];
}

// ---- kept pictures and work in progress ---------------------------------------------------

void SpriteManager::SpriteShape::Keep(const engine::Texture2D& picture) {
  if (!sprite || !sprite->texture) return;
  engine::Texture2D& tile = *sprite->texture;
  // The tile and the line art share the pixels they come from: a page left after its keep
  // hands its picture to the tile without a copy.
  if (!lineArt) {
    lineArt = std::make_shared<engine::Texture2D>(0, 0);
    lineArt->ShareFrom(tile);
    lineArt->name = tile.name;
  }
  const std::string name = tile.name;
  tile.ShareFrom(picture);
  tile.name = name;
  tile.Apply();
  // The save that follows a keep hands the tile the kept picture's file (PageArchive): from
  // then on the album holds it encoded.
  ++Work().keepCount;
}

bool SpriteManager::SpriteShape::KeepFile(std::vector<std::uint8_t> png) {
  if (!sprite || !sprite->texture) return false;
  engine::Texture2D& tile = *sprite->texture;
  auto kept = std::make_shared<engine::Texture2D>(0, 0);
  if (!kept->LoadImageDeferred(std::move(png)) || kept->width() != tile.width() || kept->height() != tile.height())
    return false;
  if (!lineArt) {
    lineArt = std::make_shared<engine::Texture2D>(tile.width(), tile.height());
    lineArt->CopyFrom(tile);
    lineArt->name = tile.name;
  }
  const std::string name = tile.name;
  const bool release = kept->releaseAfterUpload;
  tile.CopyFrom(*kept);
  tile.name = name;
  tile.releaseAfterUpload = release;
  tile.Apply();
  ++Work().keepCount;
  return true;
}

// The record is shared: a copy of the page made after this call refers to the same PageWork, and
// one made before it creates its own.
PageWork& SpriteManager::SpriteShape::Work() {
  if (!work) work = std::make_shared<PageWork>();
  return *work;
}

// ---- fill history -------------------------------------------------------------------------

int SpriteManager::TouchColorHistory::normalisedPointer() const {
  // An empty list gives the range -1 to -1, so the bounds stay valid. With three fills, a stored 7
  // counts as 2.
  return std::clamp(clicking, -1, static_cast<int>(elements.size()) - 1);
}

void SpriteManager::TouchColorHistory::AddToHistory(const HistoryElement& element) {
  while (static_cast<int>(elements.size()) - 1 > clicking && !elements.empty()) elements.pop_back();
  // Taken before the push, so it is the new fill's index. With five fills and clicking at 2, the
  // last two are dropped and the new one lands at 3.
  clicking = static_cast<int>(elements.size());
  elements.push_back(element);
  if (instance) instance->CheckUnDoRedoButtonsStatus(*this);
}

void SpriteManager::TouchColorHistory::Replay(const HistoryElement& e, Color32 fill, Color32 replace) {
  engine::Image* image = spriteReference.get();
  engine::Texture2D* texture = image && image->sprite ? image->sprite->texture.get() : nullptr;
  if (!texture || !refill) {
    engine::Debug::LogWarning("Fill history: the page image has no texture to repaint");
    return;
  }
  refill(*texture, e.position, Color(fill), Color(replace));
  texture->Apply();
}

void SpriteManager::TouchColorHistory::Undo() {
  clicking = normalisedPointer();
  if (clicking < 0) return;
  const HistoryElement& e = elements[static_cast<std::size_t>(clicking)];
  // Paints the old colour over the new one. The pointer moves only afterwards, because it still
  // names the fill being reverted.
  Replay(e, e.oldColor, e.newColor);
  --clicking;
  if (instance) instance->CheckUnDoRedoButtonsStatus(*this);
}

void SpriteManager::TouchColorHistory::Redo() {
  clicking = normalisedPointer();
  if (clicking + 1 >= static_cast<int>(elements.size())) return;
  // Steps first, since the fill to apply again is the one after the pointer: from -1 that is
  // element 0.
  ++clicking;
  const HistoryElement& e = elements[static_cast<std::size_t>(clicking)];
  Replay(e, e.newColor, e.oldColor);
  if (instance) instance->CheckUnDoRedoButtonsStatus(*this);
}

void SpriteManager::TouchColorHistory::Reset() {
  clicking = -1;
  elements.clear();
}

}  // namespace app
