// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Manager: the controller of the "Main" scene. It shows the home screen or, after a return
// from the colouring screen, the grid; builds the paged grid of album 0 (groups of four
// tiles with a promotional tile in the last slot while any remain), all its pages or those of
// one theme, each tile with its title and level; and opens a page on the colouring screen
// behind a waiting overlay. A second shelf shows the user's own pages ("My pages"), with a
// pager of its own; a page there can be deleted by a grown-up.
#pragma once

#include <memory>
#include <string>

#include "services/parent_gate.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/toggle.h"
#include "paging/snap_scrolling.h"

namespace app {

class Manager : public engine::Component, public paging::Host {
 public:
  static inline engine::Ref<Manager> Instance;

  std::shared_ptr<engine::AsyncOperation> ao;
  std::shared_ptr<engine::AudioClip> ClickSound;
  engine::Ref<engine::GameObject> PrivacyPolicyPanel;
  std::string PrivacyPolicyUrl;
  engine::Template ImageTemplate;
  engine::Template GroupImage;
  engine::Ref<engine::GameObject> PlayPanel;
  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::GameObject> panelWait;
  engine::Ref<engine::GameObject> imageScroll;
  engine::Ref<engine::GameObject> _Group;
  engine::Ref<engine::ScrollRect> myScroll;
  engine::Ref<engine::GameObject> canvas;
  AskFirst askFirst;  // asked before a promotional tile's link leaves the app
  // Shown over the grid when it holds no page to colour.
  engine::Ref<engine::GameObject> emptyState;
  // The theme whose pages the grid shows; every page when empty.
  std::string themeFilter;
  // The shelf of the user's own pages ("My pages"), shown instead of the album's: its keys
  // in the header, its view of pages, their content, its pager and what it says when empty.
  struct OwnShelf {
    engine::Ref<engine::GameObject> keys, view, content, empty;
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::Toggle> chip;  // the themes row's "My pages" chip
  } ownShelf;
  // The album's own shelf keys and view (hidden while "My pages" shows).
  engine::Ref<engine::GameObject> albumKeys, albumView;
  bool showingOwnPages = false;
  bool ImageIsLoading = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Playbtn();
  void Back() override;
  void PlayClickSound() override;
  engine::GameObject* PageCanvas() override { return canvas.get(); }
  void addImage(int albumid);
  void GoToPlay(int albumID, int imageID);
  // Shows only the pages of a theme (empty: every page), building the grid again.
  void ShowTheme(const std::string& theme);
  // Shows the user's own pages (on) or the album's.
  void ShowOwnPages(bool on);
  // Builds the album's grid again, as it shows now (a pattern page was made).
  void RebuildGrid();
  // Builds the shelf of the user's own pages again (a page was made or deleted).
  void BuildOwnPages();

 private:
  engine::Routine AsynchronousLoad();
  void PlaceTile(int albumid, int tile, bool promo, engine::GameObject& group);
  // Lays the groups out as the pager's pages (the pager component on myScroll, if any).
  void LayOutPages();
  // Empties a shelf's content of its groups at once, so a new layout counts only new ones.
  static void ClearGroups(const engine::Ref<engine::GameObject>& content);

  bool loadingPlay_ = false;  // the colouring screen is on its way
};

}  // namespace app
