// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Base64 text of binary data: the RFC 4648 standard alphabet with '=' padding and no line
// breaks. Decoding is strict: anything an encoder would not have written (whitespace, a
// missing or misplaced '=', stray bits in the last symbol) is refused as a whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

std::string Base64Encode(std::span<const std::uint8_t> bytes);

// The decoded bytes, or nothing when the text is not canonical Base64.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
