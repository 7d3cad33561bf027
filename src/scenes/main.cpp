// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Main" scene, the home screen and the album menu, top to bottom: the camera, the menu
// canvas with its paper background, the play panel (title art and the big play key that
// slides away into the grid, with the other places beside it), the settings panel (sound,
// privacy, rating, more apps), the privacy dialog; the album on a canvas of its own (its
// header with the pager's keys and counter, the themes, the paged grid of tiles, and what it
// says when it has no page); and the waiting overlay over both. The back key returns from the
// grid to the home screen. Every screen part is placed again whenever the window changes
// shape, and everything that leaves the app asks a grown-up first.
#include "scenes/main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "album/my_pages.h"
#include "album/patterns.h"
#include "album/sprite_manager.h"
#include "album/thumbnails.h"
#include "app/animation_script.h"
#include "app/btn_events.h"
#include "album/content.h"
#include "services/kiosk.h"
#include "app/manager.h"
#include "services/parent_gate.h"
#include "services/parent_settings.h"
#include "services/settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/screen_layout.h"
#include "paging/my_scroll.h"
#include "platform/page_picker.h"
#include "platform/preference_store.h"
#include "scenes/languages.h"
#include "scenes/puzzle.h"
#include "scenes/scene_canvas.h"
#include "scenes/scene_kit.h"
#include "scenes/studio_kit.h"
#include "scenes/survivors.h"
#include "services/notice_banner.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::RectTransform;
using engine::TextAnchor;
using glm::vec2;

const Color kShade{0.24f, 0.22f, 0.33f, 0.45f};

// [SECTION] building blocks ------------------------------------------------------------------

// A round white key with an icon.
engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const std::string& icon, vec2 anchor,
                         vec2 position, float size) {
  RectTransform* key = Box(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
  Round(key, Color::white(), size * 0.5f);
  Paint(Fill("Icon", key, size * 0.14f, size * 0.14f, size * 0.14f, size * 0.14f), Color::white(), Icon(icon))
      ->raycastTarget = false;
  return key->gameObject().AddComponent<engine::Button>();
}

// One tile of the grid: a white card (the button) with the picture on it, the page's title
// under the picture and a badge on pages for older children. A finger's hover tints nothing.
engine::Template TileTemplate() {
  return {"Tile", [](GameObject& g) {
            const engine::layout::Theme& t = engine::layout::Theme::Current();
            const engine::layout::AlbumTileMeasures& m = t.tile;
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta({t.tileWidth, t.tileHeight});
            rt->localScale = {m.startScale, m.startScale, 1.0f};  // grows to full size when placed
            auto* card = g.AddComponent<RoundedImage>();
            card->sprite = RoundedSprite();
            card->corner = m.corner;
            auto* button = g.AddComponent<engine::Button>();
            button->colors.highlightedColor = button->colors.normalColor;
            RectTransform* picture = Fill("Picture", rt, m.pictureInset, m.titleRoom, m.pictureInset, m.pictureInset);
            auto* image = picture->gameObject().AddComponent<Image>();
            image->preserveAspect = true;
            image->raycastTarget = false;
            picture->gameObject().AddComponent<app::TileThumbnail>();
            engine::Text* title = Label(Box("Title", rt, {0, 0}, {1, 0}, {0.5f, 0}, {0, m.titleLift}, {-2 * m.titleInset, m.titleHeight}),
                                        "", m.titleText, kInk, TextAnchor::MiddleCenter, true);
            title->wrap = true;
            RectTransform* level = Box("Level", rt, {1, 1}, {1, 1}, {1, 1}, {-m.badgeInset, -m.badgeInset}, m.badge);
            Round(level, kSun, m.badge.y / 2)->raycastTarget = false;
            Paint(Box("Star", level, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {m.starInset, 0}, {m.star, m.star}), Color::white(), Icon("star"))
                ->raycastTarget = false;
            Label(Fill("Ages", level, m.agesInset, 0, 4, 0), "7-10", m.agesText, kInk, TextAnchor::MiddleCenter, true);
            level->gameObject().SetActive(false);
            // On a page of the user's own: the key that deletes it (a grown-up is asked first).
            RectTransform* remove =
                Box("Delete", rt, {0, 1}, {0, 1}, {0, 1}, {-m.deleteOut, m.deleteOut}, {m.deleteKey, m.deleteKey});
            Round(remove, kCoral, m.deleteKey / 2);
            const float inset = m.deleteIconInset;
            Paint(Fill("Icon", remove, inset, inset, inset, inset), Color::white(), Icon("close"))->raycastTarget = false;
            auto* removeKey = remove->gameObject().AddComponent<engine::Button>();
            removeKey->colors.highlightedColor = removeKey->colors.normalColor;
            remove->gameObject().SetActive(false);
          }};
}

// One page of the grid: up to four tiles, in as many columns as the layout chose.
engine::Template GroupTemplate(std::shared_ptr<int> columns) {
  return {"Group", [columns](GameObject& g) {
            const engine::layout::Theme& t = engine::layout::Theme::Current();
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta(t.tile.group);
            auto* grid = g.AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {t.tileWidth, t.tileHeight};
            grid->spacing = {t.cellGap, t.cellGap};
            grid->childAlignment = TextAnchor::MiddleCenter;
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = *columns;
          }};
}

// [SECTION] layout ---------------------------------------------------------------------------

// The home screen's parts, for its description.
struct HomeParts {
  Ref<RectTransform> play, settings, moreApps, title, playKey;
  struct Door {
    Ref<RectTransform> key;
    bool corner;  // in the top corner of a wide screen
  };
  std::vector<Door> doors;
  // The settings panel's keys and switches (a row makes room for more), and the other apps.
  std::vector<Ref<RectTransform>> settingKeys, otherApps;
  Ref<RectTransform> root;
};

namespace ly = engine::layout;

// The settings panel holds its keys in a row, then "More to play" and the other apps' tiles,
// when all of them fit across (without the label when only that does not fit); otherwise (a
// tall screen, or more keys than the row holds) the keys stand in a band above the apps.
// Returns the panel's content, and its height in height.
ly::Node SettingsPanel(const HomeParts& h, const ly::Theme& t, float width, float& height) {
  std::vector<ly::Node> keys, apps;
  for (const auto& key : h.settingKeys)
    if (key) keys.push_back(ly::Item(key.get()).Square(t.key));
  for (const auto& tile : h.otherApps)
    if (tile) apps.push_back(ly::Item(tile.get()).Square(t.appTile));
  const float n = static_cast<float>(keys.size()), a = static_cast<float>(apps.size());
  const float keysWidth = t.panelInset + n * t.key + std::max(0.0f, n - 1) * t.gap;
  const float appsWidth = a * t.appTile + std::max(0.0f, a - 1) * t.appGap;
  const float label = apps.empty() ? 0 : t.moreAppsWidth + t.appGap;
  const bool withLabel = keysWidth + t.groupGap + label + appsWidth + t.panelInset <= width;
  const bool oneRow = withLabel || keysWidth + t.groupGap + appsWidth + t.panelInset <= width;
  if (h.moreApps) h.moreApps->gameObject().SetActive(oneRow && withLabel && !apps.empty());
  if (oneRow) {
    height = t.settingsHeight;
    std::vector<ly::Node> row{ly::Spacer(ly::Fixed(t.panelInset))};
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i > 0) row.push_back(ly::Spacer(ly::Fixed(t.gap)));
      row.push_back(keys[i]);
    }
    row.push_back(ly::Spacer(ly::Fixed(t.groupGap)));
    if (withLabel && !apps.empty()) {
      row.push_back(ly::Item(h.moreApps.get()).Size(t.moreAppsWidth, 60));
      row.push_back(ly::Spacer(ly::Fixed(t.appGap)));
    }
    for (std::size_t i = 0; i < apps.size(); ++i) {
      if (i > 0) row.push_back(ly::Spacer(ly::Fixed(t.appGap)));
      row.push_back(apps[i]);
    }
    return ly::Row(std::move(row));
  }
  // Two bands, a little over each other: the keys spread over the width, the apps in the
  // middle under them.
  height = 2 * t.settingsHeight - t.sectionGap;
  const float margin = (keys.size() <= 3 ? 0.2f : 0.1f) * width;
  const float step = n > 1 ? (width - 2 * margin) / (n - 1) : 0;
  std::vector<ly::Node> top;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const float at = n > 1 ? margin + step * static_cast<float>(i) : width / 2;
    top.push_back(ly::Spacer(ly::Fixed(i == 0 ? at - t.key / 2 : step - t.key)));
    top.push_back(keys[i]);
  }
  return ly::Stack({ly::Row(std::move(top)).Height(ly::Fixed(t.settingsHeight)).Align(ly::Align::Center, ly::Align::Start),
                    ly::Row(std::move(apps))
                        .Gap(t.appGap + 10)
                        .Justify(ly::Align::Center)
                        .Height(ly::Fixed(t.settingsHeight))
                        .Align(ly::Align::Center, ly::Align::End)});
}

