// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's side of a run: the loop the page drives (one display frame at a time, asleep
// while nothing moves) and the device services of the web build (downloads for the gallery,
// the Web Share API, a print view, links in a new tab). Only the web build has these.
#pragma once

#include <functional>

namespace engine {
class Player;
}

namespace platform {
class DesktopAppServices;
namespace web {

// Runs `frame` once per display frame while something moves, and otherwise only when input
// arrives or the time it asked for has come; `frame` runs one frame and returns the seconds
// until the next one is needed (infinity: until something happens). Never returns.
[[noreturn]] void RunLoop(std::function<double()> frame);

// Installs the browser's gallery, share sheet and printer, and opens links in a new tab.
void InstallServices(DesktopAppServices& services);

// Lets the page's tests ask where named objects and the open page are (web_probe.cpp).
void OfferProbes(engine::Player& player);

}  // namespace web
}  // namespace platform
