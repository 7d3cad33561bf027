// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/shapes_canvas.h"

#include <algorithm>
#include <string>

#include "album/sprite_manager.h"
#include "colouring/colouring_context.h"
#include "engine/core/debug.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace app {

using engine::RectTransform;

// Puts the open album's current page on a canvas sized to the screen, as an instance of the
// template showing its own copy of the picture. The first canvas to awake becomes the shared
// instance. InstantiateShapes clears the container and builds the page, while resizeImag refits
// the canvas and places the existing pages again; both go through PlacePage, which takes position
// and size from the marker.
void ShapesCanvas::Awake() {
  if (!instance) instance = this;
}

void ShapesCanvas::Start() { FitToScreen(engine::Camera::main()); }

// The scale makes the canvas as tall as the camera's view in world units: with orthographicSize 5
// and a screen 1000 pixels high, s is 0.01 and the canvas spans 10 units. A height of zero returns
// early, as it would divide by zero.
void ShapesCanvas::FitToScreen(engine::Camera* camera) {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt || engine::Screen::height <= 0) return;
  rt->SetSizeDelta({static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)});
  if (camera) {
    float s = 2.0f * camera->orthographicSize / static_cast<float>(engine::Screen::height);
    rt->localScale = {s, s, s};
  }
}

// Takes the position as the centre of the box, which holds for a rect with a centred pivot; x and
// y are its lower corner.
engine::Rect ShapesCanvas::RectToScreenSpace(RectTransform& t) {
  glm::vec3 scale = t.lossyScale();
  glm::vec2 size{t.rect().width * scale.x, t.rect().height * scale.y};
  glm::vec3 p = t.position();
  return {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y};
}

engine::Camera* ShapesCanvas::PageCamera() const {
  const ColouringContext* screen = ContextOr(context);
  engine::Camera* camera = screen ? screen->pageCamera.get() : nullptr;
  return camera ? camera : engine::Camera::main();
}

// Sets the size and position before the page goes under the container; resizeImag detaches its
// pages first to keep that order.
void ShapesCanvas::PlacePage(RectTransform& page) {
  engine::Camera* camera = PageCamera();
  glm::vec3 marker = _test ? _test->position() : glm::vec3(0.0f);
  glm::vec3 p = camera ? camera->ScreenToWorldPoint(marker) : marker;
  engine::Rect r = _test ? RectToScreenSpace(*_test) : engine::Rect{};
  // Wider screens get a square page with the marker's height as its side: a 600 x 400 marker gives
  // 600 x 400 at a width of 800, but 400 x 400 at 801.
  if (engine::Screen::width <= 800)
    page.SetSizeDelta({r.width, r.height});
  else
    page.SetSizeDelta({r.height, r.height});
  page.SetAnchoredPosition({p.x, p.y});
  engine::Debug::Log("Page position " + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z));
  engine::Debug::Log("Page marker rect " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                     std::to_string(r.width) + " x " + std::to_string(r.height));
}

void ShapesCanvas::InstantiateShapes() {
  if (!shapesContainer) {
    engine::Debug::LogError("Shapes Container is undefined");
    return;
  }
  // Counts down so that the indices still to visit stay valid even if a child leaves the list at
  // once.
  for (int i = shapesContainer->childCount() - 1; i >= 0; --i)
    engine::Destroy(&shapesContainer->GetChild(i)->gameObject());

  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!catalogue) return;
  // Only the open album's page: a page of another album (the user's own pages) would take the
  // colouring screen's session.
  for (int a = std::max(0, catalogue->selectedAlbum);
       a <= catalogue->selectedAlbum && a < static_cast<int>(catalogue->albums.size()); ++a) {
    // Reached at most once: a selectedAlbum of -1 starts the loop at 0, already past its end, and
    // one beyond the last album fails the size test.
    auto& album = catalogue->albums[static_cast<std::size_t>(a)];
    const int k = album.ImageId;
    if (k < 0 || k >= static_cast<int>(album.mysprite.size())) continue;
    auto& page = album.mysprite[static_cast<std::size_t>(k)];

    engine::GameObject* object = engine::Instantiate(shapeTemplate);
    object->name = "Image" + std::to_string(k + 1);
    auto* image = object->GetComponent<engine::Image>();
    auto* rt = dynamic_cast<RectTransform*>(&object->transform());
    if (!image || !rt) {
      engine::Debug::LogError("The page template carries no UI image");
      engine::DestroyImmediate(object);
      continue;
    }
    image->sprite = page.sprite;
    PlacePage(*rt);
    rt->SetParent(shapesContainer.get(), true);
    // Set after parenting, because the local scale is relative to the container.
    rt->localScale = {page.imageScale.x, page.imageScale.y, 1.0f};
    object->SetActive(false);
    // The page is painted on its own line art; a kept picture shows only in the album.
    image->sprite = DuplicateSprite(page.hasKeptPicture() ? engine::Sprite::Create(page.lineArt) : image->sprite, k + 1);
    page.history.spriteReference = image;
  }
}

// Gives the page pixels of its own, so painting into them leaves the source texture as it was.
// Returns null when there is no picture to copy.
engine::SpritePtr ShapesCanvas::DuplicateSprite(const engine::SpritePtr& targetSprite, int numImage) {
  if (!targetSprite || !targetSprite->texture) return nullptr;
  const engine::Texture2D& source = *targetSprite->texture;
  auto copy = std::make_shared<engine::Texture2D>(source.width(), source.height());
  copy->CopyFrom(source);
  // The copy keeps the page picture's name: the screen uses it as the key of the page's
  // first snapshot, the same on every visit.
  copy->name = source.name;
  const float w = static_cast<float>(copy->width()), h = static_cast<float>(copy->height());
  // Using the width as pixels per unit makes the sprite one unit wide whatever its resolution; 100
  // stands in for an empty texture to avoid a zero.
  auto sprite = engine::Sprite::Create(copy, {0, 0, w, h}, {0.5f, 0.5f}, w > 0 ? w : 100.0f);
  sprite->name = "Image_" + std::to_string(numImage) + "_";
  return sprite;
}

void ShapesCanvas::SetRenderCameraReference(engine::Camera* cam) {
  if (!instance) return;
  auto* canvas = instance->GetComponent<engine::Canvas>();
  // A camera already set on the canvas stays, so only the first call with a camera takes effect.
  if (canvas && !canvas->worldCamera) canvas->worldCamera = cam;
}

void ShapesCanvas::resizeImag() {
  if (!shapesContainer) return;
  FitToScreen(PageCamera());
  // The pages are listed before any is moved, since detaching one while walking the container
  // would shift the children after it and skip some.
  std::vector<RectTransform*> pages;
  for (int i = 0; i < shapesContainer->childCount(); ++i)
    if (auto* rt = dynamic_cast<RectTransform*>(shapesContainer->GetChild(i))) pages.push_back(rt);
  for (RectTransform* page : pages) {
    page->SetParent(nullptr, true);
    PlacePage(*page);
    page->SetParent(shapesContainer.get(), true);
  }
}

}  // namespace app
