// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window opens: fitted to the usable area the first time, restored as it was left
// later, and never off every screen.
#include "platform/window_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/preference_store.h"

namespace {

using platform::ScreenRect;
using platform::WindowPlacement;

void ExpectRect(const ScreenRect& r, const ScreenRect& expected) {
  EXPECT_EQ(r.x, expected.x);
  EXPECT_EQ(r.y, expected.y);
  EXPECT_EQ(r.width, expected.width);
  EXPECT_EQ(r.height, expected.height);
}

TEST(WindowPlacement, TheFirstWindowFitsTheUsableAreaCentred) {
  const struct {
    ScreenRect usable;
    ScreenRect expected;
  } cases[] = {
      {{0, 0, 1920, 1080}, {320, 140, 1280, 800}},    // room to spare: 1280x800
      {{0, 0, 1366, 768}, {43, 24, 1280, 720}},       // a laptop: lower, room for the title bar
      {{0, 0, 1024, 600}, {24, 24, 976, 552}},        // a netbook
      {{0, 32, 1366, 704}, {43, 56, 1280, 656}},      // a panel along the top
      {{1920, 0, 1280, 1024}, {1944, 112, 1232, 800}},  // a second screen to the right
      {{0, 0, 300, 200}, {0, 0, 300, 200}},           // a tiny screen: all of it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.width) + "x" + std::to_string(c.usable.height));
    const ScreenRect r = platform::FirstWindowRect(c.usable);
    ExpectRect(r, c.expected);
    EXPECT_GE(r.x, c.usable.x);
    EXPECT_GE(r.y, c.usable.y);
    EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
    EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
  }
}

TEST(WindowPlacement, ARememberedPlaceIsKeptOnAScreenOrNotUsed) {
  const std::vector<ScreenRect> screens = {{0, 0, 1366, 768}, {1366, 0, 1024, 600}};
  const struct {
    const char* what;
    WindowPlacement remembered;
    bool used;
    ScreenRect expected;
  } cases[] = {
      {"as it was", {true, {100, 50, 800, 600}, false}, true, {100, 50, 800, 600}},
      {"maximised, with its normal size", {true, {100, 50, 800, 600}, true}, true, {100, 50, 800, 600}},
      {"on the second screen", {true, {1400, 20, 600, 400}, false}, true, {1400, 20, 600, 400}},
      {"too big for its screen", {true, {1400, 10, 1280, 800}, false}, true, {1366, 0, 1024, 600}},
      {"hanging off the bottom", {true, {200, 600, 800, 600}, false}, true, {200, 168, 800, 600}},
      {"title bar above the screen", {true, {100, -40, 800, 600}, false}, false, {}},
      {"on a screen unplugged", {true, {3000, 100, 800, 600}, false}, false, {}},
      {"nothing remembered", {}, false, {}},
      {"no size", {true, {10, 10, 0, 0}, false}, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenRect r;
    EXPECT_EQ(platform::RestoredWindowRect(c.remembered, screens, r), c.used);
    if (c.used) ExpectRect(r, c.expected);
  }
}

TEST(WindowPlacement, IsStoredAndReadBack) {
  platform::PreferenceStore store(":memory:");
  EXPECT_FALSE(platform::LoadWindowPlacement(store).known);
  platform::SaveWindowPlacement(store, {true, {12, 34, 900, 700}, true});
  const WindowPlacement read = platform::LoadWindowPlacement(store);
  EXPECT_TRUE(read.known);
  EXPECT_TRUE(read.maximised);
  ExpectRect(read.rect, {12, 34, 900, 700});
  EXPECT_EQ(store.GetInt("Window/width"), 900);
}

}  // namespace
