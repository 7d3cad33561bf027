// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render-target painter's operations: start-up, pointer handling, the buttons' effects,
// and the box-bounded scanline fill whose runs become line primitives.
#include "painting/my_painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/gl.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace app {

namespace {

// Word-at-a-time searches over a row's paper mask and visited marks (bytes of 0 or 1): the
// first (or last) column in a range that is open (paper, not visited) or blocked (not open).
constexpr std::uint64_t kOnes = 0x0101010101010101ull;

std::uint64_t Word(const std::uint8_t* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The first column in from .. to that is open, or to + 1.
int NextOpen(const std::uint8_t* paper, const std::uint8_t* seen, int from, int to) {
  int x = from;
  for (; x + 8 <= to + 1; x += 8)
    if (const std::uint64_t open = Word(paper + x) & ~Word(seen + x) & kOnes) return x + std::countr_zero(open) / 8;
  for (; x <= to; ++x)
    if (paper[x] && !seen[x]) return x;
  return to + 1;
}

// The first column in from .. to that is blocked, or to + 1.
int NextBlocked(const std::uint8_t* paper, const std::uint8_t* seen, int from, int to) {
  int x = from;
  for (; x + 8 <= to + 1; x += 8)
    if (const std::uint64_t blocked = (~Word(paper + x) | Word(seen + x)) & kOnes)
      return x + std::countr_zero(blocked) / 8;
  for (; x <= to; ++x)
    if (!paper[x] || seen[x]) return x;
  return to + 1;
}

// The last column in downTo .. from (searching leftward) that is blocked, or downTo - 1.
int PrevBlocked(const std::uint8_t* paper, const std::uint8_t* seen, int from, int downTo) {
  int x = from;
  for (; x - 7 >= downTo; x -= 8)
    if (const std::uint64_t blocked = (~Word(paper + x - 7) | Word(seen + x - 7)) & kOnes)
      return x - 7 + (63 - std::countl_zero(blocked)) / 8;
  for (; x >= downTo; --x)
    if (!paper[x] || seen[x]) return x;
  return downTo - 1;
}

}  // namespace

void MyPainter::Start() {
  myRect = dynamic_cast<engine::RectTransform*>(&transform());
  if (!original || !drawing || original->width() <= 0) {
    engine::Debug::LogWarning("MyPainter: the line art or the drawing target is missing");
    size = 0;
    return;
  }
  size = original->width();
  engine::Blit(*original, *drawing);
  oriPixels.assign(original->data().begin(), original->data().end());
  pixelsChecked.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  paper_.resize(oriPixels.size());
  for (std::size_t i = 0; i < oriPixels.size(); ++i) paper_[i] = CheckPixel(static_cast<int>(i)) ? 1 : 0;
}

// [SECTION] pointer --------------------------------------------------------------------------

void MyPainter::Convert(const engine::PointerEventData& eventData, glm::vec2 screen) {
  engine::Camera* cam = eventData.pressEventCamera();
  if (!cam) cam = eventData.enterEventCamera();
  SetCurrentMousePosition(glm::vec3(screen, 0.0f), cam);
}

void MyPainter::OnPointerDown(engine::PointerEventData& eventData) {
  if (ToolFor(tool).onPage == PageAction::Fill) {
    Convert(eventData, eventData.position);
    Draw();
  }
  eventData.Use();
}

// A stroke starts where the finger went down: the event system begins a drag only once the
// finger has moved a few pixels, and those pixels belong to the stroke too.
void MyPainter::OnBeginDrag(engine::PointerEventData& eventData) {
  Convert(eventData, eventData.pressPosition);
  previousMousePosition = currentMousePosition;
  eventData.Use();
}

void MyPainter::OnDrag(engine::PointerEventData& eventData) {
  Convert(eventData, eventData.position);
  Draw();
  eventData.Use();
}

void MyPainter::OnEndDrag(engine::PointerEventData& eventData) {
  Convert(eventData, eventData.position);
  eventData.Use();
}

void MyPainter::SetCurrentMousePosition(glm::vec3 pos, engine::Camera* cam) {
  engine::RectTransform* rect = myRect.get();
  if (!rect) return;
  glm::vec2 local{0.0f};
  engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, glm::vec2(pos), cam, local);
  currentMousePosition = local;
  const float width = rect->rect().width;
  if (width != 0) currentMousePosition *= static_cast<float>(size) / width;
}

