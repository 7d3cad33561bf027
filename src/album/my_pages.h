// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MyPages: the album of the user's own pages. A picture dropped on the window, named with
// --import or put in the "My pages" folder of the data folder becomes a page of album
// kAlbum: ImportPageFile makes the page on a background worker, which writes it as
// "<data folder>/pages/page-NNNN.png" (a name made here, never the source's, written
// complete or not at all, with its title inside); the page's tile is its number NNNN, so its
// work is kept under "Page/1/NNNN/..." like any page's. The store also keeps each page's title
// (the source file's name; a page found without one at the start takes the one its file
// carries) and which pictures of the "My pages" folder were made into pages already:
//   MyPages/title/<tile>   the page's title
//   MyPages/seen/<name>    "<bytes> <modified>" of a picture of the folder already imported
// A file that cannot become a page changes nothing and says why, once on screen (the notice
// band) and in the log.
#pragma once

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "album/sprite_manager.h"
#include "engine/core/component.h"
#include "platform/i18n.h"

namespace app {

class MyPages : public engine::Component {
 public:
  static constexpr int kAlbum = 1;
  static constexpr int kMaxPages = 9999;

  // The folder the user puts pictures in (its name is not translated).
  static constexpr const char* kInboxName = "My pages";
  // What the user reads, in English (translated where shown).
  static constexpr const char* kAlbumName = N_("My pages");
  static constexpr const char* kMadePage = N_("A new page in My pages");
  static constexpr const char* kWorking = N_("Making a page of {file}...");

  // The folders: the user's pictures to import, and the pages made of them.
  static std::filesystem::path InboxFolder();
  static std::filesystem::path PagesFolder();
  // "page-0007.png" for 7; the number of such a name, or -1 for any other name.
  static std::string PageFileName(int tile);
  static int TileOfFileName(const std::string& name);

  // Puts the album into the catalogue at kAlbum (empty albums fill any gap before it) with
  // the pages made in earlier runs; a page file that cannot be read is left out with a warning.
  static void Load(SpriteManager& catalogue);

  // Asks for a file to become a page; it is made in the background, in the order asked.
  static void Import(const std::string& path);
  // Asks for every picture of the "My pages" folder not made into a page yet.
  static void ImportInbox();
  // Removes a page made here: its file, its work and its title. False when there is none.
  static bool Delete(int tile);

  // Called on the main thread whenever the album gained (added) or lost a page.
  static inline std::function<void(int tile, bool added)> changed;

  static inline engine::Ref<MyPages> instance;

  void Awake() override;
  // Takes the files dropped this frame, starts the next import, and shows how it goes.
  void Update() override;

  // Imports asked for and not finished yet.
  static std::size_t pending();
  // The file being made into a page (empty when none) and how far it has gone (0 to 1).
  static std::string working();
  static float progress();

  struct Job;

 private:
  static void StartNext();
  static void Finish(Job& job);
};

}  // namespace app
