#include "album/sprite_manager.h"

#include <algorithm>

#include "album/data_manager.h"
#include "colouring/texture_extension.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace app {

using engine::Color;
using engine::Color32;

void SpriteManager::Awake() {
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(&gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(&gameObject());
}

void SpriteManager::CheckUnDoRedoButtonsStatus(const TouchColorHistory& history) {
  engine::GameObject* undoObject = engine::GameObject::Find("UndoButton");
  engine::GameObject* redoObject = engine::GameObject::Find("RedoButton");
  engine::Button* undo = undoObject ? undoObject->GetComponent<engine::Button>() : nullptr;
  engine::Button* redo = redoObject ? redoObject->GetComponent<engine::Button>() : nullptr;
  if (!undo || !redo) {
    engine::Debug::LogError("Undo/Redo null");
    return;
  }
  const int n = static_cast<int>(history.elements.size());
  const int pointer = history.normalisedPointer();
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
  Album& album = albums[static_cast<std::size_t>(selectedAlbum)];
  if (album.ImageId < 0 || album.ImageId >= static_cast<int>(album.mysprite.size())) return nullptr;
  return &album.mysprite[static_cast<std::size_t>(album.ImageId)];
}

// ---- fill history -------------------------------------------------------------------------

int SpriteManager::TouchColorHistory::normalisedPointer() const {
  return std::clamp(clicking, -1, static_cast<int>(elements.size()) - 1);
}

void SpriteManager::TouchColorHistory::AddToHistory(const HistoryElement& element) {
  while (static_cast<int>(elements.size()) - 1 > clicking && !elements.empty()) elements.pop_back();
  clicking = static_cast<int>(elements.size());
  elements.push_back(element);
  if (instance) instance->CheckUnDoRedoButtonsStatus(*this);
}

void SpriteManager::TouchColorHistory::Replay(const HistoryElement& e, Color32 fill, Color32 replace) {
  engine::Image* image = spriteReference.get();
  engine::Texture2D* texture = image && image->sprite ? image->sprite->texture.get() : nullptr;
  if (!texture) {
    engine::Debug::LogWarning("Fill history: the page image has no texture to repaint");
    return;
  }
  TextureExtension::FloodFillBorderFromOriginalTexture(*texture, static_cast<int>(e.position.x),
                                                       static_cast<int>(e.position.y), Color(fill), Color(replace),
                                                       glm::vec3(e.position, 0.0f), false);
  texture->Apply();
}

void SpriteManager::TouchColorHistory::Undo() {
  clicking = normalisedPointer();
  if (clicking < 0) return;
  const HistoryElement& e = elements[static_cast<std::size_t>(clicking)];
  Replay(e, e.oldColor, e.newColor);
  --clicking;
  if (instance) instance->CheckUnDoRedoButtonsStatus(*this);
}

void SpriteManager::TouchColorHistory::Redo() {
  clicking = normalisedPointer();
  if (clicking + 1 >= static_cast<int>(elements.size())) return;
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
