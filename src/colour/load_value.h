// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// LoadValue: reads the picker's stored hue, saturation and value from the preference store
// ("hueValue", "saturationValue", "Value"; written by ColorPicker::_save). A missing key
// reads as the picker's start: hue 0, saturation 0, value 1.
#pragma once

namespace app {

class LoadValue {
 public:
  static float hueValue();
  static float saturationValue();
  static float Value();
};

}  // namespace app
