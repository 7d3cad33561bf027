// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SavePanel: the colouring screen's panel that shows the picture as painted so far and offers
// to save it to the gallery, share it, print it, or close the panel. Showing the panel
// (activating it) slides it down into place; hiding it parks it just above the screen. The
// scene sets the buttons and the image view, and places the panel parked above the screen.
// Printing asks first (it sends the page out of the app), then offers the page to colour in
// by hand or the picture as coloured; either prints the whole page at its full resolution on
// one sheet, in the background, and the feedback card says where it went.
#pragma once

#include <functional>
#include <string>

#include "album/sprite_manager.h"
#include "services/parent_gate.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "platform/share_sheet.h"
#include "platform/tween.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace app {

class SavePanel : public engine::Component {
 public:
  // The subject and message of a share; the product name when empty at share time.
  std::string TextToShare;
  engine::Ref<engine::Button> ShareBtn, SaveBtn, CloseBtn, PrintBtn;
  engine::Ref<engine::Image> ImageView;  // shows the painted page
  // The card that asks what to print, and its pictures of the blank page and the painted one.
  engine::Ref<engine::GameObject> PrintChoice;
  engine::Ref<engine::Image> BlankView, ColouredView;
  // Asks before a share leaves the app (the scene hands it the parent gate).
  AskFirst askFirst;

  static constexpr const char* kGalleryAlbum = "MyArt";
  static constexpr float kSlideSeconds = 0.3f;
  // Seconds a share waits once for its picture file to appear.
  static constexpr float kFileWaitSeconds = 0.05f;
  // Share pictures kept in the data folder; older ones are removed after each share.
  static constexpr std::size_t kKeptSharePictures = 5;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  // Saves the shown picture to the gallery album as "My img_ddMMHHmmss.png".
  void _save();
  // Writes the open page as "screenshot<ddMMHHmmss>.jpg" in the data folder (a taken name
  // gets "-2" and so on) and shares it.
  void OnShareClick();
  void OnCloseClick();
  engine::Routine delayedShare(std::string screenShotPath, std::string text);
  // Prints the open page on one sheet: its line art to colour in by hand, or the picture as
  // coloured so far.
  void Print(bool coloured);
  // The same for any page of the album (the script command print-page uses it).
  static void PrintPage(const SpriteManager::SpriteShape& page, bool coloured);

  // The album taken when the panel was last shown; nullptr before that or once the catalogue
  // is gone.
  SpriteManager::Album* album() const;

 private:
  struct Binding {
    engine::Ref<engine::Button> button;
    int listener = 0;
  };
  void BindButtons();
  // The share key: asks first, then shares.
  void AskAndShare();
  // The print key: asks first, then offers what to print.
  void AskAndPrint();
  SpriteManager::SpriteShape* OpenPage() const;
  void UnbindButtons();
  engine::Texture2D* AlbumPageTexture() const;

  Binding close_, share_, save_, print_;
  engine::Ref<SpriteManager> catalogue_;
  int albumIndex_ = -1;
  platform::TweenId slide_ = 0;
  platform::ShareCallback onShareResult_;
};

}  // namespace app
