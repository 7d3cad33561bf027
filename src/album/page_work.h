// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageWork: a page's work in progress as the catalogue keeps it between visits: its exact
// history (with the committed picture while it is in memory) and what the store holds of it.
// PageArchive reads and writes it; the colouring screen edits it.
#pragma once

#include <cstdint>
#include <vector>

#include "album/page_history.h"

namespace app {

struct PageWork {
  PageHistory history;
  // Whether this run has read the page's stored work (or found none): until then the store
  // may hold work that the history does not.
  bool loaded = false;
  // Changed since the last save was queued.
  bool dirty = false;
  // Shown on the colouring screen now.
  bool open = false;
  // Left by the colouring screen: once its saves are written, the committed picture is
  // freed (the store holds it) until the page opens again.
  bool released = false;
  // The step ids the store holds once the saves queued so far are written.
  std::vector<std::uint64_t> storedSteps;
  // Set when a save could not be encoded: the next save writes every step again.
  bool rewriteSteps = false;
  // Saves queued and not yet written.
  int savesInFlight = 0;
  // Counts keeps, so a kept picture decoded late never replaces a newer one.
  std::uint64_t keepCount = 0;
};

}  // namespace app
