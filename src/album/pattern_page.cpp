// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] random numbers and the rasteriser, [SECTION] mandalas, [SECTION] tiles,
// [SECTION] animals, [SECTION] the page.
#include "album/pattern_page.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {
namespace {

constexpr double kPi = 3.14159265358979323846;

// [SECTION] random numbers and the rasteriser --------------------------------------------------

// A small generator of our own (splitmix64): the standard library's distributions may differ
// between library versions, and a seed must draw the same page everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number in [lo, hi].
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // A number in [lo, hi).
  double Real(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  template <typename T, std::size_t N>
  T Pick(const std::array<T, N>& from) {
    return from[static_cast<std::size_t>(Int(0, static_cast<int>(N) - 1))];
  }

 private:
  std::uint64_t state_;
};

struct P {
  double x, y;
};

// Round-capped strokes of one width, anti-aliased by their distance to each pixel's centre.
class Canvas {
 public:
  Canvas(int side, double lineWidth)
      : side_(side), half_(lineWidth * 0.5), ink_(static_cast<std::size_t>(side) * side) {}

  double halfWidth() const { return half_; }

  void Segment(P a, P b) {
    const double reach = half_ + 1.0;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
    const int x1 = std::min(side_ - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
    const int y1 = std::min(side_ - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y) {
      float* row = ink_.data() + static_cast<std::size_t>(y) * side_;
      const double py = y + 0.5;
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5;
        double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
        const double cover = std::clamp(half_ + 0.5 - std::sqrt(ex * ex + ey * ey), 0.0, 1.0);
        if (cover > row[x]) row[x] = static_cast<float>(cover);
      }
    }
  }

  void Polyline(const std::vector<P>& points, bool closed) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) Segment(points[i], points[i + 1]);
    if (closed && points.size() > 2) Segment(points.back(), points.front());
  }

  // An arc about c from angle a0 to a1 (radians), in steps of about 5 pixels.
  void Arc(P c, double r, double a0, double a1) {
    const int steps = std::max(8, static_cast<int>(std::ceil(std::abs(a1 - a0) * r / 5.0)));
    std::vector<P> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
      const double a = a0 + (a1 - a0) * i / steps;
      points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Polyline(points, false);
  }
  void Circle(P c, double r) { Arc(c, r, 0, 2 * kPi); }

  std::vector<std::uint8_t> Grey() const {
    std::vector<std::uint8_t> out(ink_.size());
    for (std::size_t i = 0; i < ink_.size(); ++i)
      out[i] = static_cast<std::uint8_t>(255 - static_cast<int>(std::lround(ink_[i] * 255.0f)));
    return out;
  }

  int side() const { return side_; }

 private:
  int side_;
  double half_;
  std::vector<float> ink_;
};

// How a level draws: its line width, the room kept between lines that must not touch, and
// the smallest cell it makes (simple regions are big enough for a small finger).
struct Rules {
  bool detailed;
  double line;  // line width
  double gap;   // centre-to-centre distance of lines that stay apart
  double cell;  // the smallest width of a region
};

Rules RulesFor(PatternPage::Level level) {
  return level == PatternPage::Level::Detailed ? Rules{true, 5.0, 14.0, 22.0} : Rules{false, 7.0, 18.0, 56.0};
}

