// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Base64: decoding any text never fails loudly; text that decodes is exactly what the
// encoder writes for those bytes (decoding is strict), and any bytes survive a round trip.
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_support.h"
#include "platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto bytes = platform::Base64Decode(text))
    cbfuzz::Check(platform::Base64Encode(*bytes) == text, "decoded text is not what the encoder writes");

  const std::span<const std::uint8_t> raw(data, size);
  const auto back = platform::Base64Decode(platform::Base64Encode(raw));
  cbfuzz::Check(back && back->size() == size && std::equal(back->begin(), back->end(), data),
                "encoded bytes do not decode back");
  return 0;
}
