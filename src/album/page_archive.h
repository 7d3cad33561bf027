// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageArchive: keeps a page's work in the preference store so that it survives quitting, a
// crash and a power cut: the committed picture, the exact history, and the kept picture that
// the album shows. Keys start with "Page/<album>/<tile>/" (a slash never appears in the
// catalogue's own keys, so they cannot collide):
//   picture      Base64 PNG of the committed picture (the page as its history's pointer has it)
//   history      "1 W H pointer nextId id..." : the steps, oldest first
//   step/<id>    Base64 of one step's PixelDiff (written once, deleted when the step goes)
//   kept         Base64 PNG of the kept picture
// A save copies what it writes on the main thread, encodes it on the background worker and
// writes every key of it in one transaction, so a kill at any moment leaves the last whole
// save. Reading is the same the other way round.
// A save is reported once it is committed: a keep says "Kept" then, and a save that fails
// says why in words for a parent; its changes wait in the store, which is tried again after
// 1, 2, 4 ... up to 30 seconds (Poll), and "Kept" follows once they are in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "album/page_history.h"
#include "album/sprite_manager.h"

namespace app {

class PageArchive {
 public:
  // The frame in which the open page was last painted: no save is written in it.
  static inline int lastPaintFrame = -1;

  static std::string Prefix(int album, int tile);

  // What the store holds of a page, as text (read on the main thread).
  struct Stored {
    std::string picture, history;
    std::vector<std::pair<std::uint64_t, std::string>> steps;  // in the history's order
  };
  // The decoded parts (on any thread). The steps count only when the picture and every step
  // listed read back whole.
  struct Restored {
    bool picture = false;
    std::vector<engine::Color32> pixels;
    bool history = false;
    std::vector<PageHistory::Step> steps;
    int pointer = -1;
    std::uint64_t nextId = 1;
    std::vector<std::uint64_t> listed;  // the step ids the stored history names
    std::string problem;                // what could not be read, for the log
  };

  static Stored Read(int album, int tile, bool withSteps);
  // Decodes for a page of width x height.
  static Restored Decode(const Stored& stored, int width, int height);
  // Puts what was read into the page's work: the picture and history when both read back,
  // the picture alone with no steps, or else the blank page given. Logs what was lost.
  static void Adopt(PageWork& work, Restored restored, int width, int height, std::vector<engine::Color32> blank,
                    const std::string& where);

  // Queues a save of the page's work (picture and history) and, with kept, of its kept
  // picture.
  static void QueueSave(SpriteManager::SpriteShape& page, int album, int tile, bool work, bool kept);
  // The same, encoded and written before it returns (quitting, tests); false when the store
  // could not be written.
  static bool SaveNow(SpriteManager::SpriteShape& page, int album, int tile, bool work, bool kept);
  // Reads a page's stored work into its history at once.
  static void LoadNow(SpriteManager::SpriteShape& page, int album, int tile, const std::vector<engine::Color32>& blank,
                      int width, int height);

  // At launch: the kept pictures go into the album's tiles as they are decoded.
  static void RestoreKeptPictures(SpriteManager& catalogue);

  // Each frame: tries a failed save again once its wait is over.
  static void Poll();
  // When the next try of a failed save is due (unscaled time); negative when none is.
  static double retryAt();
  // Forgets a failed save's state (a new run in the same process).
  static void ForgetTrouble();

 private:
  struct SaveJob;
  static std::shared_ptr<SaveJob> Prepare(SpriteManager::SpriteShape& page, int album, int tile, bool work, bool kept);
  static void Encode(SaveJob& job);
  static bool Write(SaveJob& job);
  static void Report(bool saved, bool kept);
};

}  // namespace app
