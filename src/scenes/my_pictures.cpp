// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The "MyPictures" scene, top to bottom: the camera and the gallery's canvas; the title bar
// (home, and the page counter); the pages, one picture each on a card with its caption and a
// key that opens its page on the colouring screen, in a scroll view paged by ScrollSnapRect;
// under them the previous and next keys around the page icons; a card that says so when
// there are no pictures yet; and the waiting overlay the colouring screen loads behind. The
// arrow keys turn the pages and the back key goes home. Saved pictures are read from their
// files only when their page comes near, and let go again when it is far.
#include "scenes/my_pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "album/sprite_manager.h"
#include "album/content.h"
#include "app/manager.h"
#include "services/parent_gate.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "paging/scroll_snap_rect.h"
#include "platform/gallery.h"
#include "platform/image_codec.h"
#include "platform/preference_store.h"
#include "scenes/scene_kit.h"
#include "scenes/studio_kit.h"
#include "scenes/survivors.h"
#include "services/stored_keys.h"

namespace scenes {

namespace fs = std::filesystem;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::RectTransform;
using engine::TextAnchor;
using glm::vec2;

// [SECTION] the pictures --------------------------------------------------------------------------

// The pages whose tile shows a kept picture ("Keep it"), this run's or one restored at launch.
std::vector<PageRef> KeptPictures() {
  std::vector<PageRef> kept;
  auto* catalogue = app::SpriteManager::instance.get();
  if (!catalogue) return kept;
  for (std::size_t a = 0; a < catalogue->albums.size(); ++a) {
    const auto& tiles = catalogue->albums[a].mysprite;
    for (std::size_t t = 0; t < tiles.size(); ++t)
      if (!tiles[t].isAdsImage && tiles[t].sprite && tiles[t].hasKeptPicture())
        kept.push_back({static_cast<int>(a), static_cast<int>(t)});
  }
  return kept;
}

namespace {

constexpr const char* kAlbum = "MyArt";
constexpr std::uintmax_t kLargestFile = 64u << 20;

// The gallery album's folder, when the gallery keeps its pictures in a folder here.
fs::path GalleryFolder() {
  auto* desktop = dynamic_cast<platform::DesktopGallery*>(&platform::Gallery::Instance());
  if (!desktop || desktop->picturesFolder().empty()) return {};
  return fs::path(desktop->picturesFolder()) / kAlbum;
}

bool IsPng(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png";
}

}  // namespace

std::vector<std::string> SavedPictures() {
  struct Found {
    fs::file_time_type when;
    std::string path;
  };
  std::vector<Found> found;
  const fs::path folder = GalleryFolder();
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return {};
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileError;
    if (!it->is_regular_file(fileError) || !IsPng(it->path())) continue;
    found.push_back({it->last_write_time(fileError), it->path().string()});
  }
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.when != b.when ? a.when > b.when : a.path > b.path;
  });
  std::vector<std::string> paths;
  for (const Found& f : found) {
    if (static_cast<int>(paths.size()) == kMostSavedPictures) break;
    paths.push_back(f.path);
  }
  return paths;
}

namespace {

// The dark pixels of a page's line art (its outlines) and some of its paper, sampled evenly:
// a picture coloured on the page keeps the outlines black and most of the paper not.
struct PageSamples {
  std::vector<glm::vec2> dark, light;  // as fractions of the page's size
};

const PageSamples& SamplesOf(const engine::Texture2D& page) {
  static std::map<const engine::Texture2D*, PageSamples> cache;
  auto it = cache.find(&page);
  if (it != cache.end()) return it->second;
  PageSamples s;
  const int w = page.width(), h = page.height();
  const auto px = page.data();
  constexpr int kStep = 7;  // a prime stride, so rows do not line up with the drawing
  for (std::size_t i = 0; i < px.size() && (s.dark.size() < 4000 || s.light.size() < 1000); i += kStep) {
    const Color32 c = px[i];
    const glm::vec2 at{(static_cast<float>(i % static_cast<std::size_t>(w)) + 0.5f) / static_cast<float>(w),
                       (static_cast<float>(i / static_cast<std::size_t>(w)) + 0.5f) / static_cast<float>(h)};
    if (c.r < 128 && c.g < 128 && c.b < 128) {
      if (s.dark.size() < 4000) s.dark.push_back(at);
    } else if (s.light.size() < 1000) {
      s.light.push_back(at);
    }
  }
  return cache.emplace(&page, std::move(s)).first->second;
}

bool Black(const engine::Texture2D& t, glm::vec2 at) {
  const Color32 c = t.GetPixel32(static_cast<int>(at.x * static_cast<float>(t.width())),
                                 static_cast<int>(at.y * static_cast<float>(t.height())));
  return c.r < 48 && c.g < 48 && c.b < 48;
}

}  // namespace