// The home screen. A wide screen: the title, the play key with the puzzle and the studio beside
// it, the gallery in the top corner; a tall one: the title, the three other places in a row,
// the play key under them. The settings panel runs along the bottom. The title takes the room
// the keys leave, up to its own largest size, and what is left over stands between the keys
// and the panel.
ly::Node DescribeHome(const HomeParts& h, const ly::Context& c) {
  const ly::Theme& t = c.theme;
  const bool tall = c.tall();
  float panelHeight = 0;
  ly::Node panel = SettingsPanel(h, t, c.size.x - 2 * t.margin, panelHeight);
  std::vector<ly::Node> beside, row;
  ly::Node corner = ly::Spacer().Visible(false);
  for (const HomeParts::Door& d : h.doors) {
    if (!d.key) continue;
    if (d.corner && !tall) {
      corner = ly::Item(d.key.get()).Square(t.cornerPlaceKey).Align(ly::Align::Start, ly::Align::Start).Shift({t.cornerInset, -t.cornerInset});
    } else {
      (tall ? row : beside).push_back(ly::Item(d.key.get()).Square(t.placeKey));
    }
  }
  ly::Node playKey = ly::Item(h.playKey.get()).Square(t.mainKey);
  ly::Node keys;
  float keysHeight = t.mainKey;
  if (tall) {
    keys = ly::Column({ly::Row(std::move(row)).Gap(t.placeGap).Justify(ly::Align::Center).Height(ly::Fixed(t.placeKey)),
                       ly::Spacer(ly::Fixed(t.captionRoom)), playKey})
               .Height(ly::Fixed(t.placeKey + t.captionRoom + t.mainKey));
    keysHeight = t.placeKey + t.captionRoom + t.mainKey;
  } else {
    std::vector<ly::Node> around;
    for (std::size_t i = 0; i < beside.size(); ++i) {
      if (i == beside.size() / 2) around.push_back(playKey);
      around.push_back(beside[i].Shift({0, t.placeLift}));
    }
    if (beside.empty()) around.push_back(playKey);
    keys = ly::Row(std::move(around)).Gap(t.placeGap).Justify(ly::Align::Center).Height(ly::Fixed(t.mainKey));
  }
  // The room over the panel: the title, the keys and the captions under them.
  const float room = c.size.y - 2 * t.margin - panelHeight - t.sectionGap;
  const float fixed = keysHeight + t.captionRoom + t.sectionGap;
  const float titleHeight = std::clamp(room - fixed, t.titleMinHeight, t.titleMaxHeight);
  ly::Node play = ly::Item(h.play.get())
                      .Height(ly::Grow())
                      .Content(ly::Column({ly::Item(h.title.get()).Height(ly::Fixed(titleHeight)),
                                           ly::Spacer(), keys, ly::Spacer(ly::Fixed(t.captionRoom)), ly::Spacer()}));
  return ly::Stack({ly::Column({play, ly::Spacer(ly::Fixed(t.sectionGap)), ly::Item(h.settings.get()).Height(ly::Fixed(panelHeight)).Content(panel)})
                        .Pad(t.margin),
                    corner});
}

// One album on the album screen: its pager's keys and counter in the header, its paged view
// of groups, and what it says when it has no page. The album of pages is one; the child's own
// pages can be a second, shown in the same place with a pager of its own.
struct Shelf {
  Ref<RectTransform> keys, prev, next, counter, addPage, view, content, empty;
  Ref<app::MyScroll> pager;
  Ref<engine::ScrollRect> scroll;
};

// The album screen's parts: its canvas, the header's own keys, the themes row with its chips
// (each as wide as its name needs) and the shelves.
struct AlbumParts {
  Ref<engine::CanvasScaler> scaler, menuScaler;
  Ref<RectTransform> root, header, homeKey, endKey, themes;
  std::vector<std::pair<Ref<RectTransform>, float>> chips;
  std::vector<Shelf> shelves;
  std::shared_ptr<int> columns;
  // Whether the header's end key stands in a line of its own (shown, and the header too narrow
  // for it).
  std::shared_ptr<bool> endKeyOwnLine = std::make_shared<bool>(false);
};

// The tiles' cells as the menu chooses them: tall on a portrait screen, short on a landscape
// one (Manager::addImage does the same when it builds the grid).
vec2 CellSize(const engine::layout::Theme& t) {
  return engine::Screen::width > engine::Screen::height ? vec2(t.shortTileWidth, t.shortTileHeight)
                                                         : vec2(t.tileWidth, t.tileHeight);
}

