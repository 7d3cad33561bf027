// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "album/my_pages.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <system_error>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "album/page_import.h"
#include "album/content.h"
#include "engine/core/debug.h"
#include "engine/input/input.h"
#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/regular_file.h"
#include "services/feedback_toast.h"
#include "services/stored_keys.h"

namespace app {

namespace fs = std::filesystem;

struct MyPages::Job {
  std::string source;     // the path as asked
  std::string inboxName;  // the name in the "My pages" folder, when it came from there
  std::string seenValue;  // that file's size and time, remembered once it is imported
  int firstTile = 0;      // the first number to try for the page's file
  // Filled on the worker.
  PageImport result;
  int tile = -1;
  std::string written, error;
};

namespace {

std::deque<std::shared_ptr<MyPages::Job>>& Queue() {
  static std::deque<std::shared_ptr<MyPages::Job>> queue;
  return queue;
}
std::shared_ptr<MyPages::Job> running;
std::atomic<float> runningProgress{0};
int nextTile = 0;                 // no page file has this number or any after it
std::set<std::string> saidBefore;  // messages the notice band has shown this run

// The keywords under which a page file carries its title and, when it was made of a picture of
// the "My pages" folder, that picture's name and "<bytes> <modified>" on two lines.
constexpr const char* kTitleText = "Title";
constexpr const char* kSourceText = "Source";

std::string TitleKey(int tile) { return StoredKeys::MyPageTitle(tile); }
std::string SeenKey(const std::string& name) { return StoredKeys::MyPageSeen(name); }

// The name a file shows as: its last component, without folders.
std::string ShownName(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.empty() ? path : name;
}

// The title a page takes from its picture's file name.
std::string TitleOf(const std::string& path) {
  std::string stem = fs::path(path).stem().string();
  std::replace(stem.begin(), stem.end(), '_', ' ');
  // At most 40 bytes, never cutting a letter of several bytes in two.
  if (stem.size() > 40) {
    std::size_t n = 40;
    while (n > 0 && (static_cast<unsigned char>(stem[n]) & 0xC0) == 0x80) --n;
    stem.resize(n);
  }
  return stem;
}

// "<bytes> <modified>" of a file: a picture of the folder changed since it was imported is
// imported again.
std::string Fingerprint(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(file, ec);
  if (ec) return {};
  return std::to_string(size) + " " + std::to_string(static_cast<long long>(time.time_since_epoch().count()));
}

SpriteManager::Album& Album(SpriteManager& catalogue) {
  if (catalogue.albums.size() <= static_cast<std::size_t>(MyPages::kAlbum))
    catalogue.albums.resize(static_cast<std::size_t>(MyPages::kAlbum) + 1);
  SpriteManager::Album& album = catalogue.albums[static_cast<std::size_t>(MyPages::kAlbum)];
  album.name = MyPages::kAlbumName;
  return album;
}

// The page's tile in the album, from its file (read when first shown).
bool PlacePage(SpriteManager& catalogue, int tile, const std::string& file, std::string& why) {
  bool readable = false;
  engine::SpritePtr sprite = Content::LoadSpriteFile(file, readable, why, platform::kPageImageLimits);
  if (!sprite) return false;
  // The page's name keys its blank picture in the store: one of its own, apart from the
  // catalogue's page names.
  sprite->texture->name = StoredKeys::MyPagePicture(sprite->texture->name);
  sprite->name = sprite->texture->name;
  SpriteManager::Album& album = Album(catalogue);
  if (album.mysprite.size() <= static_cast<std::size_t>(tile)) album.mysprite.resize(static_cast<std::size_t>(tile) + 1);
  SpriteManager::SpriteShape& shape = album.mysprite[static_cast<std::size_t>(tile)];
  shape = SpriteManager::SpriteShape{};
  shape.sprite = sprite;
  shape.title = platform::PreferenceStore::Instance().GetString(TitleKey(tile));
  return true;
}

// Removes every stored key of the page's work (picture, history, kept picture, steps) and
// its blank picture's.
void ForgetWork(int tile) {
  auto& store = platform::PreferenceStore::Instance();
  const std::string prefix = PageArchive::Prefix(MyPages::kAlbum, tile);
  for (const std::string& key : store.Keys())
    if (key.compare(0, prefix.size(), prefix) == 0) store.DeleteKey(key);
  const std::string file = MyPages::PageFileName(tile);
  store.DeleteKey(StoredKeys::MyPagePicture(file.substr(0, file.find_last_of('.'))));
}

// Says on screen (the notice band) and in the log why a file did not become a page. The band
// says each text once a run, so a file dropped again shows its reason on the card instead.
void SayProblem(const std::string& message) {
  if (saidBefore.insert(message).second) {
    platform::log::Notice(platform::log::Level::Error, message);
    return;
  }
  engine::Debug::LogError(message);
  FeedbackToast::Show(Feedback::SaveFailed, message);
}

}  // namespace

fs::path MyPages::InboxFolder() { return fs::path(platform::AppServices::Instance().dataFolder()) / kInboxName; }
fs::path MyPages::PagesFolder() { return fs::path(platform::AppServices::Instance().dataFolder()) / "pages"; }

std::string MyPages::PageFileName(int tile) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%04d.png", tile);
  return name;
}