// [SECTION] buttons --------------------------------------------------------------------------

void MyPainter::Bigger() { lineWidth = std::min(lineWidth + 5, kMaxWidth); }
void MyPainter::Smaller() { lineWidth = std::max(lineWidth - 5, kMinWidth); }

void MyPainter::ChangeColor() {
  const float r = engine::Random::value(), g = engine::Random::value(), b = engine::Random::value();
  color = {r, g, b, 1};
}

void MyPainter::Bucket() { tool = PaintTool::Bucket; }
void MyPainter::Brush() { tool = PaintTool::PaintBrush; }

void MyPainter::Clear() {
  if (original && drawing) engine::Blit(*original, *drawing);
}

// [SECTION] painting -------------------------------------------------------------------------

void MyPainter::Draw() {
  const float s = static_cast<float>(size);
  const glm::vec2 p = currentMousePosition;
  if (size <= 0 || !(p.x >= 0 && p.x <= s && p.y >= 0 && p.y <= s)) return;
  // A stroke tool paints the segment; any other one the whole area.
  if (ToolFor(tool).onPage == PageAction::Stroke)
    PaintLine(previousMousePosition, currentMousePosition, lineWidth);
  else
    PaintLine(currentMousePosition, currentMousePosition, 2.0f * s);
  previousMousePosition = currentMousePosition;
}

void MyPainter::PaintLine(glm::vec2 from, glm::vec2 to, float rad) {
  if (size <= 0 || !drawing) return;
  data.SetData(from, to, rad, size);
  ranges.clear();

  // Forget the visited marks of the box, row by row.
  const int x0 = static_cast<int>(data.stX), y0 = static_cast<int>(data.stY);
  const int x1 = static_cast<int>(std::ceil(data.endX)), y1 = static_cast<int>(std::ceil(data.endY));
  for (int j = y0; j < y1; ++j)
    std::fill_n(pixelsChecked.begin() + static_cast<std::ptrdiff_t>(j) * size + x0, std::max(0, x1 - x0), 0);

  engine::RenderTexture::SetActive(drawing);
  engine::GL::PushMatrix();
  engine::GL::LoadPixelMatrix(0, static_cast<float>(size), 0, static_cast<float>(size));
  const bool fill = ToolFor(tool).onPage == PageAction::Fill;
  engine::Material* material = fill ? bucketMaterial.get() : brushMaterial.get();
  if (material && !fill) {
    material->SetVector("_From", {data.from.x, data.from.y, 0, 0});
    material->SetVector("_To", {data.to.x, data.to.y, 0, 0});
    material->SetFloat("_Rad", data.rad);
    material->SetFloat("_Hardness", hardness);
  }
  if (material) {
    material->SetFloat("_Size", static_cast<float>(size));
    material->SetTexture("_Outline", original);
    material->SetPass(0);
  } else {
    engine::GL::UsePass(nullptr);
  }

  Limits();
  engine::GL::Begin(engine::GL::LINES);
  // The run starts at the pixel under the segment's start. A start on the far edge of the
  // drawing (x or y equal to size, or a start left off it) is taken at the nearest pixel:
  // indexing the row with it would reach into the next row's first pixels.
  const int sx = std::clamp(static_cast<int>(data.from.x), 0, size - 1);
  const int sy = std::clamp(static_cast<int>(data.from.y), 0, size - 1);
  LinearFill(sx, sy);
  while (!ranges.empty()) {
    const FloodFillRange r = ranges.front();
    ranges.pop_front();
    const bool below = r.Y >= minY_, above = r.Y <= maxY_;
    const std::uint8_t* downPaper = below ? &paper_[static_cast<std::size_t>(r.Y - 1) * size] : nullptr;
    const std::uint8_t* downSeen = below ? &pixelsChecked[static_cast<std::size_t>(r.Y - 1) * size] : nullptr;
    const std::uint8_t* upPaper = above ? &paper_[static_cast<std::size_t>(r.Y + 1) * size] : nullptr;
    const std::uint8_t* upSeen = above ? &pixelsChecked[static_cast<std::size_t>(r.Y + 1) * size] : nullptr;
    // Each column of the run, the row below first: a run starts at every paper pixel not yet
    // visited. The searches skip visited and line pixels a word at a time; a run started in
    // one row changes nothing in the other, so each keeps its place.
    int down = below ? NextOpen(downPaper, downSeen, r.StartX, r.EndX) : r.EndX + 1;
    int up = above ? NextOpen(upPaper, upSeen, r.StartX, r.EndX) : r.EndX + 1;
    while (true) {
      const int x = std::min(down, up);
      if (x > r.EndX) break;
      if (x == down) {
        LinearFill(x, r.Y - 1);
        down = NextOpen(downPaper, downSeen, x + 1, r.EndX);
      }
      if (x == up) {
        LinearFill(x, r.Y + 1);
        up = NextOpen(upPaper, upSeen, x + 1, r.EndX);
      }
    }
  }
  engine::GL::End();

  engine::GL::PopMatrix();
  engine::RenderTexture::SetActive(nullptr);
}

