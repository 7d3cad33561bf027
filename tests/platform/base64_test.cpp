// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(platform::Base64Encode(Bytes(plain)), encoded) << plain;
    const auto decoded = platform::Base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
  }
}

TEST(Base64, RoundTripsEveryByteValueAndBothAlphabetEnds) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // These lengths leave 2, 0 and 1 bytes after the last full group of three, so one, no and two
  // padding symbols occur.
  for (std::size_t len : {std::size_t{254}, std::size_t{255}, std::size_t{256}}) {
    const std::vector<std::uint8_t> data(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(len));
    const std::string text = platform::Base64Encode(data);
    EXPECT_EQ(text.size() % 4, 0u);
    EXPECT_EQ(platform::Base64Decode(text), data) << len;
  }
  // The 24 bits split into the six-bit values 62, 63, 62, 63, the last two symbols of the
  // alphabet.
  EXPECT_EQ(platform::Base64Encode(std::vector<std::uint8_t>{0xfb, 0xff, 0xbf}), "+/+/");
}

TEST(Base64, RefusesAnythingNotCanonical) {
  // In "Zh==" the h stands for 33 (100001), whose four low bits belong to no byte and must be
  // zero, as in "Zg==". The NUL case passes its length, since a plain literal would end at "Zm"
  // and be refused for its length instead.
  const std::string bad[] = {
      "Zg",                     // length not a multiple of 4
      "Zg=",                    //
      "Zm9vY",                  //
      "Zg==\n",                 // trailing newline
      "Zm9\n",                  // whitespace inside
      "Z g=",                   //
      " Zm9",                   //
      "Zm-v",                   // URL-safe alphabet
      "Zm_v",                   //
      std::string("Zm\0v", 4),  // NUL
      "Zm9v\xc3\xa9==",         // non-ASCII
      "====",                   // padding only
      "Z===",                   // three padding symbols
      "=Zg=",                   // padding first
      "Zg=a",                   // padding before a symbol
      "Zg==Zm9v",               // padding before the end
      "Zh==",                   // unused bits set after one byte
      "Zm9=",                   // unused bits set after two bytes
  };
  for (const auto& text : bad) EXPECT_FALSE(platform::Base64Decode(text).has_value()) << '"' << text << '"';
}

}  // namespace
