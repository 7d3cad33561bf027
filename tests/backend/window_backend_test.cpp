// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window backend on SDL's display-free video driver: closing the window is a quit unless
// kiosk mode refuses it (then it is logged and nothing else happens), a quit from outside
// the window (a signal, logging out) always goes through, full screen goes on and off, and a
// run of pointer moves with no button held reaches the app as its last move.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/log.h"
#include "platform/window_control.h"
#include "support/environment.h"

namespace {

using platform::InputEvent;
using platform::InputEventType;

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("SDL_VIDEODRIVER", "dummy");
    platform::BackendOptions options;
    options.width = 320;
    options.height = 200;
    std::string error;
    backend = platform::CreateWindowBackend(options, error);
    ASSERT_TRUE(backend) << error;
    window = dynamic_cast<platform::WindowControl*>(backend.get());
    ASSERT_NE(window, nullptr);
  }
  // The window's close button (or Alt+F4 through the desktop), as SDL reports it.
  static void PushClose(bool withQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    if (withQuit) PushQuit();
  }
  static void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  int Quits() {
    std::vector<InputEvent> events;
    backend->PollEvents(events);
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const InputEvent& e) { return e.type == InputEventType::Quit; }));
  }

  cbtest::Environment env;
  std::unique_ptr<platform::Backend> backend;
  platform::WindowControl* window = nullptr;
};

TEST_F(WindowBackendTest, ClosingTheWindowQuitsUnlessKioskModeRefusesIt) {
  // Some versions of SDL follow a close with a quit of their own: either way it is one quit.
  for (bool withQuit : {false, true}) {
    SCOPED_TRACE(withQuit ? "close and quit" : "close");
    window->SetCloseRefused(false);
    PushClose(withQuit);
    EXPECT_EQ(Quits(), 1);

    platform::log::Capture log;
    window->SetCloseRefused(true);
    PushClose(withQuit);
    EXPECT_EQ(Quits(), 0);
    EXPECT_EQ(log.Count("Kiosk mode: refused closing the window"), 1);
  }
}

TEST_F(WindowBackendTest, AQuitFromOutsideTheWindowIsNeverRefused) {
  window->SetCloseRefused(true);
  PushQuit();
  EXPECT_EQ(Quits(), 1);
  // A refused close does not swallow a later quit from outside.
  PushClose(false);
  EXPECT_EQ(Quits(), 0);
  PushQuit();
  EXPECT_EQ(Quits(), 1);
}

TEST_F(WindowBackendTest, FullScreenGoesOnAndOff) {
  EXPECT_FALSE(window->fullscreen());
  ASSERT_TRUE(window->SetFullscreen(true));
  EXPECT_TRUE(window->fullscreen());
  ASSERT_TRUE(window->SetFullscreen(false));
  EXPECT_FALSE(window->fullscreen());
}

TEST_F(WindowBackendTest, PointerMovesWithNoButtonHeldCollapseToTheLastAndAStrokeKeepsEveryMove) {
  auto move = [](int x, Uint32 buttons) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = 10;
    e.motion.state = buttons;
    SDL_PushEvent(&e);
  };
  auto button = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 40;
    e.button.y = 10;
    SDL_PushEvent(&e);
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (int x : {10, 20, 30}) move(x, 0);
  button(SDL_MOUSEBUTTONDOWN);
  for (int x : {50, 60}) move(x, SDL_BUTTON_LMASK);
  button(SDL_MOUSEBUTTONUP);
  for (int x : {70, 80}) move(x, 0);
  std::vector<InputEvent> events;
  backend->PollEvents(events);
  std::vector<std::pair<InputEventType, float>> seen;
  for (const InputEvent& e : events) seen.emplace_back(e.type, e.x);
  using T = InputEventType;
  const std::vector<std::pair<InputEventType, float>> expected = {
      {T::MouseMove, 30}, {T::MouseDown, 40}, {T::MouseMove, 50}, {T::MouseMove, 60}, {T::MouseUp, 40},
      {T::MouseMove, 80}};
  EXPECT_EQ(seen, expected);
}

TEST(WindowBackend, StartsFullScreenWhenAsked) {
  cbtest::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  platform::BackendOptions options;
  options.fullscreen = true;
  std::string error;
  auto backend = platform::CreateWindowBackend(options, error);
  ASSERT_TRUE(backend) << error;
  EXPECT_TRUE(dynamic_cast<platform::WindowControl&>(*backend).fullscreen());
}

}  // namespace