// Inks every region too small for the level: the specks left where lines meet, and a cell a
// motif made too small for a finger (or, on a detailed page, too thin to hold a 12 x 12 px
// square), which reads as a black accent. Outline is what the bucket stops at (below half).
void InkSmallRegions(std::vector<std::uint8_t>& grey, int side, bool detailed) {
  constexpr int kOutline = 128, kSpeck = 64, kSmall = 900, kTapSide = 12;
  const std::size_t n = grey.size();
  std::vector<int> label(n, -1);
  std::vector<int> sizes, stack;
  for (std::size_t start = 0; start < n; ++start) {
    if (grey[start] < kOutline || label[start] >= 0) continue;
    const int id = static_cast<int>(sizes.size());
    sizes.push_back(0);
    label[start] = id;
    stack.push_back(static_cast<int>(start));
    while (!stack.empty()) {
      const int p = stack.back();
      stack.pop_back();
      ++sizes.back();
      const int x = p % side, y = p / side;
      const int next[4] = {x > 0 ? p - 1 : -1, x + 1 < side ? p + 1 : -1, y > 0 ? p - side : -1,
                           y + 1 < side ? p + side : -1};
      for (int q : next)
        if (q >= 0 && grey[static_cast<std::size_t>(q)] >= kOutline && label[static_cast<std::size_t>(q)] < 0) {
          label[static_cast<std::size_t>(q)] = id;
          stack.push_back(q);
        }
    }
  }
  std::vector<bool> keep(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) keep[i] = sizes[i] >= (detailed ? kSpeck : kSmall);
  if (detailed) {
    // A region is kept when some 12 x 12 square of it is all open: counted with summed areas.
    std::vector<bool> held(sizes.size(), false);
    const int w = side + 1;
    std::vector<int> sum(static_cast<std::size_t>(w) * w, 0);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        sum[static_cast<std::size_t>(y + 1) * w + x + 1] =
            (grey[static_cast<std::size_t>(y) * side + x] < kOutline) + sum[static_cast<std::size_t>(y + 1) * w + x] +
            sum[static_cast<std::size_t>(y) * w + x + 1] - sum[static_cast<std::size_t>(y) * w + x];
    auto box = [&](int x, int y) {
      return sum[static_cast<std::size_t>(y + kTapSide) * w + x + kTapSide] -
             sum[static_cast<std::size_t>(y + kTapSide) * w + x] - sum[static_cast<std::size_t>(y) * w + x + kTapSide] +
             sum[static_cast<std::size_t>(y) * w + x];
    };
    for (int y = 0; y + kTapSide <= side; ++y)
      for (int x = 0; x + kTapSide <= side; ++x)
        if (box(x, y) == 0) held[static_cast<std::size_t>(label[static_cast<std::size_t>(y) * side + x])] = true;
    for (std::size_t i = 0; i < sizes.size(); ++i) keep[i] = keep[i] && held[i];
  }
  for (std::size_t p = 0; p < n; ++p)
    if (label[p] >= 0 && !keep[static_cast<std::size_t>(label[p])]) grey[p] = 0;
}

P Polar(P c, double r, double a) { return {c.x + r * std::cos(a), c.y + r * std::sin(a)}; }

// A closed five-pointed star about c.
std::vector<P> Star(P c, double r, double turn) {
  std::vector<P> points;
  for (int i = 0; i < 10; ++i) points.push_back(Polar(c, i % 2 ? r * 0.48 : r, turn + i * kPi / 5 - kPi / 2));
  return points;
}

// [SECTION] mandalas ---------------------------------------------------------------------------

// A petal between radii r0 and r1 about c, pointing along angle a, halfAngle wide at its widest.
std::vector<P> Petal(P c, double r0, double r1, double a, double halfAngle, double fat) {
  std::vector<P> side;
  const int steps = 24;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    side.push_back({r0 + (r1 - r0) * t, halfAngle * std::pow(std::sin(kPi * t), fat)});
  }
  std::vector<P> points;
  for (const P& s : side) points.push_back(Polar(c, s.x, a + s.y));
  for (std::size_t i = side.size() - 1; i-- > 1;) points.push_back(Polar(c, side[i].x, a - side[i].y));
  return points;
}

enum class Motif { Spokes, SpokesAndDots, Petals, Dots, Zigzag, Scallops };

