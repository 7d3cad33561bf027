// The "Main" scene, the home screen and the album menu, top to bottom: the camera, the menu
// canvas with its paper background, the play panel (title art and the big play key that
// slides away into the grid), the settings panel (sound, privacy, rating, more apps), the
// paged grid of the album with its pager and page counter, the privacy dialog and the
// waiting overlay. The back key returns from the grid to the home screen.
#include "scenes/main.h"

#include <string>

#include "album/sprite_manager.h"
#include "app/animation_script.h"
#include "app/btn_events.h"
#include "app/content.h"
#include "app/manager.h"
#include "app/settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "paging/my_scroll.h"
#include "scenes/scene_kit.h"
#include "scenes/puzzle.h"
#include "scenes/studio_kit.h"
#include "scenes/survivors.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;

const Color kShade{0.24f, 0.22f, 0.33f, 0.45f};

// A round white key with an icon.
engine::Button* RoundKey(engine::Transform* parent, const std::string& name, const std::string& icon, glm::vec2 anchor,
                         glm::vec2 position, float size) {
  RectTransform* key = Box(name, parent, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
  Round(key, Color::white(), size * 0.5f);
  Paint(Fill("Icon", key, size * 0.14f, size * 0.14f, size * 0.14f, size * 0.14f), Color::white(), Icon(icon))
      ->raycastTarget = false;
  return key->gameObject().AddComponent<engine::Button>();
}

// One tile of the grid: a white card (the button) with the picture on it.
engine::Template TileTemplate() {
  return {"Tile", [](GameObject& g) {
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta({300, 400});
            rt->localScale = {0.3f, 0.3f, 1.0f};  // grows to full size when placed
            auto* card = g.AddComponent<RoundedImage>();
            card->sprite = RoundedSprite();
            card->corner = 28;
            g.AddComponent<engine::Button>();
            RectTransform* picture = Fill("Picture", rt, 14, 14, 14, 14);
            auto* image = picture->gameObject().AddComponent<Image>();
            image->preserveAspect = true;
            image->raycastTarget = false;
          }};
}

// One page of the grid: up to four tiles.
engine::Template GroupTemplate() {
  return {"Group", [](GameObject& g) {
            auto* rt = g.AddComponent<RectTransform>();
            rt->SetSizeDelta({1200, 660});
            auto* grid = g.AddComponent<engine::GridLayoutGroup>();
            grid->cellSize = {300, 400};
            grid->spacing = {36, 36};
            grid->childAlignment = TextAnchor::MiddleCenter;
            // Two rows of two on a tall screen, one row of four on a wide one.
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = engine::Screen::height > engine::Screen::width ? 2 : 4;
          }};
}

}  // namespace

