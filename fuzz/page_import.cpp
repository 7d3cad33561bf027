// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the user's own made into a page, as a drop, --import or the "My pages" folder
// makes it. Bad bytes give a reason and no page; good ones a square, opaque, grey page of one
// of the two page sides, and the same page again from the same bytes.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>

#include "album/page_import.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cbfuzz::Quiet();
  // Small limits keep each run quick; the limits' own checks are what is tried at the edge.
  app::ImportLimits limits;
  limits.maxFileBytes = 1 << 20;
  limits.maxSide = 4096;
  limits.maxPixels = 1 << 20;
  std::atomic<float> progress{0};
  const std::span<const std::uint8_t> bytes(data, size);
  const app::PageImport made = app::ImportPage(bytes, &progress, limits);
  cbfuzz::Check(!made.Message("f.png").empty(), "an import has no message");
  if (!made.ok()) {
    cbfuzz::Check(made.page.rgba.empty(), "a refused picture still made a page");
    return 0;
  }
  const platform::Image& p = made.page;
  cbfuzz::Check(p.width == p.height && (p.width == 1024 || p.width == 2048), "a page is not of a page's side");
  cbfuzz::Check(p.rgba.size() == static_cast<std::size_t>(p.width) * p.height * 4, "a page's pixels do not fill it");
  for (std::size_t i = 0; i < p.rgba.size(); i += 4)
    if (p.rgba[i] != p.rgba[i + 1] || p.rgba[i] != p.rgba[i + 2] || p.rgba[i + 3] != 255)
      cbfuzz::Fail("a page pixel is not opaque grey");
  cbfuzz::Check(progress.load() >= 0.99f, "a finished import does not say so");
  const app::PageImport again = app::ImportPage(bytes, nullptr, limits);
  cbfuzz::Check(again.ok() && again.page.rgba == p.rgba, "the same picture made a different page");
  return 0;
}