// The room over the pages: the header, the themes row, the end key's line when it has one.
float AlbumTop(const engine::layout::Theme& t, bool endKeyLine) {
  return t.headerHeight + t.themesGap + t.themesHeight + (endKeyLine ? t.endKeyHeight : 0) + t.pagesGap;
}

// The least width of a header holding the home key, the pager in its middle and the end key.
float HeaderRoomForEndKey(const engine::layout::Theme& t) {
  const float pager = 2 * t.headerKey + 2 * t.pagerGap + t.counterWidth;
  const float side = std::max(t.albumHomeInset + t.headerKey, t.endKeyWidth + t.albumEndInset) + t.headerKeyGap;
  return pager + 2 * side;
}

// The album is as large as the window allows: its canvas is scaled so a page of four tiles
// (two by two, or four in a row where that is bigger) fills the room under the header. Where
// the end key shows and the canvas comes out too narrow for it in the header, the key takes a
// line of its own and the fit is made again with it; other pages keep the room it would take.
void FitAlbum(const AlbumParts& a, const engine::layout::Theme& t) {
  const float w = static_cast<float>(std::max(1, engine::Screen::width));
  const float h = static_cast<float>(std::max(1, engine::Screen::height));
  const float menuScale =
      a.menuScaler ? a.menuScaler->ComputeScaleFactor({w, h}) : 1.0f;
  const float s = std::max(menuScale, 1e-3f);
  const vec2 cell = CellSize(t);
  const auto fit = [&](bool endKeyLine, int& columns) {
    float best = 0;
    for (int c : engine::Screen::width > engine::Screen::height ? std::vector<int>{4, 2} : std::vector<int>{2}) {
      const int rows = (4 + c - 1) / c;
      const vec2 group{c * cell.x + (c - 1) * t.cellGap, rows * cell.y + (rows - 1) * t.cellGap};
      const float k = std::min(w / (s * (group.x + 2 * t.albumSide)),
                               h / (s * (AlbumTop(t, endKeyLine) + group.y + t.albumBottom)));
      if (k > best) {
        best = k;
        columns = c;
      }
    }
    return std::max(best, 0.5f);
  };
  int columns = 2;
  float k = fit(false, columns);
  const bool ownLine = a.endKey && a.endKey->gameObject().activeSelf() && w / (s * k) < HeaderRoomForEndKey(t);
  if (ownLine) k = fit(true, columns);
  *a.columns = columns;
  *a.endKeyOwnLine = ownLine;
  if (a.scaler) {
    a.scaler->referenceResolution = {w / (s * k), h / (s * k)};
    a.scaler->matchWidthOrHeight = 0;
  }
}

// The album: the header along the top (the home key at its left, the pager's keys and counter
// in its middle, the end key or the add-page key at its right), the themes row under it, the
// end key's own line where the header has no room for it, then the pages. Each view is exactly
// one page pitch wide (wider than the canvas by the pager's gap), so every page shows centred;
// what a shelf says when empty fills the room under the themes.
engine::layout::Node DescribeAlbum(const AlbumParts& a, const engine::layout::Context& c) {
  namespace ly = engine::layout;
  const ly::Theme& t = c.theme;
  const bool ownLine = *a.endKeyOwnLine;
  const ly::Node endKey = ly::Item(a.endKey.get()).Size(t.endKeyWidth, t.endKeyHeight).Align(ly::Align::End, ly::Align::Center);
  std::vector<ly::Node> header{
      ly::Row({ly::Spacer(ly::Fixed(t.albumHomeInset)), ly::Item(a.homeKey.get()).Square(t.headerKey), ly::Spacer()})};
  std::vector<ly::Node> views, empties;
  for (const Shelf& shelf : a.shelves) {
    std::vector<ly::Node> keys{ly::Row({ly::Item(shelf.prev.get()).Square(t.headerKey),
                                        ly::Item(shelf.counter.get()).Size(t.counterWidth, t.counterHeight),
                                        ly::Item(shelf.next.get()).Square(t.headerKey)})
                                   .Gap(t.pagerGap)
                                   .Justify(ly::Align::Center)};
    if (shelf.addPage)
      keys.push_back(ly::Row({ly::Spacer(), ly::Item(shelf.addPage.get()).Square(t.addPageKey),
                              ly::Spacer(ly::Fixed(t.albumEndInset))}));
    header.push_back(ly::Item(shelf.keys.get()).Content(ly::Stack(std::move(keys))));
    const float pitch = std::trunc(c.size.x) + static_cast<float>(shelf.pager ? shelf.pager->Distance : 0);
    views.push_back(ly::Item(shelf.view.get()).Width(ly::Fixed(pitch)));
    empties.push_back(ly::Item(shelf.empty.get()));
  }
  std::vector<ly::Node> chips;
  float chipsWidth = 0;
  for (const auto& [chip, width] : a.chips) {
    if (!chip) continue;
    chips.push_back(ly::Item(chip.get()).Size(width, t.chipHeight));
    chipsWidth += width + (chips.size() > 1 ? t.chipGap : 0);
  }
  const float top = AlbumTop(t, ownLine);
  return ly::Stack(
      {ly::Column({ly::Item(a.header.get()).Height(ly::Fixed(t.headerHeight)).Content(ly::Stack(std::move(header))),
                   ly::Spacer(ly::Fixed(t.themesGap)),
                   ly::Item(a.themes.get())
                       .Size(ly::Fixed(chipsWidth), ly::Fixed(t.themesHeight))
                       .Content(ly::Row(std::move(chips)).Gap(t.chipGap)),
                   ly::Spacer(ly::Fixed(top - t.headerHeight - t.themesGap - t.themesHeight)), ly::Stack(std::move(views))})
           .Pad(ly::Margins{0, 0, 0, t.albumBottom}),
       ly::Column({ly::Spacer(ly::Fixed(top)), ly::Stack(std::move(empties))}),
       // The end key is the canvas's own child: at the header's right end, or in its line.
       ly::Column({ly::Spacer(ly::Fixed(ownLine ? t.headerHeight + t.themesGap + t.themesHeight : 0)),
                   ly::Row({ly::Spacer(), endKey, ly::Spacer(ly::Fixed(t.albumEndInset))})
                       .Height(ly::Fixed(ownLine ? t.endKeyHeight : t.headerHeight))})});
}

