// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Page picker: shows the platform's picture picker so a page of the user's own can be added
// with a tap, where there is no keyboard and nothing to drop. The pictures chosen arrive later
// as dropped files and become pages like any other. The browser's picker is its file input
// (installed by the web backend); the desktop has no picker without a further library, so
// DesktopPagePicker offers none and the "add a page" key is not shown there (the shelf says how
// to add pages: drop them on the window or put them in the "My pages" folder).
// RecordingPagePicker shows nothing and counts what it was asked; it is the instance until the
// app installs another, so scripted runs never open a dialogue.
#pragma once

#include <memory>

namespace platform {

class PagePicker {
 public:
  virtual ~PagePicker() = default;

  // Whether this platform can show a picture picker at all.
  virtual bool CanPick() const = 0;
  // Shows the picker; does nothing where CanPick() is false.
  virtual void Pick() = 0;

  // The shared instance: a recording one unless the app installed another.
  static PagePicker& Instance();
  static void SetInstance(std::unique_ptr<PagePicker> picker);
};

class DesktopPagePicker final : public PagePicker {
 public:
  bool CanPick() const override { return false; }
  void Pick() override;
};

class RecordingPagePicker final : public PagePicker {
 public:
  explicit RecordingPagePicker(bool canPick = true) : canPick_(canPick) {}
  bool CanPick() const override { return canPick_; }
  void Pick() override;
  int picks() const { return picks_; }

 private:
  bool canPick_;
  int picks_ = 0;
};

}  // namespace platform
