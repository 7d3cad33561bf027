// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's operations. Strokes work on the page's bytes in place, inside their own
// clamped block, and apply once, so the renderer uploads only that block; the bucket paints
// the page's regions found when it opened (or, without them, the scanline fill bounded by
// the outline mask).
#include "colouring/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <glm/geometric.hpp>

#include "album/page_archive.h"
#include "album/page_work.h"
#include "album/texture_store.h"
#include "services/parent_settings.h"
#include "colouring/brush.h"
#include "colouring/game_manager.h"
#include "colouring/colouring_context.h"
#include "colouring/page_session.h"
#include "colouring/texture_extension.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/rect_transform_utility.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

using engine::Color;
using engine::Color32;

namespace {

constexpr std::uint32_t kClear = 0;
const std::uint32_t kBlack = Color32(0, 0, 0, 255).packed();

// A segment prepared for many nearest-point queries.
struct Segment {
  glm::vec2 start, n;
  float nn, length;

  Segment(glm::vec2 a, glm::vec2 b) : start(a) {
    const glm::vec2 d = b - a;
    length = glm::length(d);
    n = length > 0.00001f ? d / length : glm::vec2(0.0f);
    nn = glm::dot(n, n);
  }
  glm::vec2 Nearest(glm::vec2 p) const {
    // Without a direction every point is nearest to the start, so a segment whose ends meet
    // paints a dot.
    const float t = nn > 0.0f ? std::clamp(glm::dot(p - start, n) / nn, 0.0f, length) : 0.0f;
    return start + n * t;
  }
};

bool Finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The bounds of a block, clamped to a w x h texture.
struct Bounds {
  float x0, y0, x1, y1;
  Bounds(glm::vec2 lo, glm::vec2 hi, float w, float h)
      : x0(std::clamp(lo.x, 0.0f, w)),
        y0(std::clamp(lo.y, 0.0f, h)),
        x1(std::clamp(hi.x, 0.0f, w)),
        y1(std::clamp(hi.y, 0.0f, h)) {}
};

// The whole-pixel block at (trunc x0, trunc y0) of fw x fh pixels, kept inside the texture.
// False when it holds no pixel (or the bounds were not numbers).
bool Block(const Bounds& b, float fw, float fh, int texW, int texH, engine::RectInt& block) {
  if (!(fw >= 1.0f && fh >= 1.0f)) return false;
  block.x = static_cast<int>(b.x0);
  block.y = static_cast<int>(b.y0);
  block.width = std::min(static_cast<int>(fw), texW - block.x);
  block.height = std::min(static_cast<int>(fh), texH - block.y);
  return !block.empty();
}

}  // namespace

// ---- start-up -------------------------------------------------------------------------

void Painter::Start() {
  myRect = dynamic_cast<engine::RectTransform*>(&transform());
  component = GetComponent<engine::Image>();
  if (!component) return;
  if (auto* rt = component->rectTransform()) sizeDelta = rt->rect().size();
  texture = component->sprite ? component->sprite->texture : nullptr;
  if (!texture) return;
  platform::PreferenceStore& store = platform::PreferenceStore::Instance();
  if (app::StoredKeys::BlankPage.Has(store)) app::StoredKeys::BlankPage.Forget(store);
  // On the colouring screen the page's session prepares it away from the frame and brings
  // back its work; a painter on its own prepares the blank page here.
  ColouringContext* screen = Context();
  session_ = screen && screen->session ? screen->session.get() : GetComponent<PageSession>();
  if (session_)
    session_->Open(*this);
  else
    PrepareBlankPage();
}

void Painter::PrepareBlankPage() {
  if (!texture) return;
  // Dark pixels (red, green and blue below tolerance) that are not clear are the outline;
  // they become opaque black so that anti-aliased edges look like the rest of the line. The
  // change is marked, not applied: the next painting operation shows it.
  mask = OutlineMask::FromLineArt(*texture, tolerance, true);
  regions = std::make_shared<const PageRegions>(
      PageRegions::Build(mask, PageRegions::GapWidthFor(texture->width(), texture->height())));
  oriPixels.assign(texture->data().begin(), texture->data().end());
  // The blank page is encoded away from the frame; nothing reads "Clear" before it is written.
  TextureStore::WriteTextureToStoreInBackground(app::StoredKeys::BlankPage.name(), *texture);
}

