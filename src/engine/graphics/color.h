// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Colours: Color holds float RGBA in 0..1, Color32 holds RGBA bytes. Float to byte clamps
// to [0, 1], scales by 255 and rounds half to even; byte to float divides by 255. Two float
// colours are equal when the sum of their squared channel differences is below 1e-10.
#pragma once

#include <cstdint>
#include <bit>

namespace engine {

struct Color32;

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  Color(const Color32& c);  // NOLINT: implicit like the byte form's widening

  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // 0.299 r + 0.587 g + 0.114 b; alpha does not count.
  float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  static Color Lerp(const Color& a, const Color& b, float t);
  friend bool operator==(const Color& x, const Color& y);
  friend bool operator!=(const Color& x, const Color& y) { return !(x == y); }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c);  // NOLINT: the rounding conversion of the file comment

  // The four bytes as one word, in memory order (r first): handy for fast compares.
  std::uint32_t packed() const { return std::bit_cast<std::uint32_t>(*this); }
  static Color32 FromPacked(std::uint32_t v) { return std::bit_cast<Color32>(v); }
  bool operator==(const Color32&) const = default;
};
static_assert(sizeof(Color32) == 4);

// Float channel to byte: clamp to [0, 1], times 255, round half to even.
std::uint8_t ToByte(float channel);

}  // namespace engine
