// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/page_picker.h"

#include "platform/log.h"

namespace platform {
namespace {

// Holds the one shared PagePicker, created as a RecordingPagePicker on first use if none is
// installed, and the Pick methods that log instead of opening a dialogue.
std::unique_ptr<PagePicker>& Slot() {
  static std::unique_ptr<PagePicker> picker;
  return picker;
}

}  // namespace

PagePicker& PagePicker::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<RecordingPagePicker>();
  return *slot;
}

// Destroys the previous picker, so references from Instance() end here; after a null, the next
// Instance() makes a new recording one.
void PagePicker::SetInstance(std::unique_ptr<PagePicker> picker) { Slot() = std::move(picker); }

void DesktopPagePicker::Pick() { log::Warning("Page picker: this desktop has no picture picker"); }

void RecordingPagePicker::Pick() {
  if (!canPick_) {
    log::Warning("Page picker: no picture picker here");
    return;
  }
  ++picks_;
  log::Info("Page picker: asked for a picture");
}

}  // namespace platform
