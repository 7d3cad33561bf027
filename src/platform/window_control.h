// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window control: full screen, and whether closing the window is refused (kiosk mode, where a
// child must not be able to close the app). The SDL window backend is the real one; without
// a window the headless one only remembers what was asked, so offscreen runs and tests see
// the same choices. A quit asked of the process itself (a signal, logging out) is never
// refused: the app saves and ends.
#pragma once

namespace platform {

class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual bool fullscreen() const = 0;
  // False when the window cannot change (the reason is logged once).
  virtual bool SetFullscreen(bool on) = 0;
  virtual bool closeRefused() const = 0;
  // While refused, the window's close button and the desktop's close keys (Alt+F4) do
  // nothing but log the refusal, and in full screen the keyboard is kept by the window where
  // the system allows it (so the desktop's own shortcuts do not switch away).
  virtual void SetCloseRefused(bool refused) = 0;

  // The window of this run: a headless one until the app installs another.
  static WindowControl& Instance();
  static void SetInstance(WindowControl* control);
};

class HeadlessWindowControl final : public WindowControl {
 public:
  bool fullscreen() const override { return fullscreen_; }
  bool SetFullscreen(bool on) override {
    fullscreen_ = on;
    return true;
  }
  bool closeRefused() const override { return closeRefused_; }
  void SetCloseRefused(bool refused) override { closeRefused_ = refused; }

 private:
  bool fullscreen_ = false;
  bool closeRefused_ = false;
};

}  // namespace platform
