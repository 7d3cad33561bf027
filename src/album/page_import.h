// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PageImport: turns a picture of the user's own (a PNG or JPEG: a drawing, a page printed from
// the web, a scan or a photo of a printed page) into a colouring page. The picture is turned
// upright (a photo's orientation tag), made grey, scaled into a square page (side 1024; 2048
// when its longest side is longer than 1024; 4096 when it is 4096 or more) and letterboxed on
// white. Clean line art stays as
// it is; a scan or photo becomes clean line art: the paper's uneven light is flattened, lines
// are kept with their soft edges, paper texture, noise and specks go.
//
// ImportPage is a plain function of bytes, safe on any thread: it returns the page or the
// reason it could not make one, and never throws for bad input. ImportPageFile adds what only
// a file can get wrong (a folder, an empty or unreadable file, one too large to read).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/image_codec.h"

namespace app {

struct ImportLimits {
  std::uintmax_t maxFileBytes = 100ull * 1024 * 1024;
  int maxSide = 16384;
  std::int64_t maxPixels = 50ll * 1024 * 1024;  // more than any camera's usual picture
};

struct PageImport {
  enum class Problem { None, NotAPicture, TooLarge, Damaged, Empty, Folder, Unreadable };
  Problem problem = Problem::None;
  std::string detail;    // the decoder's or the file system's own words
  platform::Image page;  // square, opaque, grey (r = g = b), top row first
  bool cleaned = false;  // made into line art (false: clean line art kept as it was)

  bool ok() const { return problem == Problem::None; }
  // One sentence for the user that names the file and says what is wrong with it, in the
  // language in use (main thread).
  std::string Message(std::string_view fileName) const;
};

// The page made from a picture file's bytes. progress, when given, goes from 0 to 1 as the
// work goes on (read by another thread).
PageImport ImportPage(std::span<const std::uint8_t> bytes, std::atomic<float>* progress = nullptr,
                      const ImportLimits& limits = {});
PageImport ImportPageFile(const std::filesystem::path& path, std::atomic<float>* progress = nullptr,
                          const ImportLimits& limits = {});

// The steps, for tests and benchmarks.
// The side of the page a picture of width x height makes.
int PageSideFor(int width, int height);
// The page made from decoded pixels (top row first); cleaned says whether it was made into
// line art. progress goes from `from` to `to`.
platform::Image MakePage(const platform::Image& picture, bool& cleaned, std::atomic<float>* progress = nullptr,
                         float from = 0, float to = 1);
// The orientation a JPEG's Exif data gives (1 to 8, 1 = as stored); 1 when it gives none.
int JpegOrientation(std::span<const std::uint8_t> bytes);

}  // namespace app
