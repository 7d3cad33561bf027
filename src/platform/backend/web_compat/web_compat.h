// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Read before every file of the browser build: the few C++20 library pieces that the
// browser toolchain's standard library lacks (bit_cast, make_unique_for_overwrite, and
// from_chars/to_chars of floating-point numbers), with the standard's meaning.
#pragma once
#ifdef __cplusplus

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
// Copies the bytes of one trivially copyable type into another of the same size; the constraint
// drops any pair that differs in size, so no byte is lost or made up.
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

#if !defined(__cpp_lib_smart_ptr_for_overwrite)
// `new T` without parentheses default-initialises, so a plain type such as int starts with an
// indeterminate value and must be written before it is read.
template <class T>
  requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  return unique_ptr<T>(new T);
}
// The array form takes an element count, and the elements of a plain type are likewise left unset.
template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
  return unique_ptr<T>(new remove_extent_t<T>[n]);
}
#endif

namespace cb_web_detail {
// Decimal (or "inf"/"nan") text as from_chars reads it: no leading space or '+', no hex.
template <class F>
from_chars_result ParseFloat(const char* first, const char* last, F& value) {
  // strtod would skip leading white space and accept a '+', so both are turned away first; the
  // empty range is tested before *first is read.
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n') return {first, errc::invalid_argument};
  const char* p = first + (*first == '-' ? 1 : 0);
  // strtod needs a terminating null, which the caller's range need not have. The copy keeps the
  // same offsets, so its end position maps back onto the source.
  string text(first, last);
  // strtod reads "0x.." as hex; from_chars in general form reads the "0" alone.
  if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) text.assign(first, p + 1);
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise be taken for this call's.
  errno = 0;
  char* end = nullptr;
  const double v = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  // For "1.5abc" strtod stops after three characters, so the caller gets first + 3 and can read on
  // from the 'a'.
  const char* stop = first + (end - text.c_str());
  // Narrowing to float can fail where strtod did not: 1e60 turns infinite and 1e-60 turns to zero.
  // A literal "inf" is infinite on both sides and passes. On failure `value` keeps what it held.
  if (errno == ERANGE || (sizeof(F) < sizeof(double) && v != 0 && (static_cast<F>(v) == 0 ||
                                                                  __builtin_isinf(static_cast<F>(v)) != __builtin_isinf(v))))
    return {stop, errc::result_out_of_range};
  value = static_cast<F>(v);
  return {stop, errc{}};
}
// Prints into a local buffer first because snprintf adds a null, which must not land in the
// caller's range. If the text does not fit, nothing is written there.
inline to_chars_result PrintFloat(char* first, char* last, double value, char conversion, int precision) {
  char buffer[512];
  const char format[] = {'%', '.', '*', conversion, 0};
  const int n = snprintf(buffer, sizeof buffer, format, precision, value);
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  memcpy(first, buffer, static_cast<size_t>(n));
  return {first + n, errc{}};
}
inline char Conversion(chars_format fmt) {
  return fmt == chars_format::fixed ? 'f' : fmt == chars_format::scientific ? 'e' : fmt == chars_format::hex ? 'a' : 'g';
}
}  // namespace cb_web_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return cb_web_detail::ParseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return cb_web_detail::ParseFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  return cb_web_detail::PrintFloat(first, last, value, cb_web_detail::Conversion(fmt), precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return cb_web_detail::PrintFloat(first, last, value, cb_web_detail::Conversion(fmt), precision);
}
// The shortest text that reads back as the same number.
inline to_chars_result to_chars(char* first, char* last, double value) {
  // Tries rising digit counts until the text reads back equal: 0.1 stops at one digit. Seventeen
  // digits suffice for any finite double; NaN never compares equal, so it falls through to the
  // last line.
  for (int precision = 1; precision < 17; ++precision) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (strtod(buffer, nullptr) == value) return cb_web_detail::PrintFloat(first, last, value, 'g', precision);
  }
  return cb_web_detail::PrintFloat(first, last, value, 'g', 17);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  // The check reads back with strtof, as 0.1f widened to double differs from the double 0.1 and
  // would not match "0.1". Nine digits suffice for any finite float.
  for (int precision = 1; precision < 9; ++precision) {
    char buffer[64];
    snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (strtof(buffer, nullptr) == value) return cb_web_detail::PrintFloat(first, last, value, 'g', precision);
  }
  return cb_web_detail::PrintFloat(first, last, value, 'g', 9);
}

}  // namespace std

#endif
