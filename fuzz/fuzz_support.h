// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers the fuzz targets share: a quiet log, a scratch folder that lives for the run, a
// reader that takes typed values off the front of the input, and a check that aborts with a
// message (an abort is what the fuzzer and the replay program report as a failure).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace cbfuzz {

// Silences the console log (the targets log on every bad input) once per process.
void Quiet();

// A folder for the target's files, made on first use (in $CB_FUZZ_SCRATCH, else /dev/shm
// when there is one, so the many small writes stay in memory) and removed when the process
// ends normally.
const std::filesystem::path& Scratch();

// Replaces the file with the bytes.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Prints what broke and aborts.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool ok, const char* what) {
  if (!ok) Fail(what);
}

// Takes values off the front of the input; once it runs dry every value reads as zero and
// every text as empty, so a target never reads past the end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}

  bool empty() const { return p_ == end_; }
  std::uint8_t Byte() { return p_ != end_ ? *p_++ : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return v;
  }
  // Up to maxBytes, the length taken from the next byte.
  std::string Text(std::size_t maxBytes) {
    const std::size_t want = std::min<std::size_t>(Byte(), maxBytes);
    const std::size_t n = std::min<std::size_t>(want, static_cast<std::size_t>(end_ - p_));
    std::string out(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return out;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

}  // namespace cbfuzz