PageRef MatchPage(const engine::Texture2D& picture) {
  PageRef best;
  auto* catalogue = app::SpriteManager::instance.get();
  if (!catalogue || picture.width() == 0) return best;
  float bestScore = 0.9f;  // nine outline samples in ten must be black
  for (std::size_t a = 0; a < catalogue->albums.size(); ++a) {
    const auto& tiles = catalogue->albums[a].mysprite;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      if (tiles[t].isAdsImage || !tiles[t].sprite || !tiles[t].sprite->texture) continue;
      const PageSamples& s = SamplesOf(*tiles[t].sprite->texture);
      if (s.dark.empty()) continue;
      int dark = 0, light = 0;
      for (glm::vec2 at : s.dark) dark += Black(picture, at);
      for (glm::vec2 at : s.light) light += Black(picture, at);
      const float score = static_cast<float>(dark) / static_cast<float>(s.dark.size());
      // A picture painted black all over matches every page's outlines: its paper must show.
      const bool paper = s.light.empty() || light * 2 < static_cast<int>(s.light.size());
      if (paper && score > bestScore) {
        bestScore = score;
        best = {static_cast<int>(a), static_cast<int>(t)};
      }
    }
  }
  return best;
}

namespace {

// "My img_0302090507.png" was saved on 3 February at 09:05.
std::string SavedCaption(const std::string& path) {
  static const char* months[] = {N_("January"), N_("February"), N_("March"),     N_("April"),
                                 N_("May"),     N_("June"),     N_("July"),      N_("August"),
                                 N_("September"), N_("October"), N_("November"), N_("December")};
  const std::string name = fs::path(path).stem().string();
  const std::string prefix = "My img_";
  if (name.size() == prefix.size() + 10 && name.compare(0, prefix.size(), prefix) == 0 &&
      std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const std::string d = name.substr(prefix.size());
    const int day = std::stoi(d.substr(0, 2)), month = std::stoi(d.substr(2, 2));
    if (day >= 1 && day <= 31 && month >= 1 && month <= 12)
      // TRANSLATORS: {day} is a number, {month} a month's name, {time} like 09:05.
      return tr("Saved on {day} {month} at {time}", {{"day", std::to_string(day)},
                                                     {"month", tr(months[month - 1])},
                                                     {"time", d.substr(4, 2) + ":" + d.substr(6, 2)}});
  }
  return tr("Saved as {name}", {{"name", name}});
}

// A round dot of one colour, for the page icons.
engine::SpritePtr Dot(int side, Color colour) {
  auto t = std::make_shared<engine::Texture2D>(side, side);
  const float c = static_cast<float>(side) * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
      const float a = std::clamp(c - d, 0.0f, 1.0f);
      t->data()[static_cast<std::size_t>(y) * side + x] = Color32(Color(colour.r, colour.g, colour.b, a));
    }
  t->MarkChanged({0, 0, side, side});
  t->Apply();
  return engine::Sprite::Create(t);
}

// [SECTION] a page --------------------------------------------------------------------------------

// One picture on its page: kept pictures show the album's picture, saved ones are read from
// their file while their page is near.
class GalleryPicture : public engine::Component {
 public:
  std::string file;  // a saved picture; empty for a kept one
  PageRef page;      // the album page it was coloured on; tile -1 while unknown or none
  int index = 0;     // its page in the gallery
  Ref<Image> picture;
  Ref<engine::Text> caption;
  Ref<engine::Text> note;  // why it cannot be opened or shown
  Ref<app::ScrollSnapRect> pager;

