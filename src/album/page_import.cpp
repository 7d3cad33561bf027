// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Making a page of a picture, in passes: grey (over white where it is see-through), upright,
// scaled to the page (a triangle filter as wide as the scale needs, so a photo shrinks without
// shimmer); then, unless it is clean line art already, the paper's light (a small copy of the
// page, closed so that every dark shape narrower than a few millimetres gives way to the paper
// around it), each pixel against that light, a soft threshold set by the paper's own noise,
// and specks dropped; last the letterbox.
#include "album/page_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/i18n.h"
#include "platform/regular_file.h"

namespace app {

namespace {

using Grey = std::vector<std::uint8_t>;

void Report(std::atomic<float>* progress, float value) {
  if (progress) progress->store(value, std::memory_order_relaxed);
}

// ---- grey and upright -------------------------------------------------------------------

// Luma, composited over white by alpha.
Grey ToGrey(const platform::Image& picture) {
  const std::size_t n = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  Grey out(n);
  const std::uint8_t* p = picture.rgba.data();
  for (std::size_t k = 0; k < n; ++k, p += 4) {
    const unsigned luma = (77u * p[0] + 150u * p[1] + 29u * p[2] + 128u) >> 8;
    const unsigned a = p[3];
    out[k] = static_cast<std::uint8_t>(a == 255 ? luma : (luma * a + 255u * (255u - a) + 127u) / 255u);
  }
  return out;
}

// The picture as it is meant to be seen, from how it is stored and its orientation (1 to 8).
Grey Upright(Grey stored, int& w, int& h, int orientation) {
  if (orientation <= 1 || orientation > 8) return stored;
  const int W = w, H = h;
  const bool swap = orientation >= 5;
  const int ow = swap ? H : W, oh = swap ? W : H;
  Grey out(stored.size());
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = W - 1 - x;
          break;
        case 3:
          sx = W - 1 - x, sy = H - 1 - y;
          break;
        case 4:
          sy = H - 1 - y;
          break;
        case 5:
          sx = y, sy = x;
          break;
        case 6:
          sx = y, sy = H - 1 - x;
          break;
        case 7:
          sx = W - 1 - y, sy = H - 1 - x;
          break;
        case 8:
          sx = W - 1 - y, sy = x;
          break;
        default:
          break;
      }
      out[static_cast<std::size_t>(y) * ow + x] = stored[static_cast<std::size_t>(sy) * W + sx];
    }
  w = ow;
  h = oh;
  return out;
}

// ---- scaling ----------------------------------------------------------------------------

// For each of `out` samples along an axis of `in`: the first source sample and the weights of
// a triangle filter (widened to the scale when shrinking), summing to one.
struct Taps {
  int width = 0;  // taps per sample
  std::vector<int> first;
  std::vector<float> weights;  // width per sample
};

Taps MakeTaps(int in, int out) {
  const double scale = static_cast<double>(out) / in;
  const double radius = std::max(1.0, 1.0 / scale);
  Taps t;
  t.width = static_cast<int>(std::ceil(2 * radius)) + 1;
  t.first.resize(static_cast<std::size_t>(out));
  t.weights.assign(static_cast<std::size_t>(out) * t.width, 0.0f);
  for (int i = 0; i < out; ++i) {
    const double centre = (i + 0.5) / scale - 0.5;
    const int first = static_cast<int>(std::floor(centre - radius)) + 1;
    t.first[static_cast<std::size_t>(i)] = first;
    double sum = 0;
    float* w = &t.weights[static_cast<std::size_t>(i) * t.width];
    for (int k = 0; k < t.width; ++k) {
      const double d = std::abs(first + k - centre) / radius;
      w[k] = static_cast<float>(std::max(0.0, 1.0 - d));
      sum += w[k];
    }
    for (int k = 0; k < t.width; ++k) w[k] = static_cast<float>(w[k] / sum);
  }
  return t;
}

// A sample index kept inside 0 .. n - 1 (the edge repeats).
int Clamp(int i, int n) { return i < 0 ? 0 : i >= n ? n - 1 : i; }

