// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Run coding: each run is a varint of (length << 1 | changed), followed by the four bytes of
// the XOR value when changed. Runs follow the rectangle's rows bottom first and may cross
// from one row to the next.
#include "album/pixel_diff.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

using engine::Color32;
using engine::RectInt;

namespace {

// Seven bits go out per byte, lowest first, and the high bit marks that more follow. 300 becomes
// AC 02 in hex: its low seven bits are 2C, marked as AC, then 300 >> 7 is 2. Zero still takes one
// byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Leaves at just past the bytes it read, so calls can follow one another. Fails when the input
// ends inside a number or when ten bytes in a row all claim another follows.
bool GetVarint(std::span<const std::uint8_t> in, std::size_t& at, std::uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return false;
    const std::uint8_t byte = in[at++];
    v |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Checks no bounds: the caller makes sure four bytes are there.
std::uint32_t GetWord(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks the runs: fn(flat position, length, value) for each changed run. False if the runs
// are damaged or do not cover exactly `total` pixels.
template <class Fn>
bool ForEachRun(std::span<const std::uint8_t> runs, std::uint64_t total, Fn&& fn) {
  // Damage is found only on reaching it, so fn may already have had the earlier runs when this
  // returns false.
  std::size_t at = 0;
  std::uint64_t pos = 0;
  while (at < runs.size()) {
    std::uint64_t tag = 0;
    if (!GetVarint(runs, at, tag)) return false;
    const std::uint64_t length = tag >> 1;
    // pos never passes total, so the subtraction cannot wrap, whereas pos + length could with a
    // huge length from damaged bytes.
    if (length == 0 || length > total - pos) return false;
    if (tag & 1) {
      if (runs.size() - at < 4) return false;
      fn(pos, length, GetWord(runs.data() + at));
      at += 4;
    }
    pos += length;
  }
  return pos == total;
}

constexpr std::uint8_t kMagic[2] = {'D', '1'};

// How many of the n pixels from x on keep the XOR of before and after equal to value.
int SameRun(const Color32* before, const Color32* after, int x, int end, std::uint32_t value) {
  int i = x;
#if defined(__SSE2__)
  const __m128i v = _mm_set1_epi32(static_cast<int>(value));
  for (; i + 4 <= end; i += 4) {
    const __m128i d = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(before + i)),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(after + i)));
    // The mask has one bit per byte, so 0xFFFF means all four pixels match. Otherwise i stays at
    // the start of the group and the loop below finds the exact pixel.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(d, v)) != 0xFFFF) break;
  }
#endif
  while (i < end && (before[i].packed() ^ after[i].packed()) == value) ++i;
  return i - x;
}

void XorRun(std::uint32_t* p, std::uint64_t n, std::uint32_t v) {
  std::uint64_t i = 0;
#if defined(__SSE2__)
  const __m128i vv = _mm_set1_epi32(static_cast<int>(v));
  for (; i + 4 <= n; i += 4) {
    auto* q = reinterpret_cast<__m128i*>(p + i);
    _mm_storeu_si128(q, _mm_xor_si128(_mm_loadu_si128(q), vv));
  }
#endif
  for (; i < n; ++i) p[i] ^= v;
}

}  // namespace

// With XOR values 0 0 5 5 5 in a one-row area, the runs are tag 4 (two unchanged), then tag 7
// (three changed) with the word 05 00 00 00.
PixelDiff PixelDiff::Between(const Color32* before, const Color32* after, int stride, RectInt area) {
  PixelDiff diff;
  diff.area_ = area;
  if (area.empty()) return diff;
  std::uint32_t value = 0;
  std::uint64_t length = 0;
  auto flush = [&] {
    // Nothing is pending when the very first pixel has changed, and ForEachRun refuses a run of
    // length zero.
    if (length == 0) return;
    PutVarint(diff.runs_, length << 1 | (value != 0 ? 1u : 0u));
    if (value != 0) {
      PutWord(diff.runs_, value);
      diff.changes_ = true;
    }
  };
  for (int y = area.y; y < area.yMax(); ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * stride;
    const Color32* b = before + row;
    const Color32* a = after + row;
    int x = area.x;
    while (x < area.xMax()) {
      // The run goes on as far as the XOR keeps its value; then a new one starts.
      const int same = SameRun(b, a, x, area.xMax(), value);
      length += static_cast<std::uint64_t>(same);
      x += same;
      // No flush at the row's end: value and length carry over, so the next row can lengthen the
      // same run.
      if (x >= area.xMax()) break;
      flush();
      value = b[x].packed() ^ a[x].packed();
      length = 1;
      ++x;
    }
  }
  flush();
  // An unchanged area would otherwise keep one long unchanged run.
  if (!diff.changes_) diff.runs_.clear();
  return diff;
}

// XOR undoes itself, so the same call turns before into after and after into before. b is an
// optional second picture with the same stride.
void PixelDiff::ApplyTo(Color32* a, Color32* b, int stride) const {
  if (!changes_) return;
  const std::uint64_t w = static_cast<std::uint64_t>(area_.width);
  ForEachRun(runs_, w * static_cast<std::uint64_t>(area_.height), [&](std::uint64_t pos, std::uint64_t length,
                                                                     std::uint32_t v) {
    while (length > 0) {
      const std::uint64_t col = pos % w;
      // Splits a run at row ends: with w = 5, pos 3 and length 4 give two pixels from column 3,
      // then two from column 0 of the next row.
      const std::uint64_t n = std::min(length, w - col);
      const std::size_t start = static_cast<std::size_t>(area_.y + static_cast<int>(pos / w)) * stride +
                                static_cast<std::size_t>(area_.x) + static_cast<std::size_t>(col);
      XorRun(reinterpret_cast<std::uint32_t*>(a + start), n, v);
      if (b) XorRun(reinterpret_cast<std::uint32_t*>(b + start), n, v);
      pos += n;
      length -= n;
    }
  });
}

// The runs carry no size of their own, so they must come last. A diff without changes can be
// written, but Parse refuses it.
std::vector<std::uint8_t> PixelDiff::Serialize() const {
  std::vector<std::uint8_t> out(kMagic, kMagic + 2);
  for (int v : {area_.x, area_.y, area_.width, area_.height}) PutVarint(out, static_cast<std::uint64_t>(v));
  out.insert(out.end(), runs_.begin(), runs_.end());
  return out;
}

std::optional<PixelDiff> PixelDiff::Parse(std::span<const std::uint8_t> bytes, int width, int height) {
  if (bytes.size() < 2 || bytes[0] != kMagic[0] || bytes[1] != kMagic[1]) return std::nullopt;
  std::size_t at = 2;
  std::uint64_t v[4];
  // The limit keeps each field non-negative when it is cast to int below.
  for (auto& field : v)
    if (!GetVarint(bytes, at, field) || field > 0x7FFFFFFF) return std::nullopt;
  PixelDiff diff;
  diff.area_ = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
  const RectInt& r = diff.area_;
  // Subtracting avoids the int overflow that x + width could give. In a picture 100 wide, x = 90
  // with width 20 fails as 90 > 80.
  if (r.empty() || r.x > width - r.width || r.y > height - r.height) return std::nullopt;
  diff.runs_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  bool changes = false;
  const bool whole = ForEachRun(diff.runs_, static_cast<std::uint64_t>(r.width) * static_cast<std::uint64_t>(r.height),
                                [&](std::uint64_t, std::uint64_t, std::uint32_t value) { changes = changes || value; });
  if (!whole || !changes) return std::nullopt;
  diff.changes_ = true;
  return diff;
}

}  // namespace app
