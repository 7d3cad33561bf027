// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/dialog_pictures.h"

#include <filesystem>

#include "album/content.h"
#include "colouring/page_session.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/image.h"
#include "colouring/painter.h"
#include "platform/i18n.h"
#include "scenes/scene_kit.h"

namespace scenes {

namespace {

// An icon over part of area: x, y, size as shares of the area's side, from its lower left.
engine::Image* IconAt(engine::RectTransform* area, const std::string& icon, float x, float y, float size) {
  engine::RectTransform* rt = Box("Icon", area, {x, y}, {x + size, y + size}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  engine::Image* image = Paint(rt, engine::Color::white(), Icon(icon));
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Shows the page as it is coloured now, whenever the dialog it is on opens.
class PagePreview : public engine::Component {
 public:
  void OnEnable() override {
    auto* image = GetComponent<engine::Image>();
    app::PageSession* page = app::PageSession::current.get();
    app::Painter* painter = page ? page->GetComponent<app::Painter>() : nullptr;
    if (image && painter && painter->texture) image->sprite = engine::Sprite::Create(painter->texture);
  }
  void OnDisable() override {
    if (auto* image = GetComponent<engine::Image>()) image->sprite = nullptr;
  }
};

}  // namespace

void DrawChoicePicture(engine::RectTransform* area, ChoicePicture picture) {
  switch (picture) {
    case ChoicePicture::None:
      return;
    case ChoicePicture::KeepPage: {
      // The page on a white sheet, and a tick on its corner.
      engine::RectTransform* sheet = Box("Page", area, {0.02f, 0.1f}, {0.8f, 0.98f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      Round(sheet, engine::Color::white(), 8)->raycastTarget = false;
      engine::Image* page = Paint(Fill("Picture", sheet, 5, 5, 5, 5), engine::Color::white());
      page->preserveAspect = true;
      page->raycastTarget = false;
      page->gameObject().AddComponent<PagePreview>();
      IconAt(area, "check", 0.48f, 0.0f, 0.52f);
      return;
    }
    case ChoicePicture::GoHome:
      // An arrow pointing to the house.
      IconAt(area, "home", 0.0f, 0.12f, 0.66f);
      IconAt(area, "back", 0.54f, 0.2f, 0.46f);
      return;
    case ChoicePicture::StartAgain:
      IconAt(area, "trash", 0.05f, 0.05f, 0.9f);
      return;
    case ChoicePicture::KeepColouring:
      IconAt(area, "brush", 0.05f, 0.05f, 0.9f);
      return;
  }
}

std::shared_ptr<engine::AudioClip> QuestionVoice(const std::string& name) {
  const std::string english = "sounds/" + name + ".ogg";
  const std::string& language = platform::i18n::current();
  std::string relative = english;
  if (language != "en") {
    const std::string spoken = "sounds/" + language + "/" + name + ".ogg";
    std::error_code ec;
    if (std::filesystem::is_regular_file(app::Content::Path(spoken), ec)) relative = spoken;
  }
  auto clip = app::Content::LoadClip(relative);
  return clip && clip->platformId != 0 ? clip : nullptr;
}

void DialogVoice::OnEnable() {
  if (!clip) return;
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) source = gameObject().AddComponent<engine::AudioSource>();
  source->Stop();
  source->PlayOneShot(clip);
}

}  // namespace scenes
