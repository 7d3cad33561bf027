// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/languages.h"

#include "album/content.h"
#include "services/kiosk.h"
#include "services/parent_gate.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "platform/i18n.h"
#include "platform/preference_store.h"
#include "scenes/scene_kit.h"
#include "services/feedback_toast.h"
#include "services/stored_keys.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

namespace {
const Color kShade{0.24f, 0.22f, 0.33f, 0.45f};
}  // namespace

std::string StartingLanguage(const std::string& asked, const std::string& stored) {
  namespace i18n = platform::i18n;
  if (i18n::IsSupported(asked)) return asked;
  if (i18n::IsSupported(stored)) return stored;
  return i18n::LanguageFromEnvironment();
}

void UseStartingLanguage(const std::string& asked, const std::string& stored) {
  std::string error;
  if (!platform::i18n::Use(StartingLanguage(asked, stored), error)) engine::Debug::LogWarning("Language: " + error);
}

void ChangeLanguage(const std::string& code) {
  if (app::Kiosk::Refuses("changing the language")) return;
  namespace i18n = platform::i18n;
  std::string error;
  if (!i18n::Use(code, error)) engine::Debug::LogWarning("Language: " + error);
  auto& store = platform::PreferenceStore::Instance();
  app::StoredKeys::Language.Write(store, code);
  store.Save();
  engine::Debug::Log("Language: " + i18n::current());
  // The spoken colour names of the palettes come in the new language.
  if (app::ColorManager* palettes = app::ColorManager::instance.get())
    if (!app::PaletteLoader::Load(*palettes, app::Content::assetsFolder, error)) engine::Debug::LogError(error);
  // The views that outlive scenes are made again by the next scene, in the new language.
  for (const char* name : {"ParentGate", "Feedback"})
    if (GameObject* view = GameObject::Find(name)) engine::Destroy(view);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

GameObject* MakeLanguagePanel(RectTransform* root) {
  RectTransform* shade = Fill("LanguagePanel", root);
  Paint(shade, kShade);  // takes the touches that miss the card
  namespace i18n = platform::i18n;
  const auto languages = i18n::Languages();
  // More than six languages stand in two columns, so the card fits a short screen.
  const int columns = languages.size() > 6 ? 2 : 1;
  const int perColumn = static_cast<int>((languages.size() + columns - 1) / columns);
  const float rows = static_cast<float>(perColumn);
  RectTransform* card = Box("Card", shade, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                            {columns == 1 ? 560.0f : 980.0f, 150 + rows * 86 + 30});
  Round(card, Color::white(), 36);
  Label(Row("Heading", card, 30, 70), tr("Language"), 44, kInk, TextAnchor::MiddleCenter, true);
  const engine::Ref<GameObject> self(&shade->gameObject());
  RectTransform* close = Box("CloseLanguage", card, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {72, 72});
  Round(close, kTrack, 36);
  Paint(Fill("Icon", close, 16, 16, 16, 16), Color::white(), Icon("close"))->raycastTarget = false;
  close->gameObject().AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->SetActive(false);
  });
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const std::string code = languages[i].code;
    const bool current = code == i18n::current();
    const int column = static_cast<int>(i) / perColumn, place = static_cast<int>(i) % perColumn;
    RectTransform* row = Row("Language-" + code, card, 130 + static_cast<float>(place) * 86, 72);
    // Columns read in the direction of the language in use.
    const int side = i18n::IsRightToLeft() ? columns - 1 - column : column;
    row->SetAnchors({static_cast<float>(side) / columns, 1}, {static_cast<float>(side + 1) / columns, 1});
    row->SetOffsetMin({side == 0 ? 60.0f : 10.0f, row->offsetMin().y});
    row->SetOffsetMax({side == columns - 1 ? -60.0f : -10.0f, row->offsetMax().y});
    Round(row, current ? kSun : kTrack, 40);
    // Each language says its own name, so whoever reads it finds theirs.
    Label(row, languages[i].name, 34, kInk, TextAnchor::MiddleCenter, true);
    if (current)
      Paint(Box("Chosen", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {48, 48}), Color::white(), Icon("check"))
          ->raycastTarget = false;
    row->gameObject().AddComponent<engine::Button>()->onClick.AddListener([self, code] {
      if (self) self->SetActive(false);
      if (code != platform::i18n::current()) ChangeLanguage(code);
    });
  }
  shade->gameObject().SetActive(false);
  return &shade->gameObject();
}

}  // namespace scenes
