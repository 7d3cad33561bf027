// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small album-menu screen for the pager tests: an 800 x 600 canvas with a 600 x 400
// horizontal scroll view at its centre, its content anchored at the view's centre, a menu
// controller with a click sound and home panels, a page counter and next and previous buttons.
#pragma once

#include <string>

#include "app/manager.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_scene.h"
#include "platform/preference_store.h"

namespace pagingtest {

using namespace engine;

class PagerScene : public uitest::UiScene {
 protected:
  static constexpr float kStep = 0.02f;  // one frame, one fixed step

  PagerScene() {
    platform::PreferenceStore::SetInstance(&store);
    view->horizontal = true;
    view->vertical = false;
    view->content = content;
    GameObject* controller = GameObject::Create("Menu");
    source = controller->AddComponent<AudioSource>();
    menu = controller->AddComponent<app::Manager>();
    menu->ClickSound = AudioClip::Create("click", 0.1f);
    menu->canvas = &canvas->gameObject();
    menu->imageScroll = &viewImage->gameObject();
    menu->PlayPanel = &MakeRect("PlayPanel", canvas->transform(), {0, 0}, {100, 100})->gameObject();
    menu->SettingPanel = &MakeRect("SettingPanel", canvas->transform(), {0, 0}, {100, 100})->gameObject();
    menu->PlayPanel->SetActive(false);
    menu->SettingPanel->SetActive(false);
    Frame(kStep);
  }
  ~PagerScene() override { platform::PreferenceStore::SetInstance(nullptr); }

  // n pages of 500 x 400 under the content, each with an image the pointer can hit.
  void AddPages(int n, Transform* parent = nullptr) {
    for (int i = 0; i < n; ++i) MakeImage("Page" + std::to_string(i), parent ? *parent : *content, {0, 0}, {500, 400});
  }
  Button* MakeButton(const std::string& name, glm::vec2 at) {
    Image* image = MakeImage(name, canvas->transform(), at, {60, 40});
    return image->gameObject().AddComponent<Button>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Frame(kStep);
  }
  int clicks() const { return source->playCount(); }
  bool leftThePageList() const { return !viewImage->gameObject().activeSelf() && menu->PlayPanel->activeSelf(); }
  RectTransform* page(int i) const { return dynamic_cast<RectTransform*>(content->GetChild(i)); }

  platform::PreferenceStore store{":memory:"};
  Canvas* canvas = MakeCanvas("Canvas");
  Image* viewImage = MakeImage("View", canvas->transform(), {0, 0}, {600, 400});
  ScrollRect* view = viewImage->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = MakeRect("Content", *viewImage->rectTransform(), {0, 0}, {600, 400});
  Text* counter = MakeRect("Counter", canvas->transform(), {0, -250}, {100, 40})->gameObject().AddComponent<Text>();
  Button* next = MakeButton("Next", {350, -250});  // below the view, out of the way of drags
  Button* prev = MakeButton("Prev", {-350, -250});
  AudioSource* source = nullptr;
  app::Manager* menu = nullptr;
};

}  // namespace pagingtest
