// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/settings.h"
#include "app/manager.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "album/my_pages.h"
#include "album/patterns.h"
#include "album/sprite_manager.h"
#include "album/thumbnails.h"
#include "services/kiosk.h"
#include "services/parent_gate.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "paging/my_scroll.h"
#include "platform/ads.h"
#include "platform/app_services.h"
#include "platform/i18n.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

namespace {

// What the tile of a page whose picture could not be read says.
constexpr const char* kUnreadablePage = N_("This page could not be read");

// An unset reference is skipped, so a scene may leave out a panel and the callers need no checks
// of their own.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
}  // namespace

void Manager::Awake() {
  Instance = this;
  paging::hostScreen = this;
  MyPages::changed = [](int /*tile*/, bool added) {
    Manager* self = Manager::Instance.get();
    if (!self) return;
    // A page made while the album shows is shown: its shelf opens at its page.
    const bool albumShown = self->imageScroll && self->imageScroll->activeSelf();
    if (added && albumShown && !self->showingOwnPages) {
      if (self->ownShelf.chip) self->ownShelf.chip->SetIsOnWithoutNotify(true);
      self->ShowOwnPages(true);
    } else {
      self->BuildOwnPages();
    }
    if (added && albumShown && self->ownShelf.scroll)
      if (auto* pager = self->ownShelf.scroll->GetComponent<MyScroll>(); pager && pager->_pageCount > 0)
        pager->JumpTo(pager->_pageCount - 1);
  };
}

void Manager::Start() {
  auto& store = platform::PreferenceStore::Instance();
  if (app::StoredKeys::FirstStart.Read(store) == 1) {
    Show(panelWait, true);
    // Back from a pattern page: the patterns show again.
    if (app::StoredKeys::AlbumId.Read(store) == Patterns::kAlbum) {
      themeFilter = Patterns::kTheme;
      engine::Transform* themes = canvas ? canvas->transform().Find("Themes") : nullptr;
      for (const char* chip : {"Theme-all", "Theme-patterns"})
        if (engine::Transform* t = themes ? themes->Find(chip) : nullptr)
          if (auto* toggle = t->GetComponent<engine::Toggle>()) toggle->SetIsOnWithoutNotify(chip[6] == 'p');
    }
    addImage(0);
    Show(PlayPanel, false);
    Show(SettingPanel, false);
    // Back from a page of the user's own: their shelf shows again.
    if (app::StoredKeys::AlbumId.Read(store) == MyPages::kAlbum) {
      if (ownShelf.chip) ownShelf.chip->SetIsOnWithoutNotify(true);
      ShowOwnPages(true);
    }
  }
  app::StoredKeys::FirstStart.Write(store, 0);
}

void Manager::Update() {
  if (BackPressed()) Back();
}

void Manager::Playbtn() {
  Show(panelWait, true);
  addImage(0);
  Show(PlayPanel, false);
  Show(SettingPanel, false);
}

// The grid is hidden, not cleared, and ImageIsLoading stays true, so the next press of play shows
// it again without building it.
void Manager::Back() {
  Show(panelWait, true);
  Show(PlayPanel, true);
  Show(SettingPanel, true);
  Show(imageScroll, false);
  Show(panelWait, false);
}

void Manager::PlayClickSound() {
  if (!ClickSound) return;
  if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(ClickSound);
}