// What the vocabulary does not place: the themes row shrinks to fit a narrow screen, and the
// groups built for the old shape take the new one, the pager keeping its page.
void FollowAlbum(const AlbumParts& a, const engine::layout::Context& c) {
  const engine::layout::Theme& t = c.theme;
  if (a.themes) {
    const float room = c.size.x - 2 * t.albumSide, need = a.themes->sizeDelta().x;
    const float f = need > room ? room / need : 1.0f;
    a.themes->localScale = {f, f, 1};
  }
  for (const Shelf& shelf : a.shelves) {
    engine::RectTransform* content = shelf.content.get();
    if (!content || !shelf.pager) continue;
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* grid = content->GetChild(i)->GetComponent<engine::GridLayoutGroup>()) {
        grid->cellSize = CellSize(t);
        grid->constraintCount = *a.columns;
      }
    if (shelf.pager->_pageCount > 0) {
      const int page = std::max(0, shelf.pager->selectedPanID);
      shelf.pager->SetPagePositions();
      shelf.pager->JumpTo(page);
    }
  }
}

// A step key of the pager looks off while it is off.
class DimWhenOff : public engine::Component {
 public:
  void LateUpdate() override {
    auto* button = GetComponent<engine::Button>();
    auto* group = GetComponent<engine::CanvasGroup>();
    if (button && group) group->alpha = button->IsInteractable() ? 1.0f : 0.35f;
  }
};

// A shelf: the pager's keys and counter (in the header, over the album's pages), the view of
// pages and what it says when empty. suffix tells a second shelf's objects apart.
Shelf MakeShelf(RectTransform* albumRoot, RectTransform* header, const std::string& suffix, const std::string& empty,
                const std::string& how = "") {
  Shelf shelf;
  const engine::layout::Theme& t = engine::layout::Theme::Current();
  RectTransform* keys = Fill("PagerKeys" + suffix, header);
  engine::Button* prev = RoundKey(keys, "PrevButton" + suffix, "prev", {0.5f, 0.5f}, {0, 0}, t.headerKey);
  engine::Button* next = RoundKey(keys, "NextButton" + suffix, "next", {0.5f, 0.5f}, {0, 0}, t.headerKey);
  for (engine::Button* step : {prev, next}) {
    step->gameObject().AddComponent<engine::CanvasGroup>();
    step->gameObject().AddComponent<DimWhenOff>();
  }
  RectTransform* counterBox = RectTransform::Create("Counter" + suffix, keys);
  Round(counterBox, Color::white(), t.counterHeight / 2)->raycastTarget = false;
  engine::Text* counter = Label(counterBox, "1/1", 34, kInk, TextAnchor::MiddleCenter, true);

  RectTransform* pages = RectTransform::Create("Pages" + suffix, albumRoot);
  pages->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = pages->gameObject().AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  Paint(pages, Color(1, 1, 1, 0.001f));  // drags between tiles move the pages too
  RectTransform* content = Box("Content" + suffix, pages, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  scroll->content = content;
  auto* pager = pages->gameObject().AddComponent<app::MyScroll>();
  pager->CountTextbox = counter;
  pager->nextButton = next;
  pager->prevButton = prev;
  pager->panOffset = 100;
  pager->scaleOffset = 1;
  pager->scaleSpeed = 10;
  pager->Distance = 100;
  pager->Speed = 50;

  RectTransform* emptyRect = Fill("EmptyAlbum" + suffix, albumRoot);
  if (how.empty()) {
    Label(Fill("Words", emptyRect, 80, 0, 80, 0), empty, 36, kInk, TextAnchor::MiddleCenter, true)->wrap = true;
  } else {
    // A heading, and under it how to fill the shelf.
    Label(Box("Words", emptyRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 40}, {-160, 60}), empty, 40, kInk,
          TextAnchor::MiddleCenter, true);
    Label(Box("How", emptyRect, {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 10}, {-160, 160}), how, 28, kInk,
          TextAnchor::UpperCenter)
        ->wrap = true;
  }
  emptyRect->gameObject().SetActive(false);
  shelf.keys = keys;
  shelf.prev = dynamic_cast<RectTransform*>(&prev->transform());
  shelf.next = dynamic_cast<RectTransform*>(&next->transform());
  shelf.counter = counterBox;
  shelf.view = pages;
  shelf.content = content;
  shelf.empty = emptyRect;
  shelf.pager = pager;
  shelf.scroll = scroll;
  return shelf;
}

// The words of the colouring settings a grown-up chooses.
constexpr const char* kColouringHeading = N_("How colouring works");
constexpr const char* kCloseGapsTitle = N_("Close small gaps");
constexpr const char* kCloseGapsText =
    N_("Paint stays in its shape even where a line has a small break, so one tap does not colour the whole page.");
constexpr const char* kStayInsideTitle = N_("Stay inside the lines");
constexpr const char* kStayInsideText = N_("The brush paints only inside the shape where the stroke began.");
constexpr const char* kDone = N_("Done");

// A switch's knob stands on the side its toggle says (the toggle shows only its lit track).
class SwitchKnobs : public engine::Component {
 public:
  Ref<GameObject> off, on;
  void LateUpdate() override {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    if (off && off->activeSelf() == toggle->isOn()) off->SetActive(!toggle->isOn());
    if (on && on->activeSelf() != toggle->isOn()) on->SetActive(toggle->isOn());
  }
};

// A switch with its title and a sentence saying what it does, in a row of the card: the
// switch flips on a tap anywhere on the row.
engine::Toggle* Switch(RectTransform* card, const std::string& name, float top, const char* title, const char* text,
                       bool on, std::function<void(bool)> changed) {
  RectTransform* row = Row(name, card, top, 130);
  Paint(row, Color(1, 1, 1, 0.001f));
  RectTransform* track = Box("Track", row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-50, 0}, {116, 64});
  Round(track, kTrack, 32)->raycastTarget = false;
  Image* lit = Round(Fill("On", track), kTeal, 32);
  lit->raycastTarget = false;
  Image* knobOff = Round(Box("KnobOff", track, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {6, 0}, {52, 52}), Color::white(), 26);
  Image* knobOn = Round(Box("KnobOn", track, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-6, 0}, {52, 52}), Color::white(), 26);
  knobOff->raycastTarget = knobOn->raycastTarget = false;
  Label(Box("Title", row, {0, 1}, {1, 1}, {0, 1}, {50, -8}, {-240, 44}), tr(title), 30, kInk, TextAnchor::MiddleLeft,
        true);
  engine::Text* says =
      Label(Box("Says", row, {0, 0}, {1, 1}, {0, 0}, {50, 0}, {-240, -56}), tr(text), 22, kInk, TextAnchor::UpperLeft);
  says->wrap = true;
  auto* toggle = row->gameObject().AddComponent<engine::Toggle>();
  toggle->graphic = lit;
  toggle->targetGraphic = row->gameObject().GetComponent<Image>();
  toggle->SetIsOnWithoutNotify(on);
  toggle->onValueChanged.AddListener(std::move(changed));
  auto* knobs = row->gameObject().AddComponent<SwitchKnobs>();
  knobs->off = &knobOff->gameObject();
  knobs->on = &knobOn->gameObject();
  knobOff->gameObject().SetActive(!on);
  knobOn->gameObject().SetActive(on);
  return toggle;
}

