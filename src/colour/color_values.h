// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorValues: names one component of the picker's colour, for ColorPicker::AssignColor.
// The numbers are fixed: controls bound in the scene refer to them.
#pragma once

#include <cstdint>

namespace app {

enum class ColorValues : std::int32_t { R = 0, G = 1, B = 2, A = 3, Hue = 4, Saturation = 5, Value = 6 };

}  // namespace app