void BuildMain(engine::Scene& /*scene*/) {
  MakeSurvivors();

  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->transform().localPosition = {0, 0, -10};
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = kCream;

  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject().AddComponent<engine::Canvas>();
  auto* scaler = root->gameObject().AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1280, 800};
  // A tall screen gets a tall layout (800 wide) with the settings in two rows; a wide one
  // the 1280 x 800 layout.
  const bool tall = engine::Screen::height > engine::Screen::width;
  if (tall) {
    scaler->referenceResolution = {800, 1280};
    scaler->matchWidthOrHeight = 0;
  } else {
    root->gameObject().AddComponent<OrientationMatch>();
  }
  const float settingsHeight = tall ? 310.0f : 170.0f;
  Paint(Fill("Background", root), Color::white(), Art("background"))->raycastTarget = false;

  auto* manager = root->gameObject().AddComponent<app::Manager>();
  root->gameObject().AddComponent<engine::AudioSource>();
  root->gameObject().AddComponent<app::BtnEvents>();
  manager->ClickSound = app::Content::LoadClip("sounds/click.wav");
  manager->PrivacyPolicyUrl = AppSettings().privacyLink;
  manager->ImageTemplate = TileTemplate();
  manager->GroupImage = GroupTemplate();
  manager->canvas = &root->gameObject();

  // The play panel: the title and the big play key, which slides away and opens the grid.
  RectTransform* play = Fill("PlayPanel", root, 0, settingsHeight + 30, 0, 0);
  RectTransform* title = Box("Title", play, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {660, 320});
  Paint(title, Color::white(), Art("title"))->preserveAspect = true;
  title->gameObject().GetComponent<Image>()->raycastTarget = false;
  engine::Button* playKey = RoundKey(play, "PlayButton", "play", {0.5f, 0.28f}, {0, 0}, 220);
  auto* slide = playKey->gameObject().AddComponent<app::animationScript>();
  slide->Scale = true;
  engine::Ref<app::animationScript> slideRef = slide;
  playKey->onClick.AddListener([slideRef] {
    if (slideRef) slideRef->ShowImageGroup();
    if (app::Manager::Instance) app::Manager::Instance->PlayClickSound();
  });
  manager->PlayPanel = &play->gameObject();

  // The other places: the picture puzzle and the studio beside the play key, the child's
  // pictures in the top corner on a wide screen; on a tall one all three in a row above the
  // play key. Each opens its screen behind the waiting overlay while it loads.
  {
    struct Door {
      const char* name;
      const char* icon;
      const char* caption;
      const char* scene;
      glm::vec2 anchor, wide, tallAt;
    };
    const glm::vec2 besidePlay{0.5f, 0.28f};
    for (const Door& d : {Door{"PuzzleButton", "puzzle", "Puzzle", kPuzzleScene, besidePlay, {-300, 10}, {-250, 300}},
                          Door{"StudioButton", "studio", "Studio", "Studio", besidePlay, {300, 10}, {0, 300}},
                          Door{"GalleryButton", "gallery", "My pictures", "MyPictures", {0, 1}, {115, -105}, {250, 300}}}) {
      const bool corner = !tall && d.anchor.y == 1;
      engine::SpritePtr icon = std::string(d.icon) == "puzzle" ? Icon(d.icon) : studio::Picture(d.icon);
      engine::Button* key = studio::RoundKey(corner ? root : play, d.name, icon, tall ? besidePlay : d.anchor,
                                             tall ? d.tallAt : d.wide, corner ? 130.0f : 150.0f);
      Label(Box("Caption", &key->transform(), {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -8}, {240, 44}), d.caption, 30, kInk,
            TextAnchor::MiddleCenter, true);
      const std::string scene = d.scene;
      key->onClick.AddListener([scene] {
        if (app::Manager::Instance) {
          app::Manager::Instance->PlayClickSound();
          if (app::Manager::Instance->panelWait) app::Manager::Instance->panelWait->SetActive(true);
        }
        engine::SceneManager::LoadScene(scene);
      });
    }
  }

  // The settings panel along the bottom: sound, privacy, rating and the other apps.
  RectTransform* settingsPanel = Box("SettingPanel", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {-40, settingsHeight});
  Round(settingsPanel, Color(1, 1, 1, 0.92f), 36);
  auto* settings = settingsPanel->gameObject().AddComponent<app::Settings>();
  // Keys and the other apps: in one row on a wide screen, keys above the apps on a tall one.
  auto keyAt = [tall](int i) { return tall ? glm::vec2(0.2f + 0.3f * static_cast<float>(i), 1) : glm::vec2(0, 0.5f); };
  auto keyPos = [tall](int i) { return tall ? glm::vec2(0, -85) : glm::vec2(90.0f + 130.0f * static_cast<float>(i), 0); };
  engine::Button* sound = RoundKey(settingsPanel, "SoundButton", "sound_on", keyAt(0), keyPos(0), 110);
  settings->soundImage = sound->transform().Find("Icon")->GetComponent<Image>();
  settings->soundOnSprite = Icon("sound_on");
  settings->soundOffSprite = Icon("sound_off");
  settings->sounds = {root->gameObject().GetComponent<engine::AudioSource>()};
  settings->buttonSound = root->gameObject().GetComponent<engine::AudioSource>();
  settings->buttonSound->clip = manager->ClickSound;
  engine::Ref<app::Settings> settingsRef = settings;
  sound->onClick.AddListener([settingsRef] {
    if (settingsRef) settingsRef->ChangeSoundState();
  });
  RoundKey(settingsPanel, "PrivacyButton", "privacy", keyAt(1), keyPos(1), 110)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.ShowPrivacyPolicyPanel(); }));
  RoundKey(settingsPanel, "RateButton", "star", keyAt(2), keyPos(2), 110)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.OnClickRateGame(); }));
  if (!tall)
    Label(Box("MoreApps", settingsPanel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {450, 0}, {170, 60}), "More apps", 28, kInk,
          TextAnchor::MiddleLeft, true);
  // Cross-promotion: the first promotional tiles of the album, each opening its link.
  if (auto* catalogue = app::SpriteManager::instance.get(); catalogue && !catalogue->albums.empty()) {
    int shown = 0;
    for (auto& tile : catalogue->albums[0].mysprite) {
      if (!tile.isAdsImage || shown == 4) continue;
      const float i = static_cast<float>(shown);
      RectTransform* box = tall ? Box("NewGame" + std::to_string(shown), settingsPanel, {0.5f, 0}, {0.5f, 0},
                                      {0.5f, 0.5f}, {(i - 1.5f) * 150.0f, 85}, {124, 124})
                                : Box("NewGame" + std::to_string(shown), settingsPanel, {0, 0.5f}, {0, 0.5f},
                                      {0.5f, 0.5f}, {700.0f + 140.0f * i, 0}, {124, 124});
      Round(box, Color::white(), 24);
      auto* icon = Paint(Fill("Icon", box, 6, 6, 6, 6), Color::white(), tile.sprite);
      icon->raycastTarget = false;
      auto* game = box->gameObject().AddComponent<app::NewGame>();
      game->Icon = icon;
      game->url = tile.ImageUrl;
      game->button = box->gameObject().AddComponent<engine::Button>();
      ++shown;
    }
  }
  manager->SettingPanel = &settingsPanel->gameObject();

  // The grid: a sideways scroll view of groups, with the pager's keys and counter above it.
  RectTransform* gridView = Fill("ImageScroll", root, 0, 0, 0, 0);
  RectTransform* header = Row("Header", gridView, 0, 110);
  RoundKey(header, "HomeButton", "home", {0, 0.5f}, {80, 0}, 90)->onClick.AddListener([] {
    if (app::Manager::Instance) app::Manager::Instance->Back();
  });
  engine::Button* prev = RoundKey(header, "PrevButton", "prev", {0.5f, 0.5f}, {-150, 0}, 90);
  engine::Button* next = RoundKey(header, "NextButton", "next", {0.5f, 0.5f}, {150, 0}, 90);
  RectTransform* counterBox = Box("Counter", header, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 80});
  Round(counterBox, Color::white(), 40)->raycastTarget = false;
  engine::Text* counter = Label(counterBox, "1/1", 34, kInk, TextAnchor::MiddleCenter, true);
  RectTransform* pages = Fill("Pages", gridView, 0, 20, 0, 120);
  pages->gameObject().AddComponent<engine::RectMask2D>();
  auto* scroll = pages->gameObject().AddComponent<engine::ScrollRect>();
  scroll->vertical = false;
  Paint(pages, Color(1, 1, 1, 0.001f));  // drags between tiles move the pages too
  RectTransform* content = Box("Content", pages, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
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
  manager->imageScroll = &gridView->gameObject();
  manager->_Group = &content->gameObject();
  manager->myScroll = scroll;
  gridView->gameObject().SetActive(false);

  // The privacy dialog.
  RectTransform* privacy = Fill("PrivacyPolicyPanel", root);
  Paint(privacy, kShade);
  RectTransform* card = Box("Card", privacy, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 470});
  Round(card, Color::white(), 36);
  Label(Row("Heading", card, 30, 60), "Your privacy", 40, kInk, TextAnchor::MiddleCenter, true);
  engine::Text* body = Label(Row("Body", card, 100, 170),
                             "Colouring Book shows a few ads to stay free. May they be chosen to suit you?", 28, kInk,
                             TextAnchor::MiddleCenter);
  body->wrap = true;
  RectTransform* answers = Box("Answers", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-60, 90});
  MakeButton(answers, "PersonalizeYes", "Yes", kTeal, 0.0f, 0.32f)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.SetPersonalizeAds(true); }));
  MakeButton(answers, "PersonalizeNo", "No thanks", kCoral, 0.34f, 0.66f)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.SetPersonalizeAds(false); }));
  MakeButton(answers, "PrivacyLink", "Read more", kGrape, 0.68f, 1.0f)
      ->onClick.AddListener(OnEvents([](app::BtnEvents& e) { e.GoToPrivacyPolicyUrl(); }));
  privacy->gameObject().SetActive(false);
  manager->PrivacyPolicyPanel = &privacy->gameObject();

  // The waiting overlay, over everything.
  RectTransform* wait = Fill("PanelWait", root);
  Paint(wait, Color(1.0f, 0.97f, 0.91f, 0.85f));
  Label(wait, "Just a moment...", 44, kInk, TextAnchor::MiddleCenter, true);
  wait->gameObject().SetActive(false);
  manager->panelWait = &wait->gameObject();
}

}  // namespace scenes
