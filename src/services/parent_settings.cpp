// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_settings.h"

#include "services/stored_keys.h"

namespace app {

bool ParentSettings::CloseGaps() { return StoredKeys::CloseGaps.Read() != 0; }
void ParentSettings::SetCloseGaps(bool on) { StoredKeys::CloseGaps.Write(on ? 1 : 0); }
bool ParentSettings::StayInside() { return StoredKeys::StayInside.Read() != 0; }
void ParentSettings::SetStayInside(bool on) { StoredKeys::StayInside.Write(on ? 1 : 0); }

}  // namespace app