void Painter::OnDisable() { EndStroke(); }

// ---- pointer events -------------------------------------------------------------------

ColouringContext* Painter::Context() const { return ContextOr(context); }

// The camera is the one of the canvas the gesture was pressed on, which is this page's, so a
// drag that passes over another canvas keeps converting through the page's own camera.
void Painter::Convert(const engine::PointerEventData& eventData) {
  SetCurrentMousePosition(glm::vec3(eventData.position, 0.0f), eventData.pressEventCamera());
}

bool Painter::ManyFingers() {
  if (engine::Input::touchCount() >= 2) CancelGesture();
  return gestureCancelled_;
}

void Painter::CancelGesture() {
  gestureCancelled_ = true;
  pendingFill_ = {};
  const engine::RectInt area = TakeStroke();
  // The committed picture is the page as of its last step, so it holds the pixels before the
  // gesture. A painter without a history has nothing to bring them back from.
  PageWork* work = session_ ? session_->work() : nullptr;
  if (!work || !work->history.hasPicture() || !texture || area.empty() || work->history.width() != texture->width() ||
      work->history.height() != texture->height())
    return;
  const std::vector<Color32>& before = work->history.picture();
  Color32* pixels = texture->data().data();
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width()) + area.x;
    std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(row), area.width, pixels + row);
  }
  texture->MarkChanged(area);
  texture->Apply();
}

void Painter::OnPointerDown(engine::PointerEventData& eventData) {
  ColouringContext* screen = Context();
  if (!screen) return;
  // A first finger (or the mouse) begins a new gesture; a further one cancels it.
  if (engine::Input::touchCount() <= 1) gestureCancelled_ = false;
  if (ManyFingers()) {
    eventData.Use();
    return;
  }
  screen->mouseInImageArea = true;
  switch (screen->Tool().onPage) {
    case PageAction::Fill:
      // The fill shows at once and becomes a step when the finger lifts, so that a second
      // finger can still take it back.
      EndStroke();
      Convert(eventData);
      stroking_ = true;
      Draw();
      eventData.Use();
      break;
    case PageAction::Stamp:
      Convert(eventData);
      PaintCircle(currentMousePosition, 100.0f, Color::red(), 10.0f);
      if (Finite(currentMousePosition)) {
        const glm::ivec2 at(glm::clamp(currentMousePosition, glm::vec2(-1e6f), glm::vec2(1e6f)));
        Record({at.x - 101, at.y - 101, 203, 203});
      }
      eventData.Use();
      break;
    case PageAction::Stroke:
    case PageAction::Erase:
      // The stroke starts where the finger goes down, with a dot of the stroke's width: a tap
      // alone leaves that dot.
      EndStroke();
      Convert(eventData);
      previousMousePosition = currentMousePosition;
      stroking_ = true;
      Confine();
      Draw();
      eventData.Use();
      break;
    case PageAction::Camera:
      break;
  }
}

void Painter::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (!ManyFingers()) EndStroke();
}

void Painter::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
  ColouringContext* screen = Context();
  if (screen && Strokes(screen->Tool().onPage)) eventData.useDragThreshold = false;
}

void Painter::OnBeginDrag(engine::PointerEventData& eventData) {
  ColouringContext* screen = Context();
  if (!screen || screen->Tool().onPage == PageAction::Camera || ManyFingers()) return;
  // A stroke begun at the press goes on from the press point.
  if (!stroking_) {
    Convert(eventData);
    previousMousePosition = currentMousePosition;
    Confine();
  }
  eventData.Use();
}

void Painter::OnDrag(engine::PointerEventData& eventData) {
  ColouringContext* screen = Context();
  if (!screen) return;
  // A fill acts at the press alone; the camera's drags are its own.
  const PageAction action = screen->Tool().onPage;
  if (action == PageAction::Camera || action == PageAction::Fill || ManyFingers()) return;
  Convert(eventData);
  Draw();
  eventData.Use();
}