// Fills the band between the rings of radius a and b with one motif, in a multiple of the
// page's symmetry.
void Band(Canvas& cv, Rng& rng, const Rules& rules, P c, double a, double b, int symmetry, Motif motif) {
  const double w = b - a, mid = (a + b) * 0.5;
  const double phase = rng.Int(0, 1) * kPi / symmetry;
  // The most repeats of the symmetry whose cells keep the level's width at the inner ring.
  auto repeats = [&](double width, double at) {
    int k = symmetry;
    while (2 * kPi * at / (k * 2) >= width && k * 2 <= 96) k *= 2;
    return 2 * kPi * at / k >= width ? k : 0;
  };
  switch (motif) {
    case Motif::Spokes:
    case Motif::SpokesAndDots: {
      const int k = repeats(motif == Motif::Spokes ? rules.cell : 2 * rules.cell + rules.gap, a);
      if (k == 0) return;
      for (int j = 0; j < k; ++j) {
        const double t = phase + 2 * kPi * j / k;
        cv.Segment(Polar(c, a, t), Polar(c, b, t));
      }
      if (motif == Motif::SpokesAndDots) {
        const double arc = 2 * kPi * a / k;
        const double r = std::min(w * 0.5 - rules.gap, arc * 0.5 - rules.gap);
        if (r >= rules.cell * 0.5)
          for (int j = 0; j < k; ++j) cv.Circle(Polar(c, mid, phase + 2 * kPi * (j + 0.5) / k), r);
      }
      return;
    }
    case Motif::Petals: {
      const int k = repeats(rules.cell + 2 * rules.gap, mid);
      if (k == 0) return;
      const double r0 = a + rules.gap, r1 = b - rules.gap;
      if (r1 - r0 < rules.cell * 1.5) return;
      // Neighbouring petals keep a gap at their widest.
      const double halfAngle = std::min(kPi / k - rules.gap / mid, 0.9);
      if (halfAngle * mid < rules.cell * 0.5) return;
      const double fat = rng.Real(0.6, 1.0);
      for (int j = 0; j < k; ++j) cv.Polyline(Petal(c, r0, r1, phase + 2 * kPi * j / k, halfAngle, fat), true);
      return;
    }
    case Motif::Dots: {
      const double r = std::min(w * 0.5 - rules.gap, w * 0.42);
      if (r < rules.cell * 0.5) return;
      const int k = repeats(2 * r + rules.gap, mid);
      for (int j = 0; j < k; ++j) cv.Circle(Polar(c, mid, phase + 2 * kPi * j / k), r);
      return;
    }
    case Motif::Zigzag: {
      const int k = repeats(rules.cell * 1.6, a);
      if (k == 0) return;
      std::vector<P> points;
      for (int j = 0; j < 2 * k; ++j) points.push_back(Polar(c, j % 2 ? b : a, phase + kPi * j / k));
      cv.Polyline(points, true);
      return;
    }
    case Motif::Scallops: {
      // Half circles standing on the inner ring, kept clear of the outer ring and each other.
      const double s = w - rules.gap;
      if (s < rules.cell * 0.6) return;
      const int k = repeats(2 * s + rules.gap, a);
      if (k == 0) return;
      const double reach = std::acos(std::clamp(-s / (2 * a), -1.0, 1.0)) + 0.02;
      for (int j = 0; j < k; ++j) {
        const double t = phase + 2 * kPi * j / k;
        cv.Arc(Polar(c, a, t), s, t - reach, t + reach);
      }
      return;
    }
  }
}

void Mandala(Canvas& cv, Rng& rng, const Rules& rules) {
  const P c{PatternPage::kSide * 0.5, PatternPage::kSide * 0.5};
  const double outer = rng.Real(440, 480);
  const int symmetry =
      rules.detailed ? rng.Pick(std::array<int, 4>{8, 10, 12, 16}) : rng.Pick(std::array<int, 3>{5, 6, 8});
  const int bands = rules.detailed ? rng.Int(6, 8) : rng.Int(3, 4);
  const double core = rules.detailed ? rng.Real(60, 80) : rng.Real(80, 110);
  // Band widths drawn at random, then scaled to fill the room from the core to the rim.
  std::vector<double> widths;
  double total = 0;
  for (int i = 0; i < bands; ++i) total += widths.emplace_back(rng.Real(0.7, 1.3));
  std::vector<double> radii{core};
  for (double w : widths) radii.push_back(radii.back() + w / total * (outer - core));
  for (double r : radii) cv.Circle(c, r);
  // The core: a small disc in a ring, with petals around it on a detailed page.
  const double inner = core * 0.38;
  cv.Circle(c, inner);
  if (rules.detailed) Band(cv, rng, rules, c, inner, core, std::max(4, symmetry / 2), Motif::Petals);
  constexpr std::array<Motif, 6> motifs{Motif::Spokes, Motif::SpokesAndDots, Motif::Petals,
                                        Motif::Dots,   Motif::Zigzag,        Motif::Scallops};
  Motif last = Motif::Dots;
  for (int i = 0; i < bands; ++i) {
    Motif m = rng.Pick(motifs);
    if (m == last) m = motifs[(static_cast<std::size_t>(m) + 1) % motifs.size()];
    last = m;
    Band(cv, rng, rules, c, radii[static_cast<std::size_t>(i)], radii[static_cast<std::size_t>(i) + 1], symmetry, m);
  }
  // Stars in the page's corners, outside the rim.
  if (rng.Int(0, 1) == 1) {
    const double r = rules.detailed ? 46 : 60;
    for (P corner : {P{90, 90}, P{934, 90}, P{90, 934}, P{934, 934}}) cv.Polyline(Star(corner, r, 0), true);
  }
}