Grey Scale(const Grey& in, int w, int h, int tw, int th) {
  if (tw == w && th == h) return in;
  const Taps across = MakeTaps(w, tw), down = MakeTaps(h, th);
  // Rows first, kept as floats, then columns.
  std::vector<float> rows(static_cast<std::size_t>(h) * tw);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* src = in.data() + static_cast<std::size_t>(y) * w;
    float* dst = rows.data() + static_cast<std::size_t>(y) * tw;
    for (int x = 0; x < tw; ++x) {
      const int first = across.first[static_cast<std::size_t>(x)];
      const float* wt = &across.weights[static_cast<std::size_t>(x) * across.width];
      float sum = 0;
      if (first >= 0 && first + across.width <= w) {
        for (int k = 0; k < across.width; ++k) sum += wt[k] * src[first + k];
      } else {
        for (int k = 0; k < across.width; ++k) sum += wt[k] * src[Clamp(first + k, w)];
      }
      dst[x] = sum;
    }
  }
  Grey out(static_cast<std::size_t>(tw) * th);
  std::vector<float> acc(static_cast<std::size_t>(tw));
  for (int y = 0; y < th; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    const int first = down.first[static_cast<std::size_t>(y)];
    const float* wt = &down.weights[static_cast<std::size_t>(y) * down.width];
    for (int k = 0; k < down.width; ++k) {
      if (wt[k] == 0.0f) continue;
      const float* src = rows.data() + static_cast<std::size_t>(Clamp(first + k, h)) * tw;
      const float f = wt[k];
      for (int x = 0; x < tw; ++x) acc[static_cast<std::size_t>(x)] += f * src[x];
    }
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * tw;
    for (int x = 0; x < tw; ++x)
      dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(acc[static_cast<std::size_t>(x)]), 0L, 255L));
  }
  return out;
}

// ---- clean line art or not --------------------------------------------------------------

// Clean line art: mostly white paper, and its light pixels white, not the grey of a scanned
// or photographed sheet with its texture.
bool IsCleanLineArt(const Grey& g) {
  std::array<std::size_t, 256> hist{};
  for (std::uint8_t v : g) ++hist[v];
  std::size_t white = 0, light = 0;
  for (int v = 192; v < 256; ++v) {
    light += hist[static_cast<std::size_t>(v)];
    if (v >= 250) white += hist[static_cast<std::size_t>(v)];
  }
  return white * 2 >= g.size() && white * 100 >= light * 97;
}

// ---- the paper's light ------------------------------------------------------------------

// Max (or min) over a window of 2r + 1 samples along rows, then columns.
void Spread(std::vector<float>& v, int w, int h, int r, bool max) {
  std::vector<float> tmp(v.size());
  auto pick = [max](float a, float b) { return max ? std::max(a, b) : std::min(a, b); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float m = v[static_cast<std::size_t>(y) * w + x];
      for (int d = -r; d <= r; ++d) m = pick(m, v[static_cast<std::size_t>(y) * w + Clamp(x + d, w)]);
      tmp[static_cast<std::size_t>(y) * w + x] = m;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float m = tmp[static_cast<std::size_t>(y) * w + x];
      for (int d = -r; d <= r; ++d) m = pick(m, tmp[static_cast<std::size_t>(Clamp(y + d, h)) * w + x]);
      v[static_cast<std::size_t>(y) * w + x] = m;
    }
}

// The paper's brightness under each pixel. A small copy of the picture (cells of `cell`
// pixels, averaged) is closed: a max then a min over a window, so that lines and dark shapes
// narrower than the window give way to the paper beside them while a wide shadow keeps its
// own light (and so reads as paper). Smoothed, then spread back bilinearly.
Grey PaperLight(const Grey& g, int w, int h, int cell, int window) {
  const int sw = (w + cell - 1) / cell, sh = (h + cell - 1) / cell;
  std::vector<float> small(static_cast<std::size_t>(sw) * sh, 0.0f);
  std::vector<int> count(small.size(), 0);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = g.data() + static_cast<std::size_t>(y) * w;
    float* s = small.data() + static_cast<std::size_t>(y / cell) * sw;
    int* c = count.data() + static_cast<std::size_t>(y / cell) * sw;
    for (int x = 0; x < w; ++x) {
      s[x / cell] += row[x];
      ++c[x / cell];
    }
  }
  for (std::size_t k = 0; k < small.size(); ++k) small[k] /= static_cast<float>(std::max(1, count[k]));
  Spread(small, sw, sh, window, true);
  Spread(small, sw, sh, window, false);
  // A 3 x 3 mean against the seams of the closing.
  std::vector<float> smooth(small.size());
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      float sum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          sum += small[static_cast<std::size_t>(Clamp(y + dy, sh)) * sw + Clamp(x + dx, sw)];
      smooth[static_cast<std::size_t>(y) * sw + x] = sum / 9.0f;
    }
  Grey out(g.size());
  std::vector<float> across(static_cast<std::size_t>(sw));
  for (int y = 0; y < h; ++y) {
    const float fy =
        std::clamp((static_cast<float>(y) + 0.5f) / static_cast<float>(cell) - 0.5f, 0.0f, static_cast<float>(sh - 1));
    const int j0 = static_cast<int>(fy), j1 = std::min(sh - 1, j0 + 1);
    const float ty = fy - static_cast<float>(j0);
    for (int i = 0; i < sw; ++i)
      across[static_cast<std::size_t>(i)] =
          smooth[static_cast<std::size_t>(j0) * sw + i] * (1 - ty) + smooth[static_cast<std::size_t>(j1) * sw + i] * ty;
    std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const float fx = std::clamp((static_cast<float>(x) + 0.5f) / static_cast<float>(cell) - 0.5f, 0.0f,
                                  static_cast<float>(sw - 1));
      const int i0 = static_cast<int>(fx), i1 = std::min(sw - 1, i0 + 1);
      const float tx = fx - static_cast<float>(i0);
      const float p = across[static_cast<std::size_t>(i0)] * (1 - tx) + across[static_cast<std::size_t>(i1)] * tx;
      dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(p), 1L, 255L));
    }
  }
  return out;
}

