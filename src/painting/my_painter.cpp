// The render-target painter's operations: start-up, pointer handling, the buttons' effects,
// and the box-bounded scanline fill whose runs become line primitives.
#include "painting/my_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/graphics/gl.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace app {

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
}

// [SECTION] pointer --------------------------------------------------------------------------

void MyPainter::Convert(const engine::PointerEventData& eventData, glm::vec2 screen) {
  engine::Camera* cam = eventData.pressEventCamera();
  if (!cam) cam = eventData.enterEventCamera();
  SetCurrentMousePosition(glm::vec3(screen, 0.0f), cam);
}

void MyPainter::OnPointerDown(engine::PointerEventData& eventData) {
  if (tool == PaintTool::Bucket) {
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
  if (tool == PaintTool::PaintBrush)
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
  engine::Material* material = tool == PaintTool::Bucket ? bucketMaterial.get() : brushMaterial.get();
  if (material && material != bucketMaterial.get()) {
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
    for (int x = r.StartX; x <= r.EndX; ++x) {
      if (static_cast<float>(r.Y) > data.stY) {
        const int k = (r.Y - 1) * size + x;
        if (!pixelsChecked[static_cast<std::size_t>(k)] && CheckPixel(k)) LinearFill(x, r.Y - 1);
      }
      if (static_cast<float>(r.Y) < data.endY - 1) {
        const int k = (r.Y + 1) * size + x;
        if (!pixelsChecked[static_cast<std::size_t>(k)] && CheckPixel(k)) LinearFill(x, r.Y + 1);
      }
    }
  }
  engine::GL::End();

  engine::GL::PopMatrix();
  engine::RenderTexture::SetActive(nullptr);
}

void MyPainter::LinearFill(int x, int y) {
  const long long total = static_cast<long long>(size) * size;
  // Leftward: the start pixel is marked without a test; a scan never steps onto column stX.
  int l = x;
  int left;
  while (true) {
    const long long k = static_cast<long long>(y) * size + l;
    if (k < 0 || k >= total) {
      left = l;
      break;
    }
    pixelsChecked[static_cast<std::size_t>(k)] = 1;
    if (static_cast<float>(l - 1) <= data.stX || pixelsChecked[static_cast<std::size_t>(k - 1)] ||
        !CheckPixel(static_cast<int>(k - 1))) {
      left = l - 1;
      break;
    }
    --l;
  }
  // Rightward, never onto column endX.
  int r = x;
  int right;
  while (true) {
    const long long k = static_cast<long long>(y) * size + r;
    if (k < 0 || k >= total) {
      right = r;
      break;
    }
    pixelsChecked[static_cast<std::size_t>(k)] = 1;
    if (static_cast<float>(r + 1) >= data.endX || pixelsChecked[static_cast<std::size_t>(k + 1)] ||
        !CheckPixel(static_cast<int>(k + 1))) {
      right = r + 1;
      break;
    }
    ++r;
  }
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
