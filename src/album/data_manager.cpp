// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/data_manager.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "album/sprite_manager.h"
#include "engine/core/debug.h"
#include "platform/preference_store.h"

namespace app {
namespace {

// Turns the history of each page into preference-store text and back. SaveHistory writes a
// pointer, a size and three texts per element under keys built from the album and page numbers;
// LoadHistory walks the same keys and rebuilds the elements. Both go by the albums already in the
// manager, so the catalogue must be filled first. Text that cannot be parsed becomes a zero
// position or a default colour, with a log line, and loading goes on.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(',', start);
    // Empty fields are kept: "1,,2" gives three fields and "" gives one. The fields are views into
    // text, so they must not outlive it.
    fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n\f\v";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  // For " 12 " b is 1 and the last non-blank is at 2, so the length is 2 - 1 + 1 = 2.
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// A decimal number with an optional sign and "." as the decimal point, the whole field.
bool ParseDecimal(std::string_view field, float& out) {
  std::string_view s = Trim(field);
  // std::from_chars accepts a minus sign but no plus, so a leading plus is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // Stopping before the end means trailing characters, as in "1.5x". from_chars also reads "inf"
  // and "nan", which the finite check turns away. out is written only on success.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseChannel(std::string_view field, int& out) {
  std::string_view s = Trim(field);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return false;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Refuses "256", "-1" and "1.5"; the last stops at the point, short of the end.
  if (ec != std::errc() || end != s.data() + s.size() || v < 0 || v > 255) return false;
  out = v;
  return true;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Histories up to this size load as stored, missing texts reading as empty.
constexpr int kTrustedHistorySize = 10000;

}  // namespace

// KeyPrefix(0, 3) gives "Album0-SpriteShape3". Histories already saved are found by this exact
// text, so a change to it loses them.
std::string DataManager::KeyPrefix(int album, int page) {
  return "Album" + std::to_string(album) + "-SpriteShape" + std::to_string(page);
}

std::string DataManager::PositionToString(glm::vec2 p) {
  auto one = [](float v) {
    if (v == 0.0f) v = 0.0f;  // no "-0"
    char buf[32];
    // Seven significant digits, so 123.45678 is stored as "123.4568". to_chars ignores the locale:
    // the decimal point can never become a comma, which would split the field on reading.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
  };
  return one(p.x) + "," + one(p.y);
}

std::string DataManager::ColorToString(engine::Color32 c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a);
}

glm::vec2 DataManager::StringToPosition(std::string_view text) {
  // Empty is what a missing text reads as, so it gives the zero position without a log line.
  if (text.empty()) return {0, 0};
  auto fields = SplitAtCommas(text);
  if (fields.size() < 2) {
    engine::Debug::Log("Position text " + Quote(text) + " needs two numbers separated by a comma");
    return {0, 0};
  }
  float x = 0, y = 0;
  // Both numbers go into locals first, so a bad y never leaves a position with only x filled in.
  if (!ParseDecimal(fields[0], x) || !ParseDecimal(fields[1], y)) {
    engine::Debug::Log("Position text " + Quote(text) + " is not two decimal numbers");
    return {0, 0};
  }
  return {x, y};
}

engine::Color32 DataManager::StringRGBA32ToColor(std::string_view text) {
  if (text.empty()) return {};
  auto fields = SplitAtCommas(text);
  if (fields.size() < 4) {
    engine::Debug::Log("Colour text " + Quote(text) + " needs four channels separated by commas");
    return {};
  }
  int ch[4];
  for (int i = 0; i < 4; ++i) {
    // One bad channel rejects the whole colour: "255,0,300,255" gives the default colour, not one
    // with three channels set.
    if (!ParseChannel(fields[static_cast<std::size_t>(i)], ch[i])) {
      engine::Debug::Log("Colour text " + Quote(text) + ": channel " + Quote(Trim(fields[static_cast<std::size_t>(i)])) +
                         " is not a whole number from 0 to 255");
      return {};
    }
  }
  // The casts lose nothing, since ParseChannel lets through only 0 to 255.
  return {static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]), static_cast<std::uint8_t>(ch[2]),
          static_cast<std::uint8_t>(ch[3])};
}

void DataManager::SaveHistory(SpriteManager* shapesManager) {
  if (!shapesManager) return;
  auto& store = platform::PreferenceStore::Instance();
  for (std::size_t i = 0; i < shapesManager->albums.size(); ++i) {
    auto& album = shapesManager->albums[i];
    for (std::size_t j = 0; j < album.mysprite.size(); ++j) {
      const auto& history = album.mysprite[j].history;
      const std::string p = KeyPrefix(static_cast<int>(i), static_cast<int>(j));
      store.SetInt(p + "-HistoryPointer", history.clicking);
      // Written for empty histories too. When a history gets shorter, its old element keys stay in
      // the store, and this size is what keeps LoadHistory from reading them.
      store.SetInt(p + "-HistorySize", static_cast<int>(history.elements.size()));
      for (std::size_t k = 0; k < history.elements.size(); ++k) {
        const auto& e = history.elements[k];
        const std::string ek = p + "-Element" + std::to_string(k);
        store.SetString(ek + "-position", PositionToString(e.position));
        store.SetString(ek + "-oldColor", ColorToString(e.oldColor));
        store.SetString(ek + "-newColor", ColorToString(e.newColor));
      }
    }
  }
  // One Save after all the pages, rather than one for each.
  store.Save();
}

void DataManager::LoadHistory(SpriteManager* shapesManager) {
  if (!shapesManager) return;
  auto& store = platform::PreferenceStore::Instance();
  for (std::size_t i = 0; i < shapesManager->albums.size(); ++i) {
    auto& album = shapesManager->albums[i];
    for (std::size_t j = 0; j < album.mysprite.size(); ++j) {
      auto& history = album.mysprite[j].history;
      const std::string p = KeyPrefix(static_cast<int>(i), static_cast<int>(j));
      history.Reset();
      // Without a stored pointer, clicking stays as Reset left it.
      if (store.HasKey(p + "-HistoryPointer")) history.clicking = store.GetInt(p + "-HistoryPointer");
      if (!store.HasKey(p + "-HistorySize")) continue;
      // A size of zero or less runs no pass of the loop, so the history gets no elements.
      const int n = store.GetInt(p + "-HistorySize");
      // With three elements stored, a size of 50 loads 50, the last 47 from empty texts, while a
      // size of 2000000 stops at k = 3. Any one of an element's three keys is enough for it to
      // count as held.
      for (int k = 0; k < n; ++k) {
        const std::string ek = p + "-Element" + std::to_string(k);
        // A damaged size (up to 2^31) would make millions of empty elements: a size beyond
        // kTrustedHistorySize ends the list at the first element the store does not hold.
        if (n > kTrustedHistorySize && !store.HasKey(ek + "-position") && !store.HasKey(ek + "-oldColor") &&
            !store.HasKey(ek + "-newColor")) {
          engine::Debug::LogWarning(p + "-HistorySize says " + std::to_string(n) + " elements but the store holds " +
                                    std::to_string(k) + "; the history keeps those");
          break;
        }
        SpriteManager::HistoryElement e;
        e.position = StringToPosition(store.GetString(ek + "-position"));
        e.oldColor = StringRGBA32ToColor(store.GetString(ek + "-oldColor"));
        e.newColor = StringRGBA32ToColor(store.GetString(ek + "-newColor"));
        history.elements.push_back(e);
      }
    }
  }
}

}  // namespace app