  void LateUpdate() override {
    if (file.empty() || !pager) return;
    const int distance = std::abs(pager->GetNearestPage() - index);
    if (distance <= 1 && !loaded_) Load();
    if (distance > 2 && loaded_ && picture) {
      picture->sprite = nullptr;  // far away: let the pixels go, they are read again when near
      loaded_ = false;
    }
  }

  void Open() {
    if (!file.empty() && !loaded_) Load();
    if (page.tile < 0) {
      if (note && !unreadable_) note->text = tr("This picture has no page to colour here");
      return;
    }
    if (app::Manager* menu = app::Manager::Instance.get()) menu->GoToPlay(page.album, page.tile);
  }

 private:
  void Load() {
    loaded_ = true;
    std::error_code ec;
    const auto bytes = fs::file_size(file, ec);
    std::string why;
    if (ec) {
      why = "it cannot be read";
    } else if (bytes > kLargestFile) {
      why = "it is too big";
    } else {
      std::ifstream in(file, std::ios::binary);
      std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
      auto texture = std::make_shared<engine::Texture2D>(1, 1);
      if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        why = "it cannot be read";
      } else if (!platform::CheckImage(data, why, platform::kPageImageLimits) || !texture->LoadImage(data, &why)) {
        why = "it is not a picture this app can read (" + why + ")";
      } else {
        texture->name = fs::path(file).stem().string();
        if (picture) picture->sprite = engine::Sprite::Create(texture);
        if (page.tile < 0) page = MatchPage(*texture);
        return;
      }
    }
    engine::Debug::LogWarning("My pictures: '" + file + "' is not shown: " + why);
    unreadable_ = true;
    if (note) note->text = tr("This picture cannot be shown");
  }
  bool loaded_ = false;
  bool unreadable_ = false;
};

// The gallery's controller: keys, and the layout of the pages when the screen changes.
class GalleryScreen : public engine::Component {
 public:
  Ref<app::ScrollSnapRect> pager;
  Ref<RectTransform> view;
  Ref<RectTransform> icons;
  Ref<engine::AudioSource> sound;

  // After the pager has laid the pages out, before the first frame is drawn.
  void Start() override { Relayout(); }

  void Update() override {
    if (app::BackPressed()) Home();
    if (!pager) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) pager->NextScreen();
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) pager->PreviousScreen();
  }

  void Home() {
    studio::Click(sound);
    engine::SceneManager::LoadScene("Main");
  }

  // Every page as big as the view, its picture as big as fits above its caption.
  void Relayout() {
    if (!view || !pager || !pager->_container) return;
    const vec2 size = view->rect().size();
    RectTransform* content = pager->_container.get();
    for (int i = 0; i < content->childCount(); ++i) {
      auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
      if (!page) continue;
      page->SetSizeDelta(size);
      // The card fits its picture, with room for the caption and the key under it.
      auto* card = dynamic_cast<RectTransform*>(page->Find("Card"));
      auto* frame = card ? dynamic_cast<RectTransform*>(card->Find("Frame")) : nullptr;
      if (!card || !frame) continue;
      const float side = std::max(40.0f, std::min(size.x - 120, size.y - 48 - 36 - 176));
      frame->SetSizeDelta({side, side});
      card->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      card->SetSizeDelta({std::min(size.x - 48, std::max(side + 200, 560.0f)), std::min(size.y - 48, side + 36 + 190)});
      card->SetAnchoredPosition({0, 0});
    }
    const int current = pager->_currentPage;
    pager->SetPagePositions();
    pager->SetPage(current);
    // The icons in a row under the pages, closer together when there are many.
    if (icons) {
      const int n = icons->childCount();
      const float pitch = n > 0 ? std::min(44.0f, (icons->rect().width - 20) / static_cast<float>(n)) : 0;
      for (int i = 0; i < n; ++i)
        if (auto* dot = dynamic_cast<RectTransform*>(icons->GetChild(i)))
          dot->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * pitch, 0});
    }
  }
};