void Manager::addImage(int albumid) {
  if (ImageIsLoading) {
    Show(imageScroll, true);
    Show(panelWait, false);
    return;
  }
  Show(imageScroll, true);
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!_Group || !catalogue || albumid < 0 || albumid >= static_cast<int>(catalogue->albums.size())) {
    Show(panelWait, false);
    return;
  }

  // Cells are tall on a portrait screen and short on a landscape one.
  bool cells = false;
  glm::vec2 cellSize{0.0f};
  auto orientation = engine::Input::deviceOrientation();
  if (engine::Screen::width < engine::Screen::height || orientation == engine::DeviceOrientation::Portrait ||
      orientation == engine::DeviceOrientation::PortraitUpsideDown) {
    cells = true;
    cellSize = {300, 400};
  } else if (engine::Screen::width > engine::Screen::height || orientation == engine::DeviceOrientation::LandscapeLeft ||
             orientation == engine::DeviceOrientation::LandscapeRight) {
    cells = true;
    cellSize = {220, 240};
  }
  auto makeGroup = [&](int g) {
    engine::GameObject* group = engine::Instantiate(GroupImage, &_Group->transform(), false);
    group->name = "GroupImage" + std::to_string(g);
    if (auto* grid = group->GetComponent<engine::GridLayoutGroup>(); grid && cells) grid->cellSize = cellSize;
    return group;
  };

  auto& album = catalogue->albums[static_cast<std::size_t>(albumid)];
  engine::GameObject* current = makeGroup(0);
  std::vector<int> promos;
  for (std::size_t t = 0; t < album.mysprite.size(); ++t)
    if (album.mysprite[t].isAdsImage && album.mysprite[t].sprite) promos.push_back(static_cast<int>(t));
  std::size_t p = 0;
  int g = 0, k = 0, pages = 0;
  // The album's tiles, then the pattern pages (newest first), shown as one more theme.
  std::vector<std::pair<int, int>> entries;
  for (int t = 10; t < static_cast<int>(album.mysprite.size()); ++t) entries.emplace_back(albumid, t);
  if (albumid == 0)
    for (int t : Patterns::Tiles(*catalogue)) entries.emplace_back(Patterns::kAlbum, t);
  for (const auto& [a, t] : entries) {
    const bool promo = a == albumid && std::binary_search(promos.begin(), promos.end(), t);
    // A page of another theme is left out as an absent entry is; so is a tile whose entry or
    // picture could not be read.
    const auto& tile = catalogue->albums[static_cast<std::size_t>(a)].mysprite[static_cast<std::size_t>(t)];
    if (!promo && !tile.sprite && tile.unreadable.empty()) continue;
    if (!promo && !themeFilter.empty() && tile.theme != themeFilter) continue;
    if (!promo) ++pages;
    if (k <= 3) {
      if (!promo) {
        PlaceTile(a, t, false, *current);
        ++k;
      }
      if (k == 3 && p < promos.size()) {
        PlaceTile(albumid, promos[p++], true, *current);
        k = 4;
      }
    } else if (!promo) {
      current = makeGroup(++g);
      PlaceTile(a, t, false, *current);
      k = 1;
    }
  }
  LayOutPages();
  Show(emptyState, pages == 0);
  Show(panelWait, false);
  ImageIsLoading = true;
}

// An empty theme means no filter. The user's own shelf is left first, even when the theme is
// unchanged and the grid can stay as it is.
void Manager::ShowTheme(const std::string& theme) {
  if (showingOwnPages) ShowOwnPages(false);
  if (theme == themeFilter && ImageIsLoading) return;
  themeFilter = theme;
  if (!ImageIsLoading) return;  // the grid is built with it when it is first shown
  ClearGroups(_Group);
  // Must be reset before addImage, which would otherwise take the cleared grid for a finished one
  // and build nothing.
  ImageIsLoading = false;
  addImage(0);
}

void Manager::RebuildGrid() {
  if (!ImageIsLoading) return;  // built when first shown
  ClearGroups(_Group);
  ImageIsLoading = false;
  addImage(0);
}

// Goes from the last child down because detaching one shifts those after it. Each group is
// detached before it is destroyed, so it no longer counts as a child when new groups are laid out.
void Manager::ClearGroups(const engine::Ref<engine::GameObject>& content) {
  if (!content) return;
  for (int i = content->transform().childCount() - 1; i >= 0; --i) {
    engine::GameObject& group = content->transform().GetChild(i)->gameObject();
    group.transform().SetParent(nullptr, false);
    engine::Destroy(&group);
  }
}

void Manager::ShowOwnPages(bool on) {
  showingOwnPages = on;
  Show(albumKeys, !on);
  Show(albumView, !on);
  Show(ownShelf.keys, on);
  Show(ownShelf.view, on);
  if (on) {
    Show(emptyState, false);
    BuildOwnPages();
  } else {
    Show(ownShelf.empty, false);
    // The album's own empty state as its grid has it.
    int groups = _Group ? _Group->transform().childCount() : 0;
    Show(emptyState, ImageIsLoading && groups == 0);
  }
}

void Manager::BuildOwnPages() {
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!ownShelf.content || !catalogue || static_cast<int>(catalogue->albums.size()) <= MyPages::kAlbum) {
    Show(ownShelf.empty, showingOwnPages);
    return;
  }
  ClearGroups(ownShelf.content);
  const bool tall = engine::Screen::width <= engine::Screen::height;
  const glm::vec2 cellSize = tall ? glm::vec2(300, 400) : glm::vec2(220, 240);
  const auto& tiles = catalogue->albums[static_cast<std::size_t>(MyPages::kAlbum)].mysprite;
  engine::GameObject* group = nullptr;
  int placed = 0;
  for (int t = 0; t < static_cast<int>(tiles.size()); ++t) {
    if (!tiles[static_cast<std::size_t>(t)].sprite && tiles[static_cast<std::size_t>(t)].unreadable.empty())
      continue;  // deleted
    if (placed % 4 == 0) {
      group = engine::Instantiate(GroupImage, &ownShelf.content->transform(), false);
      group->name = "OwnGroup" + std::to_string(placed / 4);
      if (auto* grid = group->GetComponent<engine::GridLayoutGroup>()) grid->cellSize = cellSize;
    }
    PlaceTile(MyPages::kAlbum, t, false, *group);
    ++placed;
  }
  if (ownShelf.scroll)
    if (auto* pager = ownShelf.scroll->GetComponent<MyScroll>()) {
      pager->SetPagePositions();
      pager->JumpTo(std::max(0, std::min(pager->selectedPanID, pager->_pageCount - 1)));
    }
  Show(ownShelf.empty, showingOwnPages && placed == 0);
}

