// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Player: the wiring of one run of the engine on a backend. It feeds the backend's events to
// the input system, lets the UI's event system and the tweens take part in the frame, draws
// through the renderer, and loops until the window closes, a script says quit or the app
// asks to quit. In a window a frame lasts what it measured; offscreen, the fixed frame. A
// window loop sleeps while nothing moves, until input or the earliest moment anything asked a
// frame for (Engine::SecondsUntilNextFrame), and otherwise runs paced to the display. Idle
// lets time pass under that same rule, in real time in a window and on the fixed clock
// offscreen, so a script can show what happens while nobody touches the screen.
// A clean quit tells every component (OnApplicationQuit) and saves the preference store.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/backend.h"

namespace engine {

class Engine;
class EventSystem;
class InputSystem;
class Renderer;

class Player {
 public:
  // The key that scripts press for `key back` (the input reads it as Escape as well).
  static constexpr platform::KeyCode kBackKey = platform::KeyCode::Back;

  // The engine must outlive the player.
  Player(Engine& engine, std::unique_ptr<platform::Backend> backend);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  Engine& engine() { return engine_; }
  platform::Backend& backend() { return *backend_; }
  Renderer& renderer() { return *renderer_; }
  InputSystem& input() { return *input_; }
  EventSystem& events() { return *events_; }

  // Builds a registered scene at once; false (and an error line) for an unknown name.
  bool LoadScene(std::string_view name);

  // Runs one frame.
  void Step();
  // Runs one frame; in a window, no sooner than a display refresh after the last one, so a
  // script's frames take the time they take on screen (offscreen: as Step).
  void PacedStep();
  // Runs frames until a quit is asked for, then quits cleanly.
  void Run();
  // Lets this many seconds pass as the window loop lets them pass when nobody touches the
  // screen: a frame only when something needs one now or a moment asked for comes. In a window
  // the time is real (the loop sleeps, and real input is handled as it arrives); offscreen the
  // fixed clock moves on by that much, and what is left of it after the last frame is counted
  // into the next frame's length, as a window's next frame would measure it. Returns the
  // number of frames it ran.
  int Idle(double seconds);
  // Ends the loop after the current frame.
  void RequestQuit() { quit_ = true; }
  // True once the window closed, a script or the app asked to quit.
  bool quitRequested() const;
  // OnApplicationQuit for every component, then the preference store is saved. Runs once.
  void Shutdown();

  bool hasDrawn() const;
  bool SaveScreenshot(const std::string& path, std::string& error);
  // The screen point at the centre of the active UI object of that name.
  bool ScreenCentreOf(std::string_view name, float& x, float& y, std::string& error) const;

 private:
  Engine& engine_;
  std::unique_ptr<platform::Backend> backend_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<Renderer> renderer_;
  // Sleeps until a display refresh after the last paced frame.
  void WaitForRefresh();
  // One turn of the window loop: a frame now if one is needed, otherwise a sleep until input
  // or the next moment asked for, at most `limit` seconds, then a frame unless the limit ended
  // the sleep first. True when it ran a frame.
  bool Turn(double limit);
  double carried_ = 0;  // offscreen: idle seconds the next frame's length takes in

  bool quit_ = false;
  bool shutDown_ = false;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

}  // namespace engine