// [SECTION] tiles ------------------------------------------------------------------------------

enum class Tile { Arcs, Circle, Diamond, Cross, Diagonal };

void DrawTile(Canvas& cv, Rng& rng, const Rules& rules, P o, double s, Tile tile) {
  const double h = s * 0.5;
  const P centre{o.x + h, o.y + h};
  switch (tile) {
    case Tile::Arcs: {
      // Quarter circles about two opposite corners, meeting the edges at their middles.
      if (rng.Int(0, 1) == 0) {
        cv.Arc(o, h, 0, kPi / 2);
        cv.Arc({o.x + s, o.y + s}, h, kPi, 1.5 * kPi);
      } else {
        cv.Arc({o.x + s, o.y}, h, kPi / 2, kPi);
        cv.Arc({o.x, o.y + s}, h, 1.5 * kPi, 2 * kPi);
      }
      return;
    }
    case Tile::Circle: {
      cv.Circle(centre, s * 0.32);
      if (rules.detailed && s * 0.32 - s * 0.14 >= rules.gap) cv.Circle(centre, s * 0.14);
      return;
    }
    case Tile::Diamond: {
      cv.Polyline({{centre.x, o.y}, {o.x + s, centre.y}, {centre.x, o.y + s}, {o.x, centre.y}}, true);
      if (rules.detailed) cv.Circle(centre, s * 0.16);
      return;
    }
    case Tile::Cross: {
      cv.Segment({centre.x, o.y}, {centre.x, o.y + s});
      cv.Segment({o.x, centre.y}, {o.x + s, centre.y});
      if (rules.detailed) cv.Circle(centre, s * 0.2);
      return;
    }
    case Tile::Diagonal: {
      if (rng.Int(0, 1) == 0)
        cv.Segment(o, {o.x + s, o.y + s});
      else
        cv.Segment({o.x + s, o.y}, {o.x, o.y + s});
      return;
    }
  }
}

void Tiles(Canvas& cv, Rng& rng, const Rules& rules) {
  const int n = rules.detailed ? rng.Int(6, 8) : rng.Int(3, 4);
  const double margin = 44, s = (PatternPage::kSide - 2 * margin) / n;
  for (int i = 0; i <= n; ++i) {
    const double at = margin + i * s;
    cv.Segment({margin, at}, {PatternPage::kSide - margin, at});
    cv.Segment({at, margin}, {at, PatternPage::kSide - margin});
  }
  // Two kinds of tile, laid as a checkerboard or at random.
  constexpr std::array<Tile, 5> kinds{Tile::Arcs, Tile::Circle, Tile::Diamond, Tile::Cross, Tile::Diagonal};
  const Tile first = rng.Pick(kinds);
  Tile second = rng.Pick(kinds);
  const bool checker = rng.Int(0, 1) == 1;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool odd = checker ? (x + y) % 2 == 1 : rng.Int(0, 2) == 0;
      DrawTile(cv, rng, rules, {margin + x * s, margin + y * s}, s, odd ? second : first);
    }
}

// [SECTION] animals ----------------------------------------------------------------------------

// An animal as a mesh of triangles over its points (page pixels, facing left), with the
// triangles that hold its eyes.
struct Mesh {
  std::vector<P> points;
  std::vector<std::array<int, 3>> triangles;
  std::vector<int> eyes;
};

