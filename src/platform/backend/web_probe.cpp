// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests ask of a running app (web/app.js passes it on as
// window.colouringBook.centreOf and .pageRect): where a named UI object's centre is and
// where the open page is, in the canvas's CSS pixels from its top-left corner, so a test
// touches them as a person would at any size. Built into the browser program only: it reads
// the engine, which the backend below it does not.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/player/player.h"
#include "engine/player/script_runner.h"
#include "platform/backend/web_backend.h"

namespace {
engine::Player* player = nullptr;

// Screen points (origin bottom-left) to the canvas's CSS pixels (origin top-left).
void ToCss(float x, float y, float* out) {
  const double ratio = emscripten_get_device_pixel_ratio();
  out[0] = static_cast<float>(x / ratio);
  out[1] = static_cast<float>((player->backend().height() - y) / ratio);
}
}  // namespace

namespace platform::web {
void OfferProbes(engine::Player& p) { player = &p; }
}  // namespace platform::web

extern "C" {

// out: x, y. False when no active UI object has that name.
EMSCRIPTEN_KEEPALIVE int cb_web_centre_of(const char* name, float* out) {
  float x = 0, y = 0;
  std::string error;
  if (!player || !name || !player->ScreenCentreOf(name, x, y, error)) return 0;
  ToCss(x, y, out);
  return 1;
}

// out: left, top, width, height of the open page. False while no page shows.
EMSCRIPTEN_KEEPALIVE int cb_web_page_rect(float* out) {
  if (!player) return 0;
  engine::ScriptRunner runner;
  std::string error;
  if (!runner.Parse("page-rect\n", "probe", error) || !runner.Run(*player, error) || runner.printedLines().empty())
    return 0;
  float x = 0, y = 0, w = 0, h = 0;
  if (std::sscanf(runner.printedLines().front().c_str(), "page-rect %f %f %f %f", &x, &y, &w, &h) != 4) return 0;
  ToCss(x, y + h, out);
  const double ratio = emscripten_get_device_pixel_ratio();
  out[2] = static_cast<float>(w / ratio);
  out[3] = static_cast<float>(h / ratio);
  return 1;
}

}  // extern "C"
