// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SpriteManager: the catalogue of albums and pages that lives for the whole run, and each
// page's fill history with undo and redo. One live instance survives scene loads; a second
// copy removes itself at once. Every other part reaches it through SpriteManager::instance.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "album/page_work.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"

namespace engine {
class Image;
}

namespace app {

class SpriteManager : public engine::Component {
 public:
  struct SpriteShape {
    // The fills recorded on one page, oldest first, and the pointer to the newest applied.
    struct TouchColorHistory {
      struct HistoryElement {
        glm::vec2 position{0.0f};  // seed point in page pixels
        engine::Color32 newColor;  // the colour the fill painted
        engine::Color32 oldColor;  // the colour the region had before
      };

      std::vector<HistoryElement> elements;
      int clicking = -1;  // index of the newest applied fill; -1 when none is
      engine::Ref<engine::Image> spriteReference;  // the on-screen image of the page

      // Records a new fill, dropping the fills that were undone.
      void AddToHistory(const HistoryElement& element);
      // Reverts the fill at the pointer and steps back.
      void Undo();
      // Steps forward and applies that fill again.
      void Redo();
      // Empties the history (the controls are left as they are).
      void Reset();
      // The pointer brought into -1 .. count - 1: a pointer read from inconsistent stored data
      // counts as the nearest state the list can have.
      int normalisedPointer() const;
      // The region fill undo and redo repaint with (the colouring screen's, which sits above
      // the album): fill the region of the seed point with fill, its colour now being replace.
      static inline void (*refill)(engine::Texture2D& texture, glm::vec2 seed, engine::Color fill,
                                   engine::Color replace) = nullptr;

     private:
      void Replay(const HistoryElement& e, engine::Color32 fill, engine::Color32 replace);
    };

    engine::SpritePtr sprite;
    bool isAdsImage = false;
    std::string ImageUrl;
    // A promotional tile may open a part of the app instead of an address: a scene's name
    // ("Puzzle", "Studio") or "page N", the album's tile N on the colouring screen.
    std::string opens;
    glm::vec3 imageScale{1.0f, 1.0f, 1.0f};
    // What the album shows of a page: its theme (an id of the album's themes), its level
    // ("simple" for ages 3 to 6, "detailed" for 7 to 10) and its title. Empty on promotions.
    std::string theme, level, title;
    // Why the page's picture could not be read, when it could not: the album shows the tile
    // saying so, and it opens nothing.
    std::string unreadable;
    TouchColorHistory history;
    // The page's own line art once sprite shows a kept picture (until then sprite is it).
    engine::TexturePtr lineArt;
    // The work in progress on the page and its exact history (made when first needed).
    std::shared_ptr<PageWork> work;

    // The blank page: the line art the colouring screen paints on.
    const engine::TexturePtr& LineArtTexture() const { return lineArt ? lineArt : sprite->texture; }
    bool hasKeptPicture() const { return lineArt != nullptr; }
    // Puts the picture into the tile's own texture (the album shows it), keeping the line art.
    void Keep(const engine::Texture2D& picture);
    // The same for a kept picture read back as its PNG file (checked already): the tile holds
    // the file and decodes it only when read. False, and nothing kept, when it cannot be read.
    bool KeepFile(std::vector<std::uint8_t> png);
    PageWork& Work();
  };

  // A theme the album's pages are grouped by: its id and the name the album shows.
  struct Theme {
    std::string id, name;
  };

  struct Album {
    std::vector<SpriteShape> mysprite;
    int ImageId = 0;
    std::string name;
    std::vector<Theme> themes;
  };

  using TouchColorHistory = SpriteShape::TouchColorHistory;
  using HistoryElement = TouchColorHistory::HistoryElement;

  int selectedAlbum = 0;
  std::vector<Album> albums;

  static inline engine::Ref<SpriteManager> instance;

  void Awake() override;
  // Takes what the background workers finished (a page ready to show, a picture encoded for
  // the store), one a frame and never on a frame in which the page was painted.
  void Update() override;
  // Waits for every queued save and writes it: the app is about to end.
  void OnApplicationQuit() override;

  // Enables the undo and redo controls ("UndoButton", "RedoButton") for the given history.
  void CheckUnDoRedoButtonsStatus(const TouchColorHistory& history);
  // The same rule for any history of count steps whose newest applied one is pointer.
  void CheckUnDoRedoButtonsStatus(int count, int pointer);
  // Writes every page's history to the preference store (only the live instance does).
  void SaveHistory();

  // The open page (album selectedAlbum, page ImageId), or nullptr when either index is
  // outside its list.
  SpriteShape* currentPage();
  // Tile j of album i, or nullptr.
  SpriteShape* Page(int album, int tile);
};

}  // namespace app