// The words of the album of the user's own pages.
constexpr const char* kOwnPagesChip = N_("My pages");
constexpr const char* kOwnPagesEmpty = N_("No pages of your own yet.");
constexpr const char* kOwnPagesHow =
    N_("Drop a drawing or a photo of a page (PNG or JPEG) on this window, or put pictures in this folder:\n{folder}");

// The "add a page" key of the user's own shelf: a big teal key with a white plus, on the right
// of the header, opening the platform's picture picker. Where the platform has none (the
// desktop) there is no key: the shelf says how to add pages there.
RectTransform* AddPageKey(RectTransform* keys) {
  if (!platform::PagePicker::Instance().CanPick()) return nullptr;
  const float size = engine::layout::Theme::Current().addPageKey;
  RectTransform* key = RectTransform::Create("AddPageButton", keys);
  Round(key, kTeal, size * 0.5f);
  for (const vec2 bar : {vec2(52, 14), vec2(14, 52)})
    Round(Box("Plus", key, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, bar), Color::white(), 7)->raycastTarget =
        false;
  key->gameObject().AddComponent<engine::Button>()->onClick.AddListener([] { platform::PagePicker::Instance().Pick(); });
  return key;
}

// A path as a user reads it: inside the home folder, from "~".
std::string ShortPath(const std::string& path) {
  const char* home = std::getenv("HOME");
  const std::string h = home ? home : "";
  if (h.size() > 1 && path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
    return "~" + path.substr(h.size());
  return path;
}

// The themes row: "All" and one chip a theme; the chip pressed shows only its pages. The last
// chip shows the user's own pages (own, when given, takes it). Each chip goes into chips with
// the width its name needs.
RectTransform* ThemeChips(engine::Transform* parent, const app::SpriteManager::Album* album,
                          std::vector<std::pair<Ref<RectTransform>, float>>& chipsOut, Ref<engine::Toggle>* own = nullptr) {
  const engine::layout::Theme& t = engine::layout::Theme::Current();
  RectTransform* row = RectTransform::Create("Themes", parent);
  row->SetPivot({0.5f, 1});  // shrinks towards the header
  auto* group = row->gameObject().AddComponent<engine::ToggleGroup>();
  group->allowSwitchOff = false;
  std::vector<app::SpriteManager::Theme> chips{{"", N_("All")}};
  if (album) chips.insert(chips.end(), album->themes.begin(), album->themes.end());
  const std::string ownId = "\x01own";  // no theme of the catalogue can have this id
  if (own) chips.push_back({ownId, kOwnPagesChip});
  for (const auto& theme : chips) {
    // A chip is as wide as its name in the language shown, and a margin.
    const std::string name = tr(theme.name);
    const float measured = engine::Text::Measure(name, t.chipText, true).x;
    const float width = 2 * t.chipPad + (measured > 0 ? measured : 14.0f * static_cast<float>(name.size()));
    const std::string chipName = theme.id.empty() ? std::string("all") : theme.id == ownId ? "mine" : theme.id;
    RectTransform* chip = RectTransform::Create("Theme-" + chipName, row);
    chipsOut.push_back({chip, width});
    Image* face = Round(chip, Color::white(), t.chipHeight / 2);
    Image* on = Round(Fill("On", chip, 4, 4, 4, 4), kSun, t.chipHeight / 2 - 4);
    on->raycastTarget = false;
    Label(chip, name, t.chipText, kInk, TextAnchor::MiddleCenter, true);
    auto* toggle = chip->gameObject().AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    toggle->graphic = on;
    toggle->colors.highlightedColor = toggle->colors.normalColor;
    toggle->SetIsOnWithoutNotify(theme.id.empty());
    toggle->SetGroup(group);
    const std::string id = theme.id;
    const bool mine = id == ownId;
    if (mine) *own = toggle;
    toggle->onValueChanged.AddListener([id, mine](bool isOn) {
      if (!isOn || !app::Manager::Instance) return;
      app::Manager::Instance->PlayClickSound();
      if (mine)
        app::Manager::Instance->ShowOwnPages(true);
      else
        app::Manager::Instance->ShowTheme(id);
    });
  }
  return row;
}

}  // namespace

// The "another one" key of the pattern pages, in the header while their theme shows: it draws
// a new page, which comes first in the grid.
class AnotherPatternKey : public engine::Component {
 public:
  Ref<GameObject> key;
  std::function<void()> shownOrHidden;  // the album makes room for the key, or takes it back
  void LateUpdate() override {
    const app::Manager* m = app::Manager::Instance.get();
    const bool show = m && !m->showingOwnPages && m->themeFilter == app::Patterns::kTheme;
    if (key && key->activeSelf() != show) {
      key->SetActive(show);
      if (shownOrHidden) shownOrHidden();
    }
  }
};

// The key stands at the header's right end, or in a line of its own where the header has no
// room; it is made on the album's canvas and placed with the album.
RectTransform* AddAnotherPatternKey(RectTransform* albumRoot) {
  RectTransform* box = RectTransform::Create("AnotherPattern", albumRoot);
  engine::Button* key = MakeButton(box, "AnotherPatternButton", tr(app::Patterns::kAnotherOne), kTeal, 0, 1);
  key->onClick.AddListener([] {
    if (!app::Manager::Instance) return;
    app::Manager::Instance->PlayClickSound();
    app::Patterns::AnotherOneInBackground([](int tile) {
      app::Manager* m = app::Manager::Instance.get();
      if (tile < 0 || !m) return;
      m->RebuildGrid();
      if (m->myScroll)
        if (auto* pager = m->myScroll->GetComponent<app::MyScroll>()) pager->JumpTo(0);
    });
  });
  albumRoot->gameObject().AddComponent<AnotherPatternKey>()->key = &box->gameObject();
  box->gameObject().SetActive(false);
  return box;
}

// [SECTION] the scene ------------------------------------------------------------------------