void Painter::OnEndDrag(engine::PointerEventData& eventData) {
  ColouringContext* screen = Context();
  if (!screen || screen->Tool().onPage == PageAction::Camera || ManyFingers()) return;
  Convert(eventData);
  EndStroke();
  eventData.Use();
}

void Painter::Confine() {
  strokeConfined_ = RegionsFit() && ParentSettings::StayInside();
  strokeRegion_ = 0;
  const glm::vec2 p = currentMousePosition;
  if (strokeConfined_ && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(texture->width()) &&
      p.y <= static_cast<float>(texture->height()))
    strokeRegion_ = RegionAt(std::min(static_cast<int>(p.x), texture->width() - 1),
                             std::min(static_cast<int>(p.y), texture->height() - 1));
}

engine::RectInt Painter::TakeStroke() {
  strokeConfined_ = false;
  strokeRegion_ = 0;
  if (!stroking_) return {};
  stroking_ = false;
  return std::exchange(strokeArea_, {});
}

void Painter::EndStroke() {
  const engine::RectInt area = TakeStroke();
  const PendingFill fill = std::exchange(pendingFill_, {});
  if (fill.regions)
    RecordFill(area, fill);
  else
    Record(area);
}

void Painter::Record(const engine::RectInt& area) {
  if (session_ && texture && !area.empty()) session_->Record(*texture, oriPixels, area);
}

void Painter::RecordFill(const engine::RectInt& area, const PendingFill& fill) {
  if (session_ && texture && !area.empty() && fill.regions)
    session_->RecordFill(*texture, oriPixels, area, *fill.regions, fill.region, fill.exact, fill.value);
}

void Painter::Painted(const engine::RectInt& area) {
  if (ColouringContext* screen = Context())
    screen->MarkPainted();
  else
    PageArchive::lastPaintFrame = engine::Time::frameCount;
  if (stroking_) strokeArea_ = engine::RectInt::Union(strokeArea_, area);
}

bool Painter::MaskFits() const {
  return texture && mask.width() == texture->width() && mask.height() == texture->height();
}

bool Painter::RegionsFit() const {
  return MaskFits() && regions && regions->width() == texture->width() && regions->height() == texture->height();
}

std::uint32_t Painter::RegionAt(int x, int y) const {
  if (!RegionsFit()) return 0;
  if (fingertip_ > 0.0f) return regions->UnderFingertip(x, y, fingertip_, mask);
  return regions->Near(x, y, PageRegions::NearReachFor(texture->width(), texture->height()), mask);
}

// The outline is the mask once the page has started; before that, opaque black pixels.
bool Painter::IsOutline(int x, int y, Color32 c) const {
  return MaskFits() ? mask.IsOutline(x, y) : c.packed() == kBlack;
}

// ---- operations -----------------------------------------------------------------------

void Painter::SetCurrentMousePosition(glm::vec3 screenPosition, engine::Camera* cam) {
  if (!myRect || !texture) return;
  glm::vec2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*myRect, glm::vec2(screenPosition), cam, local))
    return;
  clickPoint = local;
  if (component)
    if (auto* rt = component->rectTransform()) sizeDelta = rt->rect().size();
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  clickPoint = {w * 0.5f + (local.x / sizeDelta.x) * w, h * 0.5f + (local.y / sizeDelta.y) * h};
  currentMousePosition = clickPoint;
  // Page pixels per screen pixel here (the zoom and the page's size on screen), from a point a
  // little to the side, for the size of a fingertip on the page.
  constexpr float kStep = 16.0f;
  glm::vec2 side;
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *myRect, glm::vec2(screenPosition) + glm::vec2(kStep, 0.0f), cam, side)) {
    const float perScreenPixel = std::abs((side.x - local.x) / sizeDelta.x * w) / kStep;
    fingertip_ = PageRegions::FingertipFor(screenDpi > 0.0f ? screenDpi : engine::Screen::dpi, perScreenPixel);
  }
}