// ---- line art of a scan or photo ----------------------------------------------------------

// The value v of `share` of the pixels of hist lies at or above.
int FromTop(const std::array<std::size_t, 256>& hist, std::size_t total, double share) {
  std::size_t above = 0;
  for (int v = 255; v > 0; --v) {
    above += hist[static_cast<std::size_t>(v)];
    if (static_cast<double>(above) >= share * static_cast<double>(total)) return v;
  }
  return 0;
}

// Drops the specks: groups (8 ways) of pixels that are not white, too small to be part of a
// drawing, or a little larger but faint (no pixel near full ink): paper texture, dust, noise.
void DropSpecks(Grey& g, int w, int h, std::size_t tiny, std::size_t faint, std::uint8_t dark) {
  std::vector<std::uint8_t> seen(g.size(), 0);
  std::vector<std::uint32_t> stack, group;
  // The 8 neighbours of pixel k not white and not seen yet go on the stack, marked seen.
  const auto pushNeighbours = [&](std::uint32_t k) {
    const int x = static_cast<int>(k % static_cast<std::uint32_t>(w)), y = static_cast<int>(k / static_cast<std::uint32_t>(w));
    for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
      for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
        const std::size_t m = static_cast<std::size_t>(ny) * w + nx;
        if (g[m] == 255 || seen[m]) continue;
        seen[m] = 1;
        stack.push_back(static_cast<std::uint32_t>(m));
      }
  };
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      const std::size_t start = static_cast<std::size_t>(sy) * w + sx;
      if (g[start] == 255 || seen[start]) continue;
      seen[start] = 1;
      stack.assign(1, static_cast<std::uint32_t>(start));
      group.clear();
      bool inky = false;
      while (!stack.empty() && group.size() <= faint) {
        const std::uint32_t k = stack.back();
        stack.pop_back();
        group.push_back(k);
        inky = inky || g[k] <= dark;
        pushNeighbours(k);
      }
      // A group that grew past the faint limit is part of a drawing: the rest of it is marked
      // seen as it is walked, and kept.
      if (group.size() > faint) {
        while (!stack.empty()) {
          const std::uint32_t k = stack.back();
          stack.pop_back();
          pushNeighbours(k);
        }
        continue;
      }
      if (group.size() < tiny || !inky)
        for (std::uint32_t k : group) g[k] = 255;
    }
}

void MakeLineArt(Grey& g, int w, int h, int side) {
  // Cells of 4 pixels on a 1024 page; the closing reaches 7 cells each way (about 28 pixels,
  // a few millimetres of a printed page).
  const int cell = std::max(2, side / 256);
  const Grey light = PaperLight(g, w, h, cell, 7);
  std::array<std::size_t, 256> hist{};
  for (std::size_t k = 0; k < g.size(); ++k) {
    const unsigned v = std::min(255u, (static_cast<unsigned>(g[k]) * 255u + light[k] / 2u) / light[k]);
    g[k] = static_cast<std::uint8_t>(v);
    ++hist[v];
  }
  // The paper's noise: how far below its middle its darker sixth reaches. Lines begin where
  // the paper's texture cannot reach; full ink well below that.
  std::array<std::size_t, 256> paper{};
  std::size_t paperCount = 0;
  for (int v = 160; v < 256; ++v)
    paper[static_cast<std::size_t>(v)] = hist[static_cast<std::size_t>(v)],
    paperCount += hist[static_cast<std::size_t>(v)];
  const int middle = FromTop(paper, paperCount, 0.5), low = FromTop(paper, paperCount, 0.84);
  const int spread = std::max(2, middle - low);
  const int hi = std::clamp(middle - 5 * spread, 150, 225);
  const int lo = std::max(10, hi - 110);
  std::array<std::uint8_t, 256> map{};
  for (int v = 0; v < 256; ++v)
    map[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v >= hi   ? 255
                                                                 : v <= lo ? 0
                                                                           : std::lround(255.0 * (v - lo) / (hi - lo)));
  for (std::uint8_t& v : g) v = map[v];
  const std::size_t area = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
  DropSpecks(g, w, h, std::max<std::size_t>(4, area / 40000), std::max<std::size_t>(16, area / 16000), 40);
}