RectTransform* Card(const std::string& name, engine::Transform* parent) {
  RectTransform* card = Fill(name, parent, 24, 24, 24, 24);
  Round(card, kTrack, 36);
  Round(Fill("Face", card, 4, 4, 4, 4), Color::white(), 32)->raycastTarget = false;
  return card;
}

// One page: the card with the picture, its caption, a note line and the key that opens it.
GameObject* PicturePage(RectTransform* content, int index, const engine::SpritePtr& kept, const std::string& file,
                        PageRef coloured) {
  RectTransform* page = RectTransform::Create("Picture" + std::to_string(index), content);
  RectTransform* card = Card("Card", page);
  RectTransform* frame = Box("Frame", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -36}, {400, 400});
  Round(frame, kTrack, 16)->raycastTarget = false;
  RectTransform* shown = Fill("PictureImage" + std::to_string(index), frame, 6, 6, 6, 6);
  Image* image = Paint(shown, Color::white(), kept);
  image->preserveAspect = true;
  auto* picture = page->gameObject().AddComponent<GalleryPicture>();
  picture->file = file;
  picture->page = coloured;
  picture->index = index;
  picture->picture = image;
  picture->caption = Label(Box("Caption", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 118}, {-40, 44}),
                           file.empty() ? tr("Kept in the album") : SavedCaption(file), 30, kInk, TextAnchor::MiddleCenter, true);
  picture->note = Label(Box("Note", card, {0, 0}, {1, 0}, {0.5f, 0}, {0, 84}, {-40, 32}), "", 24, kCoral,
                        TextAnchor::MiddleCenter);
  Ref<GalleryPicture> self = picture;
  auto open = [self] {
    if (self) self->Open();
  };
  shown->gameObject().AddComponent<engine::Button>()->onClick.AddListener(open);
  RectTransform* key = Box("OpenPicture" + std::to_string(index), card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {300, 64});
  Round(key, kTeal, 32);
  Paint(Box("Icon", key, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {48, 48}), Color::white(), Icon("brush"))
      ->raycastTarget = false;
  Label(Fill("Caption", key, 60, 0, 10, 0), tr("Colour this page"), 26, Color::white(), TextAnchor::MiddleCenter, true);
  key->gameObject().AddComponent<engine::Button>()->onClick.AddListener(open);
  return &page->gameObject();
}

// What the gallery shows with no pictures: an empty frame and a word on how to fill it.
void EmptyCard(RectTransform* body) {
  RectTransform* card = Box("EmptyGallery", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 600});
  Round(card, kTrack, 40);
  Round(Fill("Face", card, 4, 4, 4, 4), Color::white(), 36)->raycastTarget = false;
  Paint(Box("Art", card, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -30}, {260, 260}), Color::white(), studio::Picture("empty"))
      ->raycastTarget = false;
  Label(Box("Heading", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -300}, {-40, 56}), tr("No pictures yet"), 44, kInk,
        TextAnchor::MiddleCenter, true);
  engine::Text* body2 = Label(Box("Body", card, {0, 1}, {1, 1}, {0.5f, 1}, {0, -366}, {-80, 100}),
                              tr("Colour a page, then tap the tick to keep it or save it with the share key. "
                                 "Your pictures will wait for you here."),
                              28, kInk, TextAnchor::MiddleCenter);
  body2->wrap = true;
  RectTransform* start = Box("StartColouring", card, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 34}, {340, 76});
  Round(start, kTeal, 38);
  Label(start, tr("Start colouring"), 32, Color::white(), TextAnchor::MiddleCenter, true);
  start->gameObject().AddComponent<engine::Button>()->onClick.AddListener([] {
    // Back on the album's grid, as the colouring screen's home key goes.
    app::StoredKeys::FirstStart.Write(1);
    engine::SceneManager::LoadScene("Main");
  });
}

}  // namespace

// [SECTION] the scene -------------------------------------------------------------------------------

