// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/load_value.h"

#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

float LoadValue::hueValue() { return app::StoredKeys::PickerHue.Read(); }

float LoadValue::saturationValue() { return app::StoredKeys::PickerSaturation.Read(); }

float LoadValue::Value() { return app::StoredKeys::PickerValue.Read(); }

}  // namespace app