// ---- the decoder's words ------------------------------------------------------------------

bool SaysTooLarge(const std::string& why) { return why.find("exceeds") != std::string::npos; }

std::uint32_t Read16(const std::uint8_t* p, bool big) {
  return big ? (std::uint32_t{p[0]} << 8 | p[1]) : (std::uint32_t{p[1]} << 8 | p[0]);
}
std::uint32_t Read32(const std::uint8_t* p, bool big) {
  return big ? (Read16(p, true) << 16 | Read16(p + 2, true)) : (Read16(p + 2, false) << 16 | Read16(p, false));
}

// The page made from a grey picture of w x h.
platform::Image PageFromGrey(Grey grey, int w, int h, bool& cleaned, std::atomic<float>* progress, float from,
                             float to) {
  auto step = [&](float share) { Report(progress, from + (to - from) * share); };
  const int side = PageSideFor(w, h);
  const double scale = static_cast<double>(side) / std::max(w, h);
  const int tw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, side);
  const int th = std::clamp(static_cast<int>(std::lround(h * scale)), 1, side);
  Grey page = Scale(grey, w, h, tw, th);
  Grey().swap(grey);  // frees the buffer (an assignment of {} would keep it)
  step(0.4f);
  cleaned = !IsCleanLineArt(page);
  if (cleaned) MakeLineArt(page, tw, th, side);
  step(0.9f);
  platform::Image out{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)};
  const int x0 = (side - tw) / 2, y0 = (side - th) / 2;
  for (int y = 0; y < th; ++y) {
    std::uint8_t* dst = &out.rgba[(static_cast<std::size_t>(y0 + y) * side + x0) * 4];
    const std::uint8_t* src = &page[static_cast<std::size_t>(y) * tw];
    for (int x = 0; x < tw; ++x, dst += 4) dst[0] = dst[1] = dst[2] = src[x];
  }
  step(1.0f);
  return out;
}

}  // namespace

// ---- public -----------------------------------------------------------------------------

// Pages are enlarged to 2048 from just over 1024, for the detail of a fine drawing, but made
// 4096 only from sources that large (a big scan): each doubling costs four times the memory
// and the time of every fill.
int PageSideFor(int width, int height) {
  const int longest = std::max(width, height);
  return longest >= 4096 ? 4096 : longest > 1024 ? 2048 : 1024;
}

int JpegOrientation(std::span<const std::uint8_t> b) {
  const std::size_t n = b.size();
  if (n < 4 || b[0] != 0xFF || b[1] != 0xD8) return 1;
  std::size_t pos = 2;
  for (int segments = 0; segments < 64 && pos + 4 <= n; ++segments) {
    if (b[pos] != 0xFF) return 1;
    const std::uint8_t marker = b[pos + 1];
    if (marker == 0xDA || marker == 0xD9) return 1;  // the picture data: no tag came first
    const std::size_t length = Read16(&b[pos + 2], true);
    if (length < 2 || pos + 2 + length > n) return 1;
    const std::uint8_t* seg = &b[pos + 4];
    const std::size_t size = length - 2;
    if (marker == 0xE1 && size >= 14 && std::memcmp(seg, "Exif\0\0", 6) == 0) {
      const std::uint8_t* tiff = seg + 6;
      const std::size_t tiffSize = size - 6;
      const bool big = tiff[0] == 'M' && tiff[1] == 'M';
      if (!big && !(tiff[0] == 'I' && tiff[1] == 'I')) return 1;
      const std::uint32_t ifd = Read32(tiff + 4, big);
      if (ifd > tiffSize || tiffSize - ifd < 2) return 1;
      const std::uint32_t entries = Read16(tiff + ifd, big);
      for (std::uint32_t e = 0; e < entries; ++e) {
        const std::size_t at = ifd + 2 + static_cast<std::size_t>(e) * 12;
        if (at + 12 > tiffSize) return 1;
        if (Read16(tiff + at, big) != 0x0112) continue;
        const std::uint32_t value = Read16(tiff + at + 8, big);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
      }
      return 1;
    }
    pos += 2 + length;
  }
  return 1;
}

