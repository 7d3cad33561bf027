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
#include <utility>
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
#include "engine/ui/screen_layout.h"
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
namespace ly = engine::layout;
using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Ref;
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
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.when != b.when ? a.when > b.when : a.path > b.path; });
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
  // Read from a private copy, so the album's page stays as it was (undecoded, or released
  // after its upload) rather than holding its decoded pixels for the rest of the run.
  engine::Texture2D copy(0, 0);
  copy.CopyFrom(page);
  const auto px = std::as_const(copy).data();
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
  static const char* months[] = {N_("January"),   N_("February"), N_("March"),    N_("April"),
                                 N_("May"),       N_("June"),     N_("July"),     N_("August"),
                                 N_("September"), N_("October"),  N_("November"), N_("December")};
  const std::string name = fs::path(path).stem().string();
  const std::string prefix = "My img_";
  if (name.size() == prefix.size() + 10 && name.compare(0, prefix.size(), prefix) == 0 &&
      std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                  [](char c) { return c >= '0' && c <= '9'; })) {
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
  // The parts of its card, for the page's description.
  Ref<RectTransform> card, frame, captionBox, noteBox, key;

  // The card as big as the page allows: the picture as big as fits above its caption, note
  // and key.
  ly::Node Describe(glm::vec2 size, const ly::GalleryMeasures& m) const {
    const float side = std::max(
        m.leastFrame, std::min(size.x - 2 * m.frameBeside, size.y - 2 * m.cardMargin - m.frameTop - m.belowFrameLeast));
    const glm::vec2 cardSize{std::min(size.x - 2 * m.cardMargin, std::max(side + 2 * m.cardBeside, m.leastCardWidth)),
                             std::min(size.y - 2 * m.cardMargin, side + m.frameTop + m.belowFrame)};
    const auto line = [&](RectTransform* rt, float height) {
      return ly::Stack({ly::Item(rt)}).Height(ly::Fixed(height)).Pad(m.captionInset, 0);
    };
    return ly::Item(card.get())
        .Size(cardSize.x, cardSize.y)
        .Content(ly::Column({ly::Spacer(ly::Fixed(m.frameTop)), ly::Item(frame.get()).Square(side), ly::Spacer(),
                             line(captionBox.get(), m.captionHeight), ly::Spacer(ly::Fixed(m.noteGap)),
                             line(noteBox.get(), m.noteHeight), ly::Item(key.get()).Size(m.openKey.x, m.openKey.y),
                             ly::Spacer(ly::Fixed(m.keyBottom))}));
  }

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

// The gallery's controller: keys, and the pages laid out again when the screen changes.
class GalleryScreen : public engine::Component {
 public:
  Ref<app::ScrollSnapRect> pager;
  Ref<RectTransform> view;
  Ref<engine::AudioSource> sound;
  Ref<ly::ScreenLayout> layout;

  // After the pager has laid the pages out, before the first frame is drawn.
  void Start() override {
    if (layout) layout->Relayout();
  }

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

  // What the pager owns, after the screen's description: every page as big as the view, its
  // card described inside it, and the pages in their places again on the same page.
  void LayOutPages(const ly::GalleryMeasures& m) {
    if (!view || !pager || !pager->_container) return;
    const vec2 size = view->rect().size();
    RectTransform* content = pager->_container.get();
    for (int i = 0; i < content->childCount(); ++i) {
      auto* page = dynamic_cast<RectTransform*>(content->GetChild(i));
      auto* picture = page ? page->GetComponent<GalleryPicture>() : nullptr;
      if (!picture) continue;
      page->SetSizeDelta(size);
      ly::Apply(picture->Describe(size, m), *page);
    }
    const int current = pager->_currentPage;
    pager->SetPagePositions();
    pager->SetPage(current);
  }
};

RectTransform* Card(const std::string& name, engine::Transform* parent, float corner, float rim) {
  RectTransform* card = RectTransform::Create(name, parent);
  Round(card, kTrack, corner);
  Round(Fill("Face", card, rim, rim, rim, rim), Color::white(), corner - rim)->raycastTarget = false;
  return card;
}

// One page: the card with the picture, its caption, a note line and the key that opens it.
GameObject* PicturePage(RectTransform* content, int index, const engine::SpritePtr& kept, const std::string& file,
                        PageRef coloured, const ly::GalleryMeasures& m) {
  RectTransform* page = RectTransform::Create("Picture" + std::to_string(index), content);
  RectTransform* card = Card("Card", page, m.cardCorner, m.cardRim);
  RectTransform* frame = RectTransform::Create("Frame", card);
  Round(frame, kTrack, m.frameCorner)->raycastTarget = false;
  const float inset = m.frameInset;
  RectTransform* shown = Fill("PictureImage" + std::to_string(index), frame, inset, inset, inset, inset);
  Image* image = Paint(shown, Color::white(), kept);
  image->preserveAspect = true;
  auto* picture = page->gameObject().AddComponent<GalleryPicture>();
  picture->file = file;
  picture->page = coloured;
  picture->index = index;
  picture->picture = image;
  picture->card = card;
  picture->frame = frame;
  picture->captionBox = RectTransform::Create("Caption", card);
  picture->caption = Label(picture->captionBox.get(), file.empty() ? tr("Kept in the album") : SavedCaption(file),
                           m.textCaption, kInk, TextAnchor::MiddleCenter, true);
  picture->noteBox = RectTransform::Create("Note", card);
  picture->note = Label(picture->noteBox.get(), "", m.textNote, kCoral, TextAnchor::MiddleCenter);
  Ref<GalleryPicture> self = picture;
  auto open = [self] {
    if (self) self->Open();
  };
  shown->gameObject().AddComponent<engine::Button>()->onClick.AddListener(open);
  RectTransform* key = RectTransform::Create("OpenPicture" + std::to_string(index), card);
  picture->key = key;
  Round(key, kTeal, m.openKey.y * 0.5f);
  Paint(Box("Icon", key, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {m.openIconInset, 0}, {m.openIcon, m.openIcon}),
        Color::white(), Icon("brush"))
      ->raycastTarget = false;
  Label(Fill("Caption", key, m.openCaptionLeft, 0, m.openCaptionRight, 0), tr("Colour this page"), m.textKey,
        Color::white(), TextAnchor::MiddleCenter, true);
  key->gameObject().AddComponent<engine::Button>()->onClick.AddListener(open);
  return &page->gameObject();
}

// The objects the screen's description places.
struct GalleryObjects {
  RectTransform *bar, *body, *counter = nullptr;
  RectTransform *pages = nullptr, *strip = nullptr, *prev = nullptr, *next = nullptr, *icons = nullptr;
  std::vector<RectTransform*> dots;
  RectTransform *empty = nullptr, *art = nullptr, *heading = nullptr, *text = nullptr, *start = nullptr;
};

// The screen, described once: the title bar with the page counter on its right; the pages
// over the strip of the previous and next keys around the page icons (closer together when
// there are many); or, with no pictures, the card that says so.
ly::Node DescribeGallery(const GalleryObjects& o, const ly::Context& c) {
  const ly::GalleryMeasures& m = c.theme.gallery;
  ly::Node bar = ly::Item(o.bar).Height(ly::Fixed(c.theme.titleBarHeight));
  ly::Node body = ly::Item(o.body);
  if (o.counter)
    bar.Content(
        ly::Row({ly::Spacer(), ly::Item(o.counter).Size(m.counter.x, m.counter.y)}).Pad({0, 0, m.counterInset, 0}));
  if (o.pages) {
    const float icons = c.size.x - 2 * m.iconsInset;
    const float n = static_cast<float>(o.dots.size());
    const float pitch = n > 0 ? std::min(m.iconPitch, (icons - m.iconsEnd * 2) / n) : 0;
    std::vector<ly::Node> dots;
    // Each icon keeps its size: the pager shows the current page's bigger.
    for (RectTransform* dot : o.dots)
      dots.push_back(ly::Stack({ly::Item(dot).Size(ly::Fit(), ly::Fit())}).Width(ly::Fixed(pitch)));
    body.Content(ly::Column({
        ly::Item(o.pages),
        ly::Item(o.strip)
            .Height(ly::Fixed(m.stripHeight))
            .Content(ly::Row({ly::Item(o.prev).Square(m.stepKey), ly::Spacer(),
                              ly::Item(o.icons)
                                  .Size(ly::Fixed(icons), ly::Fixed(m.iconsHeight))
                                  .Content(ly::Row(std::move(dots)).Justify(ly::Align::Center)),
                              ly::Spacer(), ly::Item(o.next).Square(m.stepKey)})
                         .Pad(m.stepKeyInset, 0)),
        ly::Spacer(ly::Fixed(m.stripBottom)),
    }));
  } else if (o.empty) {
    const auto line = [&](RectTransform* rt, float height, float inset) {
      return ly::Stack({ly::Item(rt)}).Height(ly::Fixed(height)).Pad(inset, 0);
    };
    body.Content(
        ly::Item(o.empty)
            .Size(m.emptyCard.x, m.emptyCard.y)
            .Content(ly::Column(
                {ly::Spacer(ly::Fixed(m.emptyArtTop)), ly::Item(o.art).Square(m.emptyArt),
                 ly::Spacer(ly::Fixed(m.emptyHeadingGap)), line(o.heading, m.emptyHeadingHeight, m.emptyHeadingInset),
                 ly::Spacer(ly::Fixed(m.emptyBodyGap)), line(o.text, m.emptyBodyHeight, m.emptyBodyInset), ly::Spacer(),
                 ly::Item(o.start).Size(m.startKey.x, m.startKey.y), ly::Spacer(ly::Fixed(m.emptyKeyBottom))})));
  }
  return ly::Column({std::move(bar), std::move(body)});
}

// What the gallery shows with no pictures: an empty frame and a word on how to fill it.
void EmptyCard(RectTransform* body, const ly::GalleryMeasures& m, GalleryObjects& o) {
  RectTransform* card = o.empty = RectTransform::Create("EmptyGallery", body);
  Round(card, kTrack, m.emptyCorner);
  Round(Fill("Face", card, m.cardRim, m.cardRim, m.cardRim, m.cardRim), Color::white(), m.emptyCorner - m.cardRim)
      ->raycastTarget = false;
  Paint(o.art = RectTransform::Create("Art", card), Color::white(), studio::Picture("empty"))->raycastTarget = false;
  Label(o.heading = RectTransform::Create("Heading", card), tr("No pictures yet"), m.textEmptyHeading, kInk,
        TextAnchor::MiddleCenter, true);
  engine::Text* body2 = Label(o.text = RectTransform::Create("Body", card),
                              tr("Colour a page, then tap the tick to keep it or save it with the share key. "
                                 "Your pictures will wait for you here."),
                              m.textEmptyBody, kInk, TextAnchor::MiddleCenter);
  body2->wrap = true;
  RectTransform* start = o.start = RectTransform::Create("StartColouring", card);
  Round(start, kTeal, m.startKey.y * 0.5f);
  Label(start, tr("Start colouring"), m.textStartKey, Color::white(), TextAnchor::MiddleCenter, true);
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

  RectTransform* root = studio::LaidOutCanvas("Canvas", nullptr);
  const ly::GalleryMeasures& m = ly::Theme::Current().gallery;
  GalleryObjects o{};
  Paint(Fill("Background", root), Color::white(), Art("background"))->raycastTarget = false;
  // The album menu's controller opens pages (behind its waiting overlay) and clicks the keys.
  auto* menu = root->gameObject().AddComponent<app::Manager>();
  menu->ClickSound = app::Content::LoadClip("sounds/click.ogg");
  auto* screen = root->gameObject().AddComponent<GalleryScreen>();
  screen->sound = studio::ScreenSound(root->gameObject());
  menu->canvas = &root->gameObject();
  Ref<GalleryScreen> self = screen;
  RectTransform* bar = o.bar = studio::TitleBar(root, tr("My pictures"), [self] {
    if (self) self->Home();
  });
  RectTransform* body = o.body = RectTransform::Create("Body", root);

  // The pictures: kept ones first, in album order, then saved ones, newest first.
  struct Entry {
    engine::SpritePtr kept;
    std::string file;
    PageRef page;
  };
  std::vector<Entry> entries;
  if (auto* catalogue = app::SpriteManager::instance.get())
    for (const PageRef& p : KeptPictures())
      entries.push_back(
          {catalogue->albums[static_cast<std::size_t>(p.album)].mysprite[static_cast<std::size_t>(p.tile)].sprite, "",
           p});
  for (const std::string& f : SavedPictures()) entries.push_back({nullptr, f, {}});

  if (entries.empty()) {
    EmptyCard(body, m, o);
  } else {
    RectTransform* counterBox = o.counter = RectTransform::Create("Counter", bar);
    Round(counterBox, kTrack, m.counterCorner)->raycastTarget = false;
    engine::Text* counter =
        Label(counterBox, "1/1", static_cast<int>(m.textCounter), kInk, TextAnchor::MiddleCenter, true);

    RectTransform* pages = o.pages = RectTransform::Create("Pages", body);
    pages->gameObject().AddComponent<engine::RectMask2D>();
    Paint(pages, Color(1, 1, 1, 0.001f));  // drags between the cards turn the pages too
    auto* scroll = pages->gameObject().AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;  // the pager glides the pages itself
    RectTransform* content = Box("Content", pages, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    scroll->content = content;

    RectTransform* strip = o.strip = RectTransform::Create("PageStrip", body);
    engine::Button* prev = studio::RoundKey(strip, "PrevButton", Icon("prev"), m.stepKey);
    engine::Button* next = studio::RoundKey(strip, "NextButton", Icon("next"), m.stepKey);
    o.prev = &dynamic_cast<RectTransform&>(prev->transform());
    o.next = &dynamic_cast<RectTransform&>(next->transform());
    RectTransform* icons = o.icons = RectTransform::Create("PageIcons", strip);
    const engine::SpritePtr selected = Dot(static_cast<int>(m.selectedIcon), kTeal),
                            unselected = Dot(static_cast<int>(m.icon), Color(0.80f, 0.78f, 0.75f));

    auto* pager = pages->gameObject().AddComponent<app::ScrollSnapRect>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      GameObject* page =
          PicturePage(content, static_cast<int>(i), entries[i].kept, entries[i].file, entries[i].page, m);
      page->GetComponent<GalleryPicture>()->pager = pager;
      RectTransform* dot = RectTransform::Create("Icon" + std::to_string(i), icons);
      dot->SetSizeDelta({m.icon, m.icon});
      Paint(dot, Color::white(), unselected)->raycastTarget = false;
      o.dots.push_back(dot);
    }
    pager->prevButton = &prev->gameObject();
    pager->nextButton = &next->gameObject();
    pager->selectedPage = selected;
    pager->unselectedPage = unselected;
    pager->pageSelectionIcons = icons;
    pager->CountTextbox = counter;
    screen->pager = pager;
    screen->view = pages;
  }

  // The waiting overlay, over everything, while the colouring screen loads.
  RectTransform* wait = Fill("PanelWait", root);
  Paint(wait, Color(1.0f, 0.97f, 0.91f, 0.85f));
  Label(wait, tr("Just a moment..."), m.textWait, kInk, TextAnchor::MiddleCenter, true);
  wait->gameObject().SetActive(false);
  menu->panelWait = &wait->gameObject();

  // The screen follows the window through its description; the pager's pages after it.
  auto* layout = root->gameObject().GetComponent<ly::ScreenLayout>();
  layout->describe = [o](const ly::Context& c) { return DescribeGallery(o, c); };
  layout->after = [self](const ly::Context& c) {
    if (self) self->LayOutPages(c.theme.gallery);
  };
  screen->layout = layout;
  layout->Relayout();
}

}  // namespace scenes