void Manager::PlaceTile(int albumid, int t, bool promo, engine::GameObject& group) {
  auto& tile = SpriteManager::instance->albums[static_cast<std::size_t>(albumid)].mysprite[static_cast<std::size_t>(t)];
  engine::GameObject* copy = engine::Instantiate(ImageTemplate);
  auto images = copy->GetComponentsInChildren<engine::Image>(true);
  if (engine::Image* picture = images.size() >= 2 ? images[1] : (images.empty() ? nullptr : images[0])) {
    // The tile shows a thumbnail of the page, made at the size it is shown.
    if (auto* thumbnail = picture->GetComponent<TileThumbnail>())
      thumbnail->Show(tile.sprite);
    else
      picture->sprite = tile.sprite;
    picture->transform().localScale = {tile.imageScale.x, tile.imageScale.y, 1.0f};
  }
  copy->transform().SetParent(&group.transform(), false);
  copy->name = promo ? "Ads" + std::to_string(t)
                     : albumid == Patterns::kAlbum ? "Pattern" + std::to_string(t) : std::to_string(t);
  // The tile's caption and its level badge, where the template has them.
  // A page whose picture could not be read says so on its tile, and opens nothing.
  const bool unreadable = !promo && !tile.sprite;
  if (engine::Transform* caption = copy->transform().Find("Title"))
    if (auto* text = caption->GetComponentInChildren<engine::Text>())
      text->text = promo ? "" : unreadable ? tr(kUnreadablePage) : tr(tile.title);
  if (engine::Transform* badge = copy->transform().Find("Level")) badge->gameObject().SetActive(tile.level == "detailed");
  // A page of the user's own can be deleted, by a grown-up.
  if (engine::Transform* remove = copy->transform().Find("Delete")) {
    remove->gameObject().SetActive(albumid == MyPages::kAlbum);
    if (auto* key = remove->GetComponent<engine::Button>(); key && albumid == MyPages::kAlbum)
      key->onClick.AddListener(ParentGate::Guard("Delete a page of your own", [t] {
        if (!Kiosk::Refuses("deleting a page of your own")) MyPages::Delete(t);
      }));
  }
  if (auto* button = copy->GetComponent<engine::Button>(); button && !unreadable) {
    if (promo && !tile.opens.empty()) {
      // A part of the app: opened at once, since it does not leave the app.
      std::string opens = tile.opens;
      engine::Ref<Manager> self = this;
      button->onClick.AddListener([self, opens] {
        if (self) OpenInApp(opens);
      });
    } else if (promo) {
      std::string url = tile.ImageUrl;
      engine::Ref<Manager> self = this;
      button->onClick.AddListener([self, url] {
        if (!self || url.empty()) return;
        AskOrRun(self->askFirst, "Promotion: " + url, [url] { platform::AppServices::Instance().OpenURL(url); });
      });
    } else {
      engine::Ref<Manager> self = this;
      const int imageId = t;
      button->onClick.AddListener([self, albumid, imageId] {
        if (self) self->GoToPlay(albumid, imageId);
      });
    }
  }
  engine::tween::Scale(copy->transform(), {1.0f, 1.0f, 1.0f}, 0.8f, platform::Ease::OutBounce);
}

void Manager::LayOutPages() {
  if (!myScroll) return;
  if (auto* pager = myScroll->GetComponent<MyScroll>()) pager->SetPagePositions();
}

void Manager::GoToPlay(int albumID, int imageID) {
  // The first page asked for opens: a second tile pressed while it loads (two fingers at
  // once) changes nothing.
  if (loadingPlay_) return;
  loadingPlay_ = true;
  PlayClickSound();
  engine::Debug::Log("albumID: " + std::to_string(albumID) + " imageID: " + std::to_string(imageID));
  auto& store = platform::PreferenceStore::Instance();
  app::StoredKeys::ImageId.Write(store, imageID);
  app::StoredKeys::AlbumId.Write(store, albumID);
  platform::Ads::Instance().ShowInterstitial();
  StartCoroutine(AsynchronousLoad());
}

engine::Routine Manager::AsynchronousLoad() {
  // The colouring screen replaces the album at the end of this frame and shows in the next:
  // an opening page waits for no frame at any step of the switch.
  Show(panelWait, true);
  engine::SceneManager::LoadScene("Play");
  co_return;
}

}  // namespace app