void MyPainter::Limits() {
  // The box's limits as whole numbers: a scan steps left onto columns above stX and right
  // onto columns below endX (so column stX is reached only as a start pixel); a run looks
  // at the row below when its row is above stY and at the row above when that row is below
  // endY - 1.
  minX_ = static_cast<int>(std::floor(data.stX)) + 1;
  maxX_ = static_cast<int>(std::ceil(data.endX)) - 1;
  minY_ = static_cast<int>(std::floor(data.stY)) + 1;
  maxY_ = static_cast<int>(std::ceil(data.endY)) - 2;
}

void MyPainter::LinearFill(int x, int y) {
  if (paper_.size() != pixelsChecked.size()) return;
  Limits();
  // The row's pixels: a scan stops before a visited pixel, a line pixel or the box's edge.
  // The start pixel itself is taken without a test.
  const std::size_t row = static_cast<std::size_t>(y) * size;
  const std::uint8_t* paper = &paper_[row];
  std::uint8_t* seen = &pixelsChecked[row];
  const int left = x <= minX_ ? x - 1 : std::max(PrevBlocked(paper, seen, x - 1, minX_), minX_ - 1);
  const int right = x >= maxX_ ? x + 1 : std::min(NextBlocked(paper, seen, x + 1, maxX_), maxX_ + 1);
  std::fill(seen + left + 1, seen + right, std::uint8_t{1});
  const float fy = static_cast<float>(y);
  DrawLine(static_cast<float>(right), static_cast<float>(left), fy, fy);
  ranges.emplace_back(left + 1, right - 1, y);
}

void MyPainter::DrawLine(float x, float x2, float y, float y2) {
  engine::GL::Color(color);
  engine::GL::Vertex3(x, y + 1, 0);
  engine::GL::Vertex3(x2, y2 + 1, 0);
}

bool MyPainter::CheckPixel(int i) const {
  // The byte form of "red, green or blue at or above 0.05": 13 / 255 is the first byte there.
  const engine::Color32 c = oriPixels[static_cast<std::size_t>(i)];
  constexpr std::uint8_t kPaper = 13;
  static_assert(12.0f / 255.0f < tolerance && 13.0f / 255.0f >= tolerance);
  return c.r >= kPaper || c.g >= kPaper || c.b >= kPaper;
}

}  // namespace app