const std::array<Mesh, 3>& Animals() {
  static const std::array<Mesh, 3> animals{{
      // A sitting cat, seen from the front.
      {{{330, 150}, {694, 150}, {410, 290}, {614, 290}, {300, 330}, {724, 330}, {312, 480}, {712, 480},
        {512, 560}, {512, 300}, {512, 440}, {420, 390}, {604, 390}, {370, 590}, {654, 590}, {300, 780},
        {724, 780}, {330, 920}, {694, 920}, {512, 740}, {512, 920}, {820, 880}, {860, 700}, {910, 770}},
       {{0, 4, 2},    {1, 3, 5},    {2, 9, 11},   {2, 4, 11},   {4, 6, 11},   {9, 3, 12},   {3, 5, 12},
        {5, 7, 12},   {9, 11, 10},  {9, 10, 12},  {11, 6, 10},  {6, 8, 10},   {10, 8, 7},   {10, 7, 12},
        {6, 13, 8},   {7, 8, 14},   {13, 19, 8},  {8, 19, 14},  {13, 15, 19}, {14, 19, 16}, {15, 20, 19},
        {15, 17, 20}, {16, 19, 20}, {16, 20, 18}, {16, 18, 21}, {16, 21, 22}, {22, 21, 23}},
       {3, 6}},
      // A fish with a tail and a fin on its back.
      {{{130, 512},
        {300, 350},
        {512, 280},
        {720, 370},
        {300, 674},
        {512, 744},
        {720, 654},
        {800, 512},
        {940, 320},
        {940, 704},
        {880, 512},
        {360, 512},
        {570, 512},
        {650, 170}},
       {{0, 1, 11},
        {0, 11, 4},
        {1, 2, 11},
        {2, 12, 11},
        {2, 3, 12},
        {3, 7, 12},
        {12, 7, 6},
        {12, 6, 5},
        {11, 12, 5},
        {11, 5, 4},
        {7, 8, 10},
        {7, 10, 9},
        {2, 13, 3}},
       {0}},
      // A bird with a long tail.
      {{{110, 380},
        {240, 320},
        {330, 220},
        {440, 290},
        {290, 450},
        {390, 640},
        {610, 420},
        {850, 270},
        {580, 740},
        {770, 580},
        {950, 480},
        {930, 660},
        {230, 410},
        {460, 860},
        {610, 880}},
       {{0, 1, 12},
        {1, 2, 3},
        {1, 3, 4},
        {1, 4, 12},
        {3, 6, 4},
        {4, 6, 5},
        {5, 6, 8},
        {6, 9, 8},
        {9, 10, 11},
        {6, 7, 9},
        {3, 7, 6},
        {5, 8, 13},
        {8, 14, 13}},
       {1}},
  }};
  return animals;
}