int MyPages::TileOfFileName(const std::string& name) {
  constexpr std::string_view head = "page-", tail = ".png";
  if (name.size() != head.size() + 4 + tail.size() || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return -1;
  int tile = 0;
  for (std::size_t i = head.size(); i < head.size() + 4; ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;  // digits only: no sign, no space
    tile = tile * 10 + (name[i] - '0');
  }
  return tile;
}

namespace {

// What a page file carries of its import (its title and the picture it was made of), for a
// page whose import was stopped (a kill, a power cut) after its file was written and before
// the store kept them.
struct Carried {
  std::string title, source;
};
Carried CarriedIn(const std::string& file) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!platform::ReadRegularFile(file, platform::kMaxMediaFileBytes, bytes, why)) return {};
  return {platform::ReadPngText(bytes, kTitleText), platform::ReadPngText(bytes, kSourceText)};
}

}  // namespace

void MyPages::Load(SpriteManager& catalogue) {
  Album(catalogue).mysprite.clear();
  nextTile = 0;
  std::error_code ec;
  const fs::path folder = PagesFolder();
  if (!fs::is_directory(folder, ec)) return;
  platform::RemoveLeftoverFiles(folder);
  std::vector<std::pair<int, std::string>> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const int tile = TileOfFileName(it->path().filename().string());
    if (tile >= 0) files.emplace_back(tile, it->path().string());
  }
  std::sort(files.begin(), files.end());
  auto& store = platform::PreferenceStore::Instance();
  bool finished = false;
  for (const auto& [tile, file] : files) {
    nextTile = std::max(nextTile, tile + 1);
    std::string why;
    if (!PlacePage(catalogue, tile, file, why)) {
      // Its tile stays, saying the page could not be read, so a grown-up can delete it.
      engine::Debug::LogWarning("My pages: " + file + " cannot be shown (" + why +
                                "); its tile says the page could not be read");
      SpriteManager::Album& album = Album(catalogue);
      if (album.mysprite.size() <= static_cast<std::size_t>(tile)) album.mysprite.resize(static_cast<std::size_t>(tile) + 1);
      album.mysprite[static_cast<std::size_t>(tile)].unreadable = why;
      continue;
    }
    SpriteManager::SpriteShape& shape = Album(catalogue).mysprite[static_cast<std::size_t>(tile)];
    if (!shape.title.empty()) continue;
    // The import that made this page stopped before its title was kept: it is finished now, as
    // it would have been (the page starts blank, titled by the name its file carries).
    const Carried carried = CarriedIn(file);
    if (carried.title.empty()) continue;
    shape.title = carried.title;
    ForgetWork(tile);
    store.SetString(TitleKey(tile), shape.title);
    if (const std::size_t cut = carried.source.find('\n'); cut != std::string::npos && cut > 0)
      store.SetString(SeenKey(carried.source.substr(0, cut)), carried.source.substr(cut + 1));
    finished = true;
  }
  if (finished) store.Save();
}

void MyPages::Import(const std::string& path) {
  auto job = std::make_shared<Job>();
  job->source = path;
  Queue().push_back(std::move(job));
}

void MyPages::ImportInbox() {
  std::error_code ec;
  const fs::path folder = InboxFolder();
  if (!fs::is_directory(folder, ec)) {
    // Made for the user to find, with nothing in it yet.
    fs::create_directories(folder, ec);
    return;
  }
  auto& store = platform::PreferenceStore::Instance();
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || !it->is_regular_file(ec)) continue;
    found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  for (const fs::path& file : found) {
    const std::string name = file.filename().string(), print = Fingerprint(file);
    if (print.empty() || store.GetString(SeenKey(name)) == print) continue;
    auto job = std::make_shared<Job>();
    job->source = file.string();
    job->inboxName = name;
    job->seenValue = print;
    Queue().push_back(std::move(job));
  }
}

