// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small colouring-screen UI for the palette tests: an overlay canvas with the pens' content
// rect anchored at its left edge, the "Bucket" and "Brush" tool toggles, a screen controller
// with its audio source and current-colour holder, a palette manager with a few pens and the
// generator that builds the row. Ads requests are recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "colouring/brush.h"
#include "colour/color_generateur.h"
#include "colour/color_manager.h"
#include "colour/select_pen.h"
#include "colouring/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_scene.h"
#include "support/recording_ads.h"

namespace colourtest {

using namespace engine;
using app::ColorGenerateur;
using app::ColorManager;
using app::SelectPen;

inline Template PenTemplate(const std::string& tag) {
  return {tag + "Pen", [tag](GameObject& g) {
            g.AddComponent<RectTransform>()->SetSizeDelta({80, 80});
            g.AddComponent<Image>();
            g.AddComponent<SelectPen>();
            g.tag = tag;
          }};
}

class PaletteScreen : public uitest::UiScene {
 protected:
  static inline const Color kBucketColours[] = {Color::red(), Color::green(), Color::blue(), Color::yellow(),
                                                Color::gray()};
  static inline const Color kBrushColours[] = {Color::black(), Color(0.5f, 0.25f, 0, 1), Color(1, 0.5f, 0, 1)};

  cbtest::RecordingAds::Installed ads;
  ColorManager* palettes = GameObject::Create("Palettes")->AddComponent<ColorManager>();
  Canvas* canvas = MakeCanvas("Canvas");
  Toggle* bucketTool = RectTransform::Create("Bucket", &canvas->transform())->gameObject().AddComponent<Toggle>();
  Toggle* brushTool = RectTransform::Create("Brush", &canvas->transform())->gameObject().AddComponent<Toggle>();
  AudioSource* source = nullptr;
  app::GameManager* screen = nullptr;
  app::Brush* brush = GameObject::Create("CurrentColour")->AddComponent<app::Brush>();
  Image* indicator = MakeImage("Indicator", canvas->transform(), {-350, 250}, {40, 40});
  RectTransform* content = nullptr;
  ColorGenerateur* generator = nullptr;

  PaletteScreen() {
    GameObject* controller = GameObject::Create("GameManager");
    source = controller->AddComponent<AudioSource>();
    screen = controller->AddComponent<app::GameManager>();
    screen->currentBrush = brush;
    brush->image = indicator;
    indicator->raycastTarget = false;
    brush->CurrentColor = Color(0.1f, 0.2f, 0.3f, 1);

    for (int i = 0; i < 5; ++i)
      palettes->listBucket.push_back(
          {AudioClip::Create("bucket" + std::to_string(i), 0.5f), nullptr, kBucketColours[i]});
    for (int i = 0; i < 3; ++i)
      palettes->listBrush.push_back({AudioClip::Create("brush" + std::to_string(i), 0.5f), nullptr, kBrushColours[i]});

    // The content rect of a scroll view: its width follows its size delta, its left edge is
    // the canvas's left edge once the row has moved it.
    content = RectTransform::Create("Content", &canvas->transform());
    content->SetAnchors({0, 0.5f}, {0, 0.5f});

    generator = GameObject::Create("Generator")->AddComponent<ColorGenerateur>();
    generator->Bucket = PenTemplate("Bucket");
    generator->Brush = PenTemplate("Brush");
    generator->PenParent = content;
  }

  // The current colour, checking that the on-screen indicator shows it too.
  Color Current() const {
    EXPECT_EQ(indicator->color, brush->CurrentColor) << "the indicator was not re-tinted";
    return brush->CurrentColor;
  }
  // The live pens of the row, in order.
  std::vector<SelectPen*> Pens() const {
    std::vector<SelectPen*> out;
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* pen = content->GetChild(i)->GetComponent<SelectPen>()) out.push_back(pen);
    return out;
  }
  SelectPen* Pen(int i) const { return Pens().at(static_cast<std::size_t>(i)); }
  // Local heights of the pens, in order.
  std::vector<float> Heights() const {
    std::vector<float> out;
    for (SelectPen* pen : Pens()) out.push_back(pen->transform().localPosition.y);
    return out;
  }
  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> out;
    for (const auto& r : source->playLog()) out.push_back(r.clip->name);
    return out;
  }
};

}  // namespace colourtest