P Mid(P a, P b) { return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

void Triangle(Canvas& cv, P a, P b, P c) { cv.Polyline({a, b, c}, true); }

double Area(P a, P b, P c) { return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5; }

// Cuts a triangle into four by the middles of its sides, and a large one's parts again.
void Subdivide(Canvas& cv, P a, P b, P c, int depth) {
  const P ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
  Triangle(cv, ab, bc, ca);
  if (depth <= 1 || Area(a, b, c) < 16000) return;
  Subdivide(cv, a, ab, ca, depth - 1);
  Subdivide(cv, ab, b, bc, depth - 1);
  Subdivide(cv, ca, bc, c, depth - 1);
  Subdivide(cv, ab, bc, ca, depth - 1);
}

void Animal(Canvas& cv, Rng& rng, const Rules& rules) {
  const Mesh& base = Animals()[static_cast<std::size_t>(rng.Int(0, 2))];
  const bool mirror = rng.Int(0, 1) == 1;
  std::vector<P> points = base.points;
  for (P& p : points) {
    p.x += rng.Real(-10, 10);
    p.y += rng.Real(-10, 10);
    if (mirror) p.x = PatternPage::kSide - p.x;
  }
  P low{1e9, 1e9}, high{-1e9, -1e9};
  for (const P& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  for (std::size_t t = 0; t < base.triangles.size(); ++t) {
    const auto& tri = base.triangles[t];
    const P a = points[static_cast<std::size_t>(tri[0])], b = points[static_cast<std::size_t>(tri[1])],
            c = points[static_cast<std::size_t>(tri[2])];
    const bool eye = std::find(base.eyes.begin(), base.eyes.end(), static_cast<int>(t)) != base.eyes.end();
    if (eye) {
      // An eye at the triangle's incentre, as big as the triangle leaves room for.
      const double la = std::hypot(b.x - c.x, b.y - c.y), lb = std::hypot(a.x - c.x, a.y - c.y),
                   lc = std::hypot(a.x - b.x, a.y - b.y);
      const double in = 2 * Area(a, b, c) / (la + lb + lc);
      const P centre{(la * a.x + lb * b.x + lc * c.x) / (la + lb + lc),
                     (la * a.y + lb * b.y + lc * c.y) / (la + lb + lc)};
      const double r = std::min(in - rules.gap, 34.0);
      if (r >= 10) cv.Circle(centre, r);
    }
    // A detailed animal has each triangle cut into four by the middles of its sides.
    if (rules.detailed && !eye) Subdivide(cv, a, b, c, 2);
    Triangle(cv, a, b, c);
  }
  // Stars and rings around the animal, clear of it, of the page's edge and of each other.
  std::vector<std::array<double, 3>> placed;
  const int want = rules.detailed ? 14 : 5;
  const double room = rules.gap * 2;
  for (int tries = 0; tries < 400 && static_cast<int>(placed.size()) < want; ++tries) {
    const double r = rules.detailed ? rng.Real(26, 44) : rng.Real(44, 64);
    const P at{rng.Real(30 + r, PatternPage::kSide - 30 - r), rng.Real(30 + r, PatternPage::kSide - 30 - r)};
    if (at.x + r + room > low.x && at.x - r - room < high.x && at.y + r + room > low.y && at.y - r - room < high.y)
      continue;
    bool clear = true;
    for (const auto& q : placed) clear = clear && std::hypot(q[0] - at.x, q[1] - at.y) > q[2] + r + room;
    if (!clear) continue;
    placed.push_back({at.x, at.y, r});
    if (rng.Int(0, 1) == 0) {
      cv.Polyline(Star(at, r, rng.Real(-0.3, 0.3)), true);
    } else {
      cv.Circle(at, r);
      if (rules.detailed && r * 0.6 >= 22) cv.Circle(at, r * 0.4);
    }
  }
}

std::uint64_t Mix(std::uint32_t seed, std::uint64_t salt) {
  Rng r(static_cast<std::uint64_t>(seed) * 0x100000001B3ull ^ salt);
  return r.Next();
}

}  // namespace

// [SECTION] the page ---------------------------------------------------------------------------

PatternPage::Kind PatternPage::KindOf(std::uint32_t seed) { return static_cast<Kind>(Mix(seed, 0x4B494E44) % 3); }

std::vector<std::uint8_t> PatternPage::Draw(std::uint32_t seed, Level level) {
  const Rules rules = RulesFor(level);
  Canvas cv(kSide, rules.line);
  Rng rng(Mix(seed, level == Level::Detailed ? 0x44455441 : 0x53494D50));
  switch (KindOf(seed)) {
    case Kind::Mandala:
      Mandala(cv, rng, rules);
      break;
    case Kind::Tiles:
      Tiles(cv, rng, rules);
      break;
    case Kind::Animal:
      Animal(cv, rng, rules);
      break;
  }
  std::vector<std::uint8_t> grey = cv.Grey();
  InkSmallRegions(grey, cv.side(), rules.detailed);
  return grey;
}

const char* PatternPage::LevelName(Level level) { return level == Level::Detailed ? "detailed" : "simple"; }

bool PatternPage::ParseLevel(const std::string& text, Level& level) {
  if (text == "simple" || text == "detailed") {
    level = text == "simple" ? Level::Simple : Level::Detailed;
    return true;
  }
  return false;
}

}  // namespace app
