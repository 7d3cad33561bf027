// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/load_value.h"

#include "platform/preference_store.h"

namespace app {

float LoadValue::hueValue() { return platform::PreferenceStore::Instance().GetFloat("hueValue", 0.0f); }

float LoadValue::saturationValue() { return platform::PreferenceStore::Instance().GetFloat("saturationValue", 0.0f); }

float LoadValue::Value() { return platform::PreferenceStore::Instance().GetFloat("Value", 1.0f); }

}  // namespace app