void Painter::Draw() {
  ColouringContext* screen = Context();
  if (!screen || !texture || !screen->currentBrush) return;
  const int w = texture->width(), h = texture->height();
  const float x = currentMousePosition.x, y = currentMousePosition.y;
  // The right and top edges themselves still count as on the page. (Written so that a
  // position that is not a number is outside too.)
  if (!(x >= 0.0f && x <= static_cast<float>(w) && y >= 0.0f && y <= static_cast<float>(h))) return;
  const int px = static_cast<int>(x), py = static_cast<int>(y);
  const Color brush = screen->currentBrush->CurrentColor;

  const PageAction action = screen->Tool().onPage;
  if (Strokes(action)) {
    if (action == PageAction::Erase && oriPixels.size() == texture->data().size())
      EraseLine(previousMousePosition, currentMousePosition, screen->lineWidth);
    else
      PaintLine(previousMousePosition, currentMousePosition, screen->lineWidth, brush);
    previousMousePosition = currentMousePosition;
    return;
  }

  // A tap on clear paper, or with the outline's own colour, is refused; so is a tap on the
  // outline, unless a region lies under the fingertip (then the one covering most of it).
  // On the edges the pixel read is the edge pixel, and the fill starts there.
  const int sx = std::min(px, w - 1), sy = std::min(py, h - 1);
  const Color32 under = texture->GetPixel32(px, py);
  const bool refused = IsOutline(sx, sy, under) && RegionAt(sx, sy) == 0;
  if (refused || under.packed() == kClear || brush == Color::black()) {
    engine::Debug::Log("Fail Color");
    return;
  }
  Fill(sx, sy, brush);
  screen->PlayPaintSound();
  previousMousePosition = currentMousePosition;
}

void Painter::PaintLine(glm::vec2 _from, glm::vec2 to, float rad, Color col) {
  StrokeSegment(_from, to, rad, Color32(col), false);
}

void Painter::EraseLine(glm::vec2 _from, glm::vec2 to, float rad) { StrokeSegment(_from, to, rad, {}, true); }

void Painter::StrokeSegment(glm::vec2 _from, glm::vec2 to, float rad, Color32 paint, bool erase) {
  if (!texture || !Finite(_from) || !Finite(to) || !std::isfinite(rad)) return;
  const int texW = texture->width(), texH = texture->height();
  if (erase && oriPixels.size() != texture->data().size()) return;
  const Bounds b(glm::min(_from, to) - rad, glm::max(_from, to) + rad, static_cast<float>(texW),
                 static_cast<float>(texH));
  engine::RectInt block;
  if (!Block(b, std::floor(b.x1 - b.x0), std::floor(b.y1 - b.y0), texW, texH, block)) return;

  const Segment segment(_from, to);
  const float reach = (rad + 1.0f) * (rad + 1.0f);
  // The falloff only gates a pixel: where it is still positive at the edge of the reach (a
  // little beyond, for rounding), it is positive for every pixel within it.
  const bool alwaysWeighted = GaussFalloff((rad + 1.0f) * 1.001f, rad) * hardness > 0.0f;
  const bool masked = MaskFits();
  // Lines are painted under (shaded) once their shades are known; otherwise left alone.
  const bool shaded = masked && mask.hasShade();
  const bool confined = strokeConfined_ && RegionsFit();
  if (strokeConfined_ && (!confined || strokeRegion_ == 0)) return;
  Color32* pixels = texture->data().data();
  for (int j = 0; j < block.height; ++j) {
    const std::size_t rowStart = static_cast<std::size_t>(block.y + j) * texW + block.x;
    Color32* row = pixels + rowStart;
    const std::uint8_t* outline = masked ? mask.row(block.y + j) + block.x : nullptr;
    const std::uint8_t* shade = shaded ? mask.shadeRow(block.y + j) + block.x : nullptr;
    const std::uint32_t* inside = confined ? regions->row(block.y + j) + block.x : nullptr;
    const float cy = b.y0 + static_cast<float>(j) + 0.5f;
    for (int i = 0; i < block.width; ++i) {
      const glm::vec2 p(b.x0 + static_cast<float>(i) + 0.5f, cy);
      const glm::vec2 d = p - segment.Nearest(p);
      const float d2 = glm::dot(d, d);
      if (!(d2 <= reach)) continue;
      if (!alwaysWeighted && !(GaussFalloff(std::sqrt(d2), rad) * hardness > 0.0f)) continue;
      if (inside && inside[i] != strokeRegion_) continue;
      // The outline is painted only under its shade; the clear paper around the picture never,
      // the eraser brings it back instead.
      if (!shade && (outline ? outline[i] != OutlineMask::kPaint : row[i].packed() == kBlack)) continue;
      if (erase) {
        row[i] = oriPixels[rowStart + static_cast<std::size_t>(i)];
      } else if (row[i].packed() != kClear) {
        row[i] = shade ? Shaded(paint, shade[i]) : paint;
      }
    }
  }
  texture->MarkChanged(block);
  texture->Apply();
  Painted(block);
}