platform::Image MakePage(const platform::Image& picture, bool& cleaned, std::atomic<float>* progress, float from,
                         float to) {
  return PageFromGrey(ToGrey(picture), picture.width, picture.height, cleaned, progress, from, to);
}

PageImport ImportPage(std::span<const std::uint8_t> bytes, std::atomic<float>* progress, const ImportLimits& limits) {
  PageImport result;
  Report(progress, 0.0f);
  if (bytes.empty()) {
    result.problem = PageImport::Problem::Empty;
    return result;
  }
  const platform::ImageFormat format = platform::SniffImageFormat(bytes);
  if (format == platform::ImageFormat::Unknown) {
    result.problem = PageImport::Problem::NotAPicture;
    return result;
  }
  platform::Image picture;
  std::string why;
  if (!platform::DecodeImage(bytes, picture, why, platform::ImageLimits{limits.maxSide, limits.maxPixels})) {
    result.problem = SaysTooLarge(why) ? PageImport::Problem::TooLarge : PageImport::Problem::Damaged;
    result.detail = why;
    return result;
  }
  Report(progress, 0.3f);
  // A photo's orientation tag turns it upright, on the grey picture (a quarter of the bytes).
  const int orientation = format == platform::ImageFormat::Jpeg ? JpegOrientation(bytes) : 1;
  int w = picture.width, h = picture.height;
  Grey grey = Upright(ToGrey(picture), w, h, orientation);
  picture = {};
  result.page = PageFromGrey(std::move(grey), w, h, result.cleaned, progress, 0.3f, 1.0f);
  return result;
}

PageImport ImportPageFile(const std::filesystem::path& path, std::atomic<float>* progress, const ImportLimits& limits) {
  PageImport result;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    result.problem = PageImport::Problem::Unreadable;
    result.detail = ec ? ec.message() : "there is no such file";
    return result;
  }
  if (std::filesystem::is_directory(status)) {
    result.problem = PageImport::Problem::Folder;
    return result;
  }
  if (!std::filesystem::is_regular_file(status)) {
    result.problem = PageImport::Problem::NotAPicture;
    result.detail = "it is not a regular file";
    return result;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    result.problem = PageImport::Problem::Unreadable;
    result.detail = ec.message();
    return result;
  }
  if (size > limits.maxFileBytes) {
    result.problem = PageImport::Problem::TooLarge;
    result.detail = std::to_string(size / (1024 * 1024)) + " MB, more than the " +
                    std::to_string(limits.maxFileBytes / (1024 * 1024)) + " MB a page's picture may have";
    return result;
  }
  // Read through the regular-file check: a file swapped for a pipe or a device since the
  // look above is refused, never waited on, and nothing past the bound is read.
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::ReadRegularFile(path.string(), static_cast<std::size_t>(limits.maxFileBytes), bytes, why)) {
    result.problem = PageImport::Problem::Unreadable;
    result.detail = why;
    return result;
  }
  return ImportPage(bytes, progress, limits);
}

std::string PageImport::Message(std::string_view fileName) const {
  const std::string name(fileName);
  // The file system's or the decoder's own words, in brackets, where there are any.
  const auto with = [&](const char* plain, const char* because) {
    return detail.empty() ? tr(plain, {{"file", name}}) : tr(because, {{"file", name}, {"why", detail}});
  };
  switch (problem) {
    case Problem::None:
      return tr("\"{file}\" is now a page in My pages.", {{"file", name}});
    case Problem::NotAPicture:
      return with(N_("\"{file}\" is not a picture: only PNG and JPEG pictures can become pages."),
                  N_("\"{file}\" is not a picture: only PNG and JPEG pictures can become pages ({why})."));
    case Problem::TooLarge:
      return with(N_("\"{file}\" is too large to become a page."), N_("\"{file}\" is too large to become a page ({why})."));
    case Problem::Damaged:
      return with(N_("\"{file}\" could not become a page: the picture is damaged."),
                  N_("\"{file}\" could not become a page: the picture is damaged ({why})."));
    case Problem::Empty:
      return tr("\"{file}\" is empty: there is no picture in it.", {{"file", name}});
    case Problem::Folder:
      return tr("\"{file}\" is a folder: drop the pictures themselves.", {{"file", name}});
    case Problem::Unreadable:
      return with(N_("\"{file}\" could not be read."), N_("\"{file}\" could not be read ({why})."));
  }
  return name;
}

}  // namespace app