bool MyPages::Delete(int tile) {
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->Page(kAlbum, tile) : nullptr;
  if (!page || (!page->sprite && page->unreadable.empty())) return false;
  std::error_code ec;
  const fs::path file = PagesFolder() / PageFileName(tile);
  fs::remove(file, ec);
  if (ec) {
    engine::Debug::LogError("My pages: " + file.string() + " could not be removed: " + ec.message());
    return false;
  }
  // The page's work goes with it, so a page made later under the same number starts blank.
  ForgetWork(tile);
  auto& store = platform::PreferenceStore::Instance();
  store.DeleteKey(TitleKey(tile));
  store.Save();
  *page = SpriteManager::SpriteShape{};
  engine::Debug::Log("My pages: page " + std::to_string(tile) + " deleted");
  if (changed) changed(tile, false);
  return true;
}

void MyPages::Awake() { instance = this; }

void MyPages::Update() {
  for (const std::string& path : engine::Input::droppedFiles()) Import(path);
  if (!running && !Queue().empty()) StartNext();
}

std::size_t MyPages::pending() { return Queue().size() + (running ? 1 : 0); }
std::string MyPages::working() { return running ? ShownName(running->source) : std::string(); }
float MyPages::progress() { return runningProgress.load(std::memory_order_relaxed); }

void MyPages::StartNext() {
  running = Queue().front();
  Queue().pop_front();
  runningProgress.store(0, std::memory_order_relaxed);
  running->firstTile = nextTile;
  engine::Debug::Log("My pages: making a page of " + running->source);
  std::shared_ptr<Job> job = running;
  const fs::path folder = PagesFolder();
  BackgroundWork::Instance().Post(
      [job, folder] {
        job->result = ImportPageFile(job->source, &runningProgress);
        if (!job->result.ok()) return;
        std::string why;
        // The page's title goes into its file, so the file and its title land in one write; so
        // does the picture of the "My pages" folder it was made of, so it is not made again.
        std::vector<platform::PngText> texts = {{kTitleText, TitleOf(job->source)}};
        if (!job->inboxName.empty()) texts.push_back({kSourceText, job->inboxName + "\n" + job->seenValue});
        const std::vector<std::uint8_t> png = platform::EncodePng(job->result.page, why, texts);
        job->result.page = {};
        if (png.empty()) {
          job->error = why;
          return;
        }
        // The first free number: a name taken (by another run on the same folder) is skipped,
        // and the file is written whole under its own name or not at all.
        for (int tile = job->firstTile; tile <= kMaxPages; ++tile) {
          const std::string name = PageFileName(tile);
          std::error_code ec;
          if (fs::exists(folder / name, ec)) continue;
          platform::NewFile file = platform::WriteNewFile(folder, name, png);
          if (!file.written) {
            job->error = file.error;
            return;
          }
          if (fs::path(file.path).filename() != name) {  // taken meanwhile: numbered aside
            fs::remove(file.path, ec);
            continue;
          }
          job->tile = tile;
          job->written = file.path;
          return;
        }
        job->error = "the album is full (" + std::to_string(kMaxPages) + " pages)";
      },
      [job] { Finish(*job); }, /*ordered=*/false);
}

void MyPages::Finish(Job& job) {
  running.reset();
  runningProgress.store(1, std::memory_order_relaxed);
  const std::string name = ShownName(job.source);
  auto& store = platform::PreferenceStore::Instance();
  // A picture of the folder that cannot become a page is not tried again until it changes.
  if (!job.inboxName.empty()) store.SetString(SeenKey(job.inboxName), job.seenValue);
  if (!job.result.ok()) {
    SayProblem(job.result.Message(name));
    store.Save();
    return;
  }
  if (job.tile < 0) {
    SayProblem(tr("\"{file}\" could not become a page: it could not be kept ({why}).", {{"file", name}, {"why", job.error}}));
    store.Save();
    return;
  }
  nextTile = std::max(nextTile, job.tile + 1);
  // A new page starts blank, whatever a save that ended after its number's last page was
  // deleted left behind.
  ForgetWork(job.tile);
  store.SetString(TitleKey(job.tile), TitleOf(job.source));
  store.Save();
  std::string why;
  SpriteManager* catalogue = SpriteManager::instance.get();
  if (!catalogue || !PlacePage(*catalogue, job.tile, job.written, why)) {
    engine::Debug::LogError("My pages: " + job.written + " cannot be shown: " + why);
    return;
  }
  engine::Debug::Log("My pages: " + job.source + " became page " + std::to_string(job.tile) +
                     (job.result.cleaned ? " (made into line art)" : "") + ", " + job.written);
  FeedbackToast::Show(Feedback::Kept, tr(kMadePage));
  if (changed) changed(job.tile, true);
}

}  // namespace app