void BuildMyPictures(engine::Scene& /*scene*/) {
  MakeSurvivors();

  studio::MainCamera();

  RectTransform* root = studio::ScreenCanvas("Canvas", nullptr);
  Paint(Fill("Background", root), Color::white(), Art("background"))->raycastTarget = false;
  // The album menu's controller opens pages (behind its waiting overlay) and clicks the keys.
  auto* menu = root->gameObject().AddComponent<app::Manager>();
  menu->ClickSound = app::Content::LoadClip("sounds/click.ogg");
  auto* screen = root->gameObject().AddComponent<GalleryScreen>();
  screen->sound = studio::ScreenSound(root->gameObject());
  menu->canvas = &root->gameObject();
  Ref<GalleryScreen> self = screen;
  RectTransform* bar = studio::TitleBar(root, tr("My pictures"), [self] {
    if (self) self->Home();
  });
  RectTransform* body = Fill("Body", root, 0, 0, 0, 104);

  // The pictures: kept ones first, in album order, then saved ones, newest first.
  struct Entry {
    engine::SpritePtr kept;
    std::string file;
    PageRef page;
  };
  std::vector<Entry> entries;
  if (auto* catalogue = app::SpriteManager::instance.get())
    for (const PageRef& p : KeptPictures())
      entries.push_back({catalogue->albums[static_cast<std::size_t>(p.album)].mysprite[static_cast<std::size_t>(p.tile)].sprite, "", p});
  for (const std::string& f : SavedPictures()) entries.push_back({nullptr, f, {}});

  if (entries.empty()) {
    EmptyCard(body);
  } else {
    RectTransform* counterBox = Box("Counter", bar, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-32, 0}, {170, 72});
    Round(counterBox, kTrack, 36)->raycastTarget = false;
    engine::Text* counter = Label(counterBox, "1/1", 34, kInk, TextAnchor::MiddleCenter, true);

    RectTransform* pages = Fill("Pages", body, 0, 110, 0, 0);
    pages->gameObject().AddComponent<engine::RectMask2D>();
    Paint(pages, Color(1, 1, 1, 0.001f));  // drags between the cards turn the pages too
    auto* scroll = pages->gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;  // the pager glides the pages itself
    RectTransform* content = Box("Content", pages, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scroll->content = content;

    RectTransform* strip = Box("PageStrip", body, {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 100});
    engine::Button* prev = studio::RoundKey(strip, "PrevButton", Icon("prev"), {0, 0.5f}, {70, 0}, 84);
    engine::Button* next = studio::RoundKey(strip, "NextButton", Icon("next"), {1, 0.5f}, {-70, 0}, 84);
    RectTransform* icons = Box("PageIcons", strip, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-260, 40});
    const engine::SpritePtr selected = Dot(28, kTeal), unselected = Dot(18, Color(0.80f, 0.78f, 0.75f));

    auto* pager = pages->gameObject().AddComponent<app::ScrollSnapRect>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      GameObject* page = PicturePage(content, static_cast<int>(i), entries[i].kept, entries[i].file, entries[i].page);
      page->GetComponent<GalleryPicture>()->pager = pager;
      RectTransform* dot = Box("Icon" + std::to_string(i), icons, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {18, 18});
      Paint(dot, Color::white(), unselected)->raycastTarget = false;
    }
    pager->prevButton = &prev->gameObject();
    pager->nextButton = &next->gameObject();
    pager->selectedPage = selected;
    pager->unselectedPage = unselected;
    pager->pageSelectionIcons = icons;
    pager->CountTextbox = counter;
    screen->pager = pager;
    screen->view = pages;
    screen->icons = icons;
    root->gameObject().GetComponent<studio::ShapeFollower>()->relayout = [self](bool) {
      if (self) self->Relayout();
    };
  }

  // The waiting overlay, over everything, while the colouring screen loads.
  RectTransform* wait = Fill("PanelWait", root);
  Paint(wait, Color(1.0f, 0.97f, 0.91f, 0.85f));
  Label(wait, tr("Just a moment..."), 44, kInk, TextAnchor::MiddleCenter, true);
  wait->gameObject().SetActive(false);
  menu->panelWait = &wait->gameObject();
}

}  // namespace scenes
