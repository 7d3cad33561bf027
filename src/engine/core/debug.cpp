// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/debug.h"

#include "platform/log.h"

namespace engine {
void Debug::Log(std::string_view m) { platform::log::Info(m); }
void Debug::LogWarning(std::string_view m) { platform::log::Warning(m); }
void Debug::LogError(std::string_view m) { platform::log::Error(m); }
}  // namespace engine
