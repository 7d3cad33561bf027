// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/languages.h"

#include <algorithm>
#include <vector>

#include "app/content.h"
#include "app/kiosk.h"
#include "app/parent_gate.h"
#include "colour/color_manager.h"
#include "colour/palette_loader.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "platform/i18n.h"
#include "platform/preference_store.h"
#include "scenes/scene_kit.h"
#include "share/feedback_toast.h"

namespace scenes {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;

namespace {
// Chooses the app's language at launch and changes it later from a card of buttons. A tap on a row
// closes the card and, for a different language, switches the texts, stores the choice, reloads
// the palettes' colour names, destroys the views that outlive scenes and loads the current scene
// again. That order matters, since whatever is rebuilt reads the language in use at that moment.
// The card is itself part of the scene, so it too is made anew with the new row marked.
const Color kShade{0.24f, 0.22f, 0.33f, 0.45f};
}  // namespace

std::string StartingLanguage(const std::string& asked, const std::string& stored) {
  namespace i18n = platform::i18n;
  // An unsupported code is passed over and not treated as an error: asked for "xx" with "fr"
  // stored, the app starts in "fr".
  if (i18n::IsSupported(asked)) return asked;
  if (i18n::IsSupported(stored)) return stored;
  return i18n::LanguageFromEnvironment();
}

void UseStartingLanguage(const std::string& asked, const std::string& stored) {
  std::string error;
  // A failure is only logged, so the app still starts.
  if (!platform::i18n::Use(StartingLanguage(asked, stored), error)) engine::Debug::LogWarning("Language: " + error);
}

void ChangeLanguage(const std::string& code) {
  // Checked before anything else, so a refusal leaves the language, the store and the scene
  // untouched.
  if (app::Kiosk::Refuses("changing the language")) return;
  namespace i18n = platform::i18n;
  std::string error;
  if (!i18n::Use(code, error)) engine::Debug::LogWarning("Language: " + error);
  auto& store = platform::PreferenceStore::Instance();
  store.SetString(kLanguageKey, code);
  store.Save();
  engine::Debug::Log("Language: " + i18n::current());
  // The spoken colour names of the palettes come in the new language.
  if (app::ColorManager* palettes = app::ColorManager::instance.get())
    if (!app::PaletteLoader::Load(*palettes, app::Content::assetsFolder, error)) engine::Debug::LogError(error);
  // The views that outlive scenes are made again by the next scene, in the new language.
  for (const char* name : {"ParentGate", "Feedback"})
    if (GameObject* view = GameObject::Find(name)) engine::Destroy(view);
  // Loads the active scene by its own name, which builds its texts again through tr in the new
  // language.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

// The shade is the panel: the card is its child, so showing or hiding the returned object does
// both. Without a screen the parts are still made, but nothing places them.
GameObject* MakeLanguagePanel(RectTransform* root, engine::layout::ScreenLayout* screen) {
  RectTransform* shade = Fill("LanguagePanel", root);
  Paint(shade, kShade);  // takes the touches that miss the card
  namespace i18n = platform::i18n;
  const auto languages = i18n::Languages();
  RectTransform* card = RectTransform::Create("Card", shade);
  Round(card, Color::white(), 36);
  RectTransform* heading = RectTransform::Create("Heading", card);
  Label(heading, tr("Language"), 44, kInk, TextAnchor::MiddleCenter, true);
  // The listeners hold this reference and test it before use, since the panel goes away when its
  // scene does.
  const engine::Ref<GameObject> self(&shade->gameObject());
  RectTransform* close = RectTransform::Create("CloseLanguage", card);
  Round(close, kTrack, 36);
  Paint(Fill("Icon", close, 16, 16, 16, 16), Color::white(), Icon("close"))->raycastTarget = false;
  close->gameObject().AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (self) self->SetActive(false);
  });
  std::vector<RectTransform*> rows;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // A copy of its own for the listener, which runs after the local list is gone.
    const std::string code = languages[i].code;
    const bool current = code == i18n::current();
    RectTransform* row = RectTransform::Create("Language-" + code, card);
    rows.push_back(row);
    Round(row, current ? kSun : kTrack, 40);
    // Each language says its own name, so whoever reads it finds theirs.
    Label(row, languages[i].name, 34, kInk, TextAnchor::MiddleCenter, true);
    if (current)
      Paint(Box("Chosen", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {48, 48}), Color::white(), Icon("check"))
          ->raycastTarget = false;
    row->gameObject().AddComponent<engine::Button>()->onClick.AddListener([self, code] {
      if (self) self->SetActive(false);
      // Tapping the language already in use only closes the card and spares a needless reload.
      if (code != platform::i18n::current()) ChangeLanguage(code);
    });
  }
  // The card in the middle: its heading, the close key in its corner and the languages. More
  // than six stand in two columns where the window is wide enough (so the card fits a short
  // screen), reading in the direction of the language in use.
  if (screen)
    screen->AddPart([shade, card, heading, close, rows](const engine::layout::Context& c) {
      namespace ly = engine::layout;
      const ly::Theme& t = c.theme;
      // Two columns of keys, the card's insets and the gap between the columns: keys of 300,
      // insets of 40 and a gap of 20 make 700.
      const float two = 2 * t.choiceWidth + 2 * t.listInset + t.gap;
      // The margins count as well: with margins of 20, that card of 700 needs a canvas at least
      // 740 wide, or the list stays in one column.
      const int columns = rows.size() > 6 && two + 2 * t.margin <= c.size.x ? 2 : 1;
      // Rounds up, so the first column takes the odd one: 7 languages make 4 and 3.
      const std::size_t perColumn = (rows.size() + columns - 1) / static_cast<std::size_t>(columns);
      std::vector<ly::Node> lists;
      for (int k = 0; k < columns; ++k) {
        std::vector<ly::Node> list;
        // The upper limit stops the last column at the end of the list when it is not full.
        for (std::size_t i = k * perColumn; i < std::min(rows.size(), (k + 1) * perColumn); ++i)
          list.push_back(ly::Item(rows[i]).Height(ly::Fixed(t.choiceHeight)));
        lists.push_back(ly::Column(std::move(list)).Gap(t.choiceGap).Justify(ly::Align::Start));
      }
      // Right to left, the column with the first languages stands on the right.
      if (platform::i18n::IsRightToLeft()) std::reverse(lists.begin(), lists.end());
      const float width = columns == 1 ? t.choiceWidth + 2 * t.listInset + t.gap : two;
      return ly::Item(shade).Content(ly::Item(card).Size(ly::Fixed(width), ly::Fit()).Content(ly::Stack({
          ly::Column({ly::Item(heading).Height(ly::Fixed(70)), ly::Row(std::move(lists)).Gap(t.gap)})
              .Gap(t.cardPad)
              .Pad(ly::Margins{t.listInset, t.cardPad, t.listInset, t.listBottom}),
          ly::Item(close).Square(t.closeKey).Align(ly::Align::End, ly::Align::Start).Shift({-t.closeInset, -t.closeInset}),
      })));
    });
  shade->gameObject().SetActive(false);
  return &shade->gameObject();
}

}  // namespace scenes