void Painter::PaintCircle(glm::vec2 pos, float rad, Color col, float hardness) {
  if (!texture || !Finite(pos) || !std::isfinite(rad)) return;
  const int texW = texture->width(), texH = texture->height();
  const Bounds b(pos - rad, pos + rad, static_cast<float>(texW), static_cast<float>(texH));
  engine::RectInt block;
  if (!Block(b, std::nearbyint(b.x1 - b.x0), std::nearbyint(b.y1 - b.y0), texW, texH, block)) return;

  const float rad2 = rad * rad;
  Color32* pixels = texture->data().data();
  for (int j = 0; j < block.height; ++j) {
    Color32* row = pixels + static_cast<std::size_t>(block.y + j) * texW + block.x;
    for (int i = 0; i < block.width; ++i) {
      const glm::vec2 corner(b.x0 + static_cast<float>(i), b.y0 + static_cast<float>(j));
      const glm::vec2 c = corner + 0.5f;
      if (!(glm::dot(c - pos, c - pos) <= rad2)) continue;
      for (const glm::vec2 s : Sample(corner)) {
        const float weight = GaussFalloff(glm::length(s - pos), rad) * hardness;
        const Color pixel(row[i]);
        if (weight > 0.0f && !isBorder(pixel)) row[i] = Color32(Color::Lerp(pixel, col, std::min(weight, 1.0f)));
      }
    }
  }
  texture->MarkChanged(block);
  texture->Apply();
  Painted(block);
}

void Painter::Fill(int aX, int aY, Color aFillColor) {
  if (!texture) return;
  if (RegionsFit()) {
    const std::uint32_t region = RegionAt(aX, aY);
    const bool exact = !ParentSettings::CloseGaps();
    const engine::RectInt changed =
        TextureExtension::FillRegion(*texture, mask, *regions, region, Color32(aFillColor), exact);
    texture->Apply();
    Painted(changed);
    // A fill under a finger becomes a step when the finger lifts (a second finger can still
    // take it back); the session then counts it from the filled region itself.
    const PendingFill fill{region, exact, Color32(aFillColor), regions};
    if (stroking_)
      pendingFill_ = fill;
    else
      RecordFill(changed, fill);
    return;
  }
  if (!MaskFits()) {
    TextureExtension::FloodFillBorder(*texture, aX, aY, aFillColor, aFillColor, glm::vec3(clickPoint, 0.0f), false);
    texture->Apply();
    return;
  }
  const engine::RectInt changed = TextureExtension::FillInsideOutline(*texture, mask, aX, aY, Color32(aFillColor));
  texture->Apply();
  Painted(changed);
  if (!stroking_) Record(changed);
}

float Painter::GaussFalloff(float distance, float inRadius) {
  return std::clamp(std::pow(360.0f, -std::pow(distance / inRadius, 2.5f) - 0.01f), 0.0f, 1.0f);
}

glm::vec2 Painter::NearestPointStrict(glm::vec2 lineStart, glm::vec2 lineEnd, glm::vec2 point) {
  return Segment(lineStart, lineEnd).Nearest(point);
}

std::array<glm::vec2, 1> Painter::Sample(glm::vec2 p) { return {p + 0.5f}; }

bool Painter::isBorder(const Color& c) const { return c.r < tolerance && c.g < tolerance && c.b < tolerance; }

bool Painter::isNotBorder(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b >= 0.0f; }

bool Painter::CheckPixel(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= oriPixels.size()) return false;
  return !isBorder(Color(oriPixels[static_cast<std::size_t>(i)]));
}

}  // namespace app
