// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_control.h"

namespace platform {
namespace {

WindowControl*& Slot() {
  static WindowControl* control = nullptr;
  return control;
}

}  // namespace

WindowControl& WindowControl::Instance() {
  static HeadlessWindowControl headless;
  return Slot() != nullptr ? *Slot() : headless;
}

void WindowControl::SetInstance(WindowControl* control) { Slot() = control; }

}  // namespace platform