void BuildMain(engine::Scene& /*scene*/) {
  MakeSurvivors();
  const app::AskFirst ask = app::ParentGate::Ask;

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kCream;

  // The menu canvas keeps a 1280 x 800 layout on a wide screen and 800 x 1280 on a tall one.
  engine::layout::ScreenLayout* screen = nullptr;
  RectTransform* root = MakeScreenCanvas("Canvas", screen);
  Paint(Fill("Background", root), Color::white(), Art("background"))->raycastTarget = false;

  auto* manager = root->gameObject().AddComponent<app::Manager>();
  root->gameObject().AddComponent<engine::AudioSource>();
  root->gameObject().AddComponent<app::BtnEvents>();
  manager->ClickSound = app::Content::LoadClip("sounds/click.ogg");
  manager->PrivacyPolicyUrl = AppSettings().privacyLink;
  manager->ImageTemplate = TileTemplate();
  auto columns = std::make_shared<int>(2);
  manager->GroupImage = GroupTemplate(columns);
  manager->askFirst = ask;
  HomeParts home;
  home.root = root;

  // [SECTION] the home screen

  // The play panel: the title and the big play key, which slides away and opens the grid.
  RectTransform* play = Fill("PlayPanel", root, 0, 200, 0, 0);
  home.play = play;
  RectTransform* title = RectTransform::Create("Title", play);
  Paint(title, Color::white(), Art("title"))->preserveAspect = true;
  home.title = title;
  title->gameObject().GetComponent<Image>()->raycastTarget = false;
  engine::Button* playKey = RoundKey(play, "PlayButton", "play", {0.5f, 0.5f}, {0, 0}, 220);
  home.playKey = dynamic_cast<RectTransform*>(&playKey->transform());
  auto* slide = playKey->gameObject().AddComponent<app::animationScript>();
  slide->Scale = true;
  Ref<app::animationScript> slideRef = slide;
  playKey->onClick.AddListener([slideRef] {
    if (slideRef) slideRef->ShowImageGroup();
    if (app::Manager::Instance) app::Manager::Instance->PlayClickSound();
  });
  manager->PlayPanel = &play->gameObject();

  // The other places: the picture puzzle, the studio and the child's pictures. Each opens its
  // screen behind the waiting overlay while it loads.
  struct Door {
    const char* name;
    const char* icon;
    const char* caption;
    const char* scene;
    bool corner;
  };
  // In this order along the row; the one for the corner stands there on a wide screen.
  for (const Door& d : {Door{"PuzzleButton", "puzzle", N_("Puzzle"), kPuzzleScene, false},
                        Door{"StudioButton", "studio", N_("Studio"), "Studio", false},
                        Door{"GalleryButton", "gallery", N_("My pictures"), "MyPictures", true}}) {
    engine::SpritePtr icon = std::string(d.icon) == "puzzle" ? Icon(d.icon) : studio::Picture(d.icon);
    engine::Button* key = studio::RoundKey(play, d.name, icon, {0.5f, 0.5f}, {0, 0}, 150);
    Label(Box("Caption", &key->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {240, 44}), tr(d.caption), 30, kInk,
          TextAnchor::MiddleCenter, true);
    const std::string scene = d.scene;
    key->onClick.AddListener([scene] {
      if (app::Manager::Instance) {
        app::Manager::Instance->PlayClickSound();
        if (app::Manager::Instance->panelWait) app::Manager::Instance->panelWait->SetActive(true);
      }
      engine::SceneManager::LoadScene(scene);
    });
    home.doors.push_back({dynamic_cast<RectTransform*>(&key->transform()), d.corner});
  }

  // The settings panel along the bottom: sound, privacy, rating and the other apps. The
  // privacy choices, the rating and the other apps are for grown-ups: each asks first.
  RectTransform* settingsPanel = RectTransform::Create("SettingPanel", root);
  home.settings = settingsPanel;
  Round(settingsPanel, Color(1, 1, 1, 0.92f), 36);
  auto* settings = settingsPanel->gameObject().AddComponent<app::Settings>();
  engine::Button* sound = RoundKey(settingsPanel, "SoundButton", "sound_on", {0, 0.5f}, {0, 0}, 110);
  settings->soundImage = sound->transform().Find("Icon")->GetComponent<Image>();
  settings->soundOnSprite = Icon("sound_on");
  settings->soundOffSprite = Icon("sound_off");
  settings->sounds = {root->gameObject().GetComponent<engine::AudioSource>()};
  settings->buttonSound = root->gameObject().GetComponent<engine::AudioSource>();
  settings->buttonSound->clip = manager->ClickSound;
  Ref<app::Settings> settingsRef = settings;
  sound->onClick.AddListener([settingsRef] {
    if (settingsRef && !app::Kiosk::Refuses("changing the sound")) settingsRef->ChangeSoundState();
  });
  // The music's own switch, beside the sound's.
  engine::Button* music = RoundKey(settingsPanel, "MusicButton", "music_on", {0, 0.5f}, {0, 0}, 110);
  settings->musicImage = music->transform().Find("Icon")->GetComponent<Image>();
  settings->musicOnSprite = Icon("music_on");
  settings->musicOffSprite = Icon("music_off");
  music->onClick.AddListener([settingsRef] {
    if (settingsRef && !app::Kiosk::Refuses("changing the music")) settingsRef->ChangeMusicState();
  });
  engine::Button* privacyKey = RoundKey(settingsPanel, "PrivacyButton", "privacy", {0, 0.5f}, {0, 0}, 110);
  privacyKey->onClick.AddListener(
      app::ParentGate::Guard("Privacy and ads", OnEvents([](app::BtnEvents& e) { e.ShowPrivacyPolicyPanel(); })));
  engine::Button* rateKey = RoundKey(settingsPanel, "RateButton", "star", {0, 0.5f}, {0, 0}, 110);
  rateKey->onClick.AddListener(
      app::ParentGate::Guard("Rate this app", OnEvents([](app::BtnEvents& e) { e.OnClickRateGame(); })));
  // The language of the texts, chosen on a card of its own.
  engine::Button* languageKey = RoundKey(settingsPanel, "LanguageButton", "language", {0, 0.5f}, {0, 0}, 110);
  const Ref<GameObject> languagePanel = MakeLanguagePanel(root, screen);
  languageKey->onClick.AddListener(app::ParentGate::Guard("Language", [languagePanel] {
    if (languagePanel) languagePanel->SetActive(true);
  }));
  engine::Button* colouringKey = RoundKey(settingsPanel, "ColouringSettingsButton", "settings", {0, 0.5f}, {0, 0}, 110);
  // Without a store to rate the app in there is no rate key.
  const bool storeKnown = !app::BtnEvents::storeHost.empty();
  rateKey->gameObject().SetActive(storeKnown);
  for (engine::Button* key : {sound, music, privacyKey, storeKnown ? rateKey : nullptr, languageKey, colouringKey})
    if (key) home.settingKeys.push_back(dynamic_cast<RectTransform*>(&key->transform()));
  RectTransform* moreApps = Box("MoreApps", settingsPanel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {450, 0}, {170, 60});
  Label(moreApps, tr("More to play"), 28, kInk, TextAnchor::MiddleLeft, true);
  home.moreApps = moreApps;
  // The first promotional tiles of the album, each opening a part of the app (or its link).
  if (auto* catalogue = Catalogue(); catalogue && !catalogue->albums.empty()) {
    int shown = 0;
    for (auto& tile : catalogue->albums[0].mysprite) {
      if (!tile.isAdsImage || shown == 4) continue;
      RectTransform* box = Box("NewGame" + std::to_string(shown), settingsPanel, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f},
                               {0, 0}, {124, 124});
      Round(box, Color::white(), 24);
      auto* icon = Paint(Fill("Icon", box, 6, 6, 6, 6), Color::white(), tile.sprite);
      icon->raycastTarget = false;
      auto* game = box->gameObject().AddComponent<app::NewGame>();
      game->Icon = icon;
      game->url = tile.ImageUrl;
      game->opens = tile.opens;
      game->button = box->gameObject().AddComponent<engine::Button>();
      game->askFirst = ask;
      home.otherApps.push_back(box);
      ++shown;
    }
  }
  manager->SettingPanel = &settingsPanel->gameObject();

  // The privacy card, for the grown-up who passed the gate: what the app does (no ads, nothing
  // leaves the device unless a grown-up shares), the ads answer kept for a version with ads,
  // and the privacy text shipped with the app behind "Read more". Its close key and the back
  // key close it.
  RectTransform* privacy = Fill("PrivacyPolicyPanel", root);
  Paint(privacy, kShade);
  auto* privacyCard = privacy->gameObject().AddComponent<app::PrivacyCard>();
  const Ref<app::PrivacyCard> privacyRef = privacyCard;
  RectTransform* card = Box("Card", privacy, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 500});
  Round(card, Color::white(), 36);
  Label(Row("Heading", card, 30, 60), tr("Privacy and ads"), 40, kInk, TextAnchor::MiddleCenter, true);
  const auto closeKey = [](RectTransform* on, const std::string& name, std::function<void()> then) {
    RectTransform* key = Box(name, on, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {72, 72});
    Round(key, kTrack, 36);
    Paint(Fill("Icon", key, 16, 16, 16, 16), Color::white(), Icon("close"))->raycastTarget = false;
    key->gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(then));
  };
  closeKey(card, "PrivacyClose", [privacyRef] {
    if (privacyRef) privacyRef->Close();
  });
  engine::Text* body = Label(Fill("Body", Row("BodyRow", card, 100, 220), 44, 0, 44, 0), app::PrivacyCard::Summary(),
                             26, kInk, TextAnchor::MiddleCenter);
  body->wrap = true;
  RectTransform* answers = Box("Answers", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 90});
  MakeButton(answers, "PersonalizeYes", tr("Yes"), kTeal, 0.0f, 0.32f)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.SetPersonalizeAds(true); }));
  MakeButton(answers, "PersonalizeNo", tr("No, general ads"), kCoral, 0.34f, 0.66f)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.SetPersonalizeAds(false); }));
  MakeButton(answers, "ReadMore", tr("Read more"), kGrape, 0.68f, 1.0f)->onClick.AddListener([privacyRef] {
    if (privacyRef) privacyRef->ReadMore();
  });
  // The privacy text over the card; nothing to fetch, so nothing to ask.
  RectTransform* textPanel = Fill("PrivacyText", privacy);
  Paint(textPanel, kShade);
  RectTransform* textCard = Box("Card", textPanel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 720});
  Round(textCard, Color::white(), 36);
  Label(Row("Heading", textCard, 30, 60), tr("Privacy"), 40, kInk, TextAnchor::MiddleCenter, true);
  closeKey(textCard, "PrivacyTextClose", [privacyRef] {
    if (privacyRef) privacyRef->Close();
  });
  engine::Text* privacyText =
      Label(Fill("Body", textCard, 50, 40, 50, 110), app::PrivacyCard::Text(), 23, kInk, TextAnchor::UpperLeft);
  privacyText->wrap = true;
  textPanel->gameObject().SetActive(false);
  privacyCard->text = &textPanel->gameObject();
  privacy->gameObject().SetActive(false);
  manager->PrivacyPolicyPanel = &privacy->gameObject();

  // The colouring settings, for the grown-up who passed the gate: the two switches that
  // change how a fill and the brush behave, each with what it does in plain words.
  RectTransform* colouring = Fill("ColouringSettingsPanel", root);
  Paint(colouring, kShade);
  RectTransform* colouringCard = RectTransform::Create("Card", colouring);
  Round(colouringCard, Color::white(), 36);
  RectTransform* colouringHeading = RectTransform::Create("Heading", colouringCard);
  Label(colouringHeading, tr(kColouringHeading), 40, kInk, TextAnchor::MiddleCenter, true);
  engine::Toggle* closeGaps = Switch(colouringCard, "CloseGapsSwitch", 110, kCloseGapsTitle, kCloseGapsText,
                                     app::ParentSettings::CloseGaps(), [](bool on) {
                                       app::ParentSettings::SetCloseGaps(on);
                                       engine::Debug::Log(std::string("Parent setting: close small gaps ") + (on ? "on" : "off"));
                                     });
  engine::Toggle* stayInside = Switch(colouringCard, "StayInsideSwitch", 250, kStayInsideTitle, kStayInsideText,
                                      app::ParentSettings::StayInside(), [](bool on) {
                                        app::ParentSettings::SetStayInside(on);
                                        engine::Debug::Log(std::string("Parent setting: stay inside the lines ") +
                                                           (on ? "on" : "off"));
                                      });
  RectTransform* doneRow = RectTransform::Create("DoneRow", colouringCard);
  // The card in the middle: the heading, the switches one under the other, and Done under
  // them; a new switch is one more row, and the card grows to hold it.
  std::vector<Ref<RectTransform>> switches;
  for (engine::Toggle* t : {closeGaps, stayInside}) switches.push_back(dynamic_cast<RectTransform*>(&t->transform()));
  screen->AddPart([colouring, colouringCard, colouringHeading, switches, doneRow](const engine::layout::Context& c) {
    const ly::Theme& t = c.theme;
    std::vector<ly::Node> rows{ly::Item(colouringHeading).Height(ly::Fixed(t.headingHeight)),
                               ly::Spacer(ly::Fixed(t.headingGap))};
    for (const auto& row : switches) {
      if (!row) continue;
      if (rows.size() > 2) rows.push_back(ly::Spacer(ly::Fixed(t.switchGap)));
      rows.push_back(ly::Item(row.get()).Height(ly::Fixed(t.switchHeight)));
    }
    rows.push_back(ly::Spacer(ly::Fixed(t.doneGap)));
    rows.push_back(ly::Item(doneRow).Size(t.doneWidth, t.doneHeight));
    return ly::Item(colouring).Content(ly::Item(colouringCard).Size(ly::Fixed(t.cardWidth), ly::Fit()).Content(
        ly::Column(std::move(rows)).Pad(ly::Margins{0, t.cardPad, 0, t.doneBottom})));
  });
  Ref<GameObject> colouringPanel = &colouring->gameObject();
  MakeButton(doneRow, "ColouringDone", tr(kDone), kTeal, 0, 1)->onClick.AddListener([colouringPanel] {
    platform::PreferenceStore::Instance().Save();
    if (colouringPanel) colouringPanel->SetActive(false);
  });
  colouring->gameObject().SetActive(false);
  Ref<engine::Toggle> closeGapsRef = closeGaps, stayInsideRef = stayInside;
  colouringKey->onClick.AddListener(app::ParentGate::Guard("Colouring settings", [colouringPanel, closeGapsRef, stayInsideRef] {
    if (app::Kiosk::Refuses("changing the colouring settings")) return;
    // As the store has them now (a session script or another screen may have changed them).
    if (closeGapsRef) closeGapsRef->SetIsOnWithoutNotify(app::ParentSettings::CloseGaps());
    if (stayInsideRef) stayInsideRef->SetIsOnWithoutNotify(app::ParentSettings::StayInside());
    if (colouringPanel) colouringPanel->SetActive(true);
  }));

  // [SECTION] the album

  // The album has a canvas of its own, scaled to fill the window with its tiles.
  RectTransform* albumRoot = RectTransform::Create("ImageScroll");
  albumRoot->gameObject().AddComponent<engine::Canvas>()->sortingOrder = 1;
  auto* albumScaler = albumRoot->gameObject().AddComponent<engine::CanvasScaler>();
  albumScaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  manager->canvas = &albumRoot->gameObject();
  AlbumParts album;
  album.scaler = albumScaler;
  album.menuScaler = root->gameObject().GetComponent<engine::CanvasScaler>();
  album.root = albumRoot;
  album.columns = columns;

  // The album's own paper covers the home screen under it.
  Paint(Fill("Background", albumRoot), Color::white(), Art("background"))->raycastTarget = false;
  RectTransform* header = RectTransform::Create("Header", albumRoot);
  album.header = header;
  engine::Button* homeKey = RoundKey(header, "HomeButton", "home", {0.5f, 0.5f}, {0, 0}, engine::layout::Theme::Current().headerKey);
  album.homeKey = dynamic_cast<RectTransform*>(&homeKey->transform());
  homeKey->onClick.AddListener([] {
    if (app::Manager::Instance) app::Manager::Instance->Back();
  });
  app::NoticeBanner::KeepClear(dynamic_cast<RectTransform*>(&homeKey->transform()));
  const app::SpriteManager* catalogue = Catalogue();
  album.themes = ThemeChips(albumRoot, catalogue && !catalogue->albums.empty() ? &catalogue->albums[0] : nullptr,
                            album.chips, &manager->ownShelf.chip);
  const Shelf pages = MakeShelf(albumRoot, header, "", tr("No pages here yet."));
  manager->imageScroll = &albumRoot->gameObject();
  manager->_Group = &pages.content->gameObject();
  manager->myScroll = pages.scroll;
  manager->emptyState = &pages.empty->gameObject();
  manager->albumKeys = &pages.keys->gameObject();
  manager->albumView = &pages.view->gameObject();
  album.endKey = AddAnotherPatternKey(albumRoot);
  // The user's own pages, in the same place with a pager of their own.
  const std::string inbox = ShortPath(app::MyPages::InboxFolder().string());
  const Shelf own = MakeShelf(albumRoot, header, "Own", tr(kOwnPagesEmpty), tr(kOwnPagesHow, {{"folder", inbox}}));
  manager->ownShelf.keys = &own.keys->gameObject();
  manager->ownShelf.view = &own.view->gameObject();
  manager->ownShelf.content = &own.content->gameObject();
  manager->ownShelf.empty = &own.empty->gameObject();
  manager->ownShelf.scroll = own.scroll;
  Shelf ownShelf = own;
  ownShelf.addPage = AddPageKey(own.keys.get());
  album.shelves = {pages, ownShelf};
  own.keys->gameObject().SetActive(false);
  own.view->gameObject().SetActive(false);
  // The album follows the window by its own description, on its own canvas's scale.
  auto* albumScreen = albumRoot->gameObject().AddComponent<engine::layout::ScreenLayout>();
  albumScreen->scaleCanvas = false;
  albumScreen->before = [album](const engine::layout::Context& c) { FitAlbum(album, c.theme); };
  albumScreen->describe = [album](const engine::layout::Context& c) { return DescribeAlbum(album, c); };
  albumScreen->after = [album](const engine::layout::Context& c) { FollowAlbum(album, c); };
  const Ref<engine::layout::ScreenLayout> albumLayout = albumScreen;
  albumRoot->gameObject().GetComponent<AnotherPatternKey>()->shownOrHidden = [albumLayout] {
    if (albumLayout) albumLayout->Relayout();
  };
  albumRoot->gameObject().SetActive(false);

  // [SECTION] over everything

  // The waiting overlay, over the home screen and the album.
  engine::layout::ScreenLayout* overlayScreen = nullptr;
  RectTransform* overlays = MakeScreenCanvas("Overlays", overlayScreen, 2);
  RectTransform* wait = Fill("PanelWait", overlays);
  Paint(wait, Color(1.0f, 0.97f, 0.91f, 0.85f));
  Label(wait, tr("Just a moment..."), 44, kInk, TextAnchor::MiddleCenter, true);
  wait->gameObject().SetActive(false);
  manager->panelWait = &wait->gameObject();

  // Both screens follow the window's shape, now and whenever it changes, each by its
  // description; the album, hidden or shown, follows with the home screen (its scale is the
  // home screen's times its own).
  screen->before = [home](const engine::layout::Context& c) {
    // The gallery's key stands in the screen's corner on a wide screen, beside the others on a
    // tall one; in the corner it stays just above the play panel, under the panels over it.
    for (const HomeParts::Door& d : home.doors)
      if (d.key && d.corner && home.root && home.play) {
        d.key->SetParent(!c.tall() ? home.root.get() : home.play.get(), false);
        if (!c.tall()) d.key->SetSiblingIndex(home.play->GetSiblingIndex() + 1);
      }
  };
  screen->describe = [home](const engine::layout::Context& c) { return DescribeHome(home, c); };
  screen->after = [albumLayout](const engine::layout::Context&) {
    if (albumLayout) albumLayout->Relayout();
  };
  screen->Relayout();
}

}  // namespace scenes
