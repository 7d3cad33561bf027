// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pages of the user's own, as a user meets them: a picture dropped on the window becomes a
// page of "My pages", is coloured and kept, and after a restart on the same data folder the
// page is in "My pages" with its colours and its history; a file that is no picture says so
// and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "album/my_pages.h"
#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/toggle.h"
#include "platform/log.h"
#include "platform/page_picker.h"
#include "session.h"
#include "services/notice_banner.h"
#include "support/simulated_scan.h"

namespace {

class MyPagesSession : public e2e::Session {
 protected:
  void Quit() {
    player->Shutdown();
    TearDown();
  }

  // A file dropped on the window, as the window's backend hands it over.
  void Drop(const std::string& path) {
    platform::InputEvent e;
    e.type = platform::InputEventType::DropFile;
    e.path = path;
    player->backend().InjectEvent(e);
  }

  std::string WriteDrawing(const std::string& name) {
    platform::Image drawing = cbtest::CleanDrawing(900, 600, {150, 0, 600});
    std::string error;
    const auto png = platform::EncodePng(drawing, error);
    EXPECT_FALSE(png.empty()) << error;
    const std::string path = dir.File(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
    return path;
  }

  static bool Active(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object && object->activeInHierarchy();
  }
};

}  // namespace

TEST_F(MyPagesSession, ADroppedPictureIsColouredKeptAndThereAfterARestart) {
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\nclick Theme-mine\nframes 5\n");
  EXPECT_TRUE(Active("EmptyAlbumOwn"));  // nothing of the user's own yet
  Drop(WriteDrawing("Our cat.png"));
  Play("frames 10\n");
  EXPECT_FALSE(Active("EmptyAlbumOwn"));
  ASSERT_TRUE(std::filesystem::exists(dir.File("pages/page-0000.png")));
  Play("frames 40\nscreenshot made.png\nclick 0\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("AlbumId"), app::MyPages::kAlbum);
  EXPECT_EQ(PageTexture().width(), 1024);

  const engine::Color32 pen(app::ColorManager::instance->listBucket[0].BucketColor);
  Play("tap-page 40 40\n");
  engine::Texture2D& page = PageTexture();
  ASSERT_EQ(page.GetPixel32(40, page.height() - 1 - 40), pen);
  const std::vector<engine::Color32> kept = page.GetPixels32();
  Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 60\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  EXPECT_TRUE(Active("PagesOwn"));  // back on the shelf the page came from
  Quit();

  // The second run: the page is in "My pages", its tile shows its colours, and it opens with
  // its picture and its history.
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\nclick Theme-mine\nframes 40\n");
  app::BackgroundWork::Instance().Finish();
  Play("frames 2\nscreenshot again.png\n");
  EXPECT_EQ(At(Screenshot("again.png"), TileSpot("0")), pen);
  EXPECT_EQ(engine::GameObject::Find("0")->GetComponentInChildren<engine::Text>()->text, "Our cat");
  Play("click 0\nframes 20\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(PageTexture().GetPixels32(), kept);
  Play("click UndoButton\nframes 2\n");
  EXPECT_NE(PageTexture().GetPixel32(40, page.height() - 1 - 40), pen);
  Play("click RedoButton\nframes 2\n");

  // The kept picture is among "My pictures" too, and opens its own page.
  Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 60\nclick HomeButton\nframes 30\n"
       "click GalleryButton\nframes 5\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MyPictures");
  EXPECT_EQ(engine::GameObject::Find("Counter")->GetComponentInChildren<engine::Text>()->text, "1/1");
  Play("click OpenPicture0\nframes 40\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("AlbumId"), app::MyPages::kAlbum);
  EXPECT_EQ(PageTexture().GetPixels32(), kept);
}

TEST_F(MyPagesSession, AFileThatIsNoPictureSaysSoAndChangesNothing) {
  platform::log::Capture log;
  Open("Main", 1280, 800);
  app::NoticeBanner::Create();
  Play("click PlayButton\nframes 80\nclick Theme-mine\nframes 5\n");
  const std::string notes = dir.File("shopping list.txt");
  std::ofstream(notes) << "milk, bread, crayons\n";
  Drop(notes);
  Drop(dir.path());  // a folder
  Play("frames 10\n");
  EXPECT_TRUE(Active("EmptyAlbumOwn"));
  EXPECT_FALSE(std::filesystem::exists(dir.File("pages/page-0000.png")));
  ASSERT_TRUE(app::NoticeBanner::instance);
  EXPECT_NE(app::NoticeBanner::instance->shown().find("\"shopping list.txt\" is not a picture"), std::string::npos)
      << app::NoticeBanner::instance->shown();
  int errors = 0;
  for (const auto& line : log.lines())
    if (line.level == platform::log::Level::Error) ++errors;
  EXPECT_EQ(errors, 2);  // one line for each file
}

TEST_F(MyPagesSession, PicturesPutInTheFolderBecomePagesOnceAndAGrownUpCanDeleteOne) {
  WriteDrawing("My pages/b_boat.png");
  WriteDrawing("My pages/a_house.png");
  std::ofstream(dir.File("My pages/.hidden.png")) << "not looked at";
  Open("Main", 1280, 800);
  Play("frames 10\nclick PlayButton\nframes 80\nclick Theme-mine\nframes 40\n");
  // In the order of their names, titled by them.
  ASSERT_TRUE(engine::GameObject::Find("0") && engine::GameObject::Find("1"));
  EXPECT_EQ(engine::GameObject::Find("0")->GetComponentInChildren<engine::Text>()->text, "a house");
  EXPECT_EQ(engine::GameObject::Find("1")->GetComponentInChildren<engine::Text>()->text, "b boat");
  EXPECT_EQ(engine::GameObject::Find("2"), nullptr);
  Quit();

  // A second run makes no page twice; deleting asks a grown-up, then takes the page, its file
  // and what the store kept of it, and the other page keeps its number.
  Open("Main", 1280, 800);
  Play("frames 10\nclick PlayButton\nframes 80\nclick Theme-mine\nframes 40\n");
  EXPECT_EQ(engine::GameObject::Find("2"), nullptr);
  store->SetString("Page/1/0/kept", "stale");
  Play("click Delete\nframes 5\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("pages/page-0000.png")));  // the gate asks first
  Play("answer-gate\nframes 5\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pages/page-0000.png")));
  EXPECT_FALSE(store->HasKey("Page/1/0/kept"));
  EXPECT_FALSE(store->HasKey("MyPages/title/0"));
  EXPECT_EQ(engine::GameObject::Find("0"), nullptr);
  ASSERT_NE(engine::GameObject::Find("1"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("1")->GetComponentInChildren<engine::Text>()->text, "b boat");
  Play("click Delete\nframes 5\nanswer-gate\nframes 5\n");
  EXPECT_TRUE(Active("EmptyAlbumOwn"));
  Quit();

  // With no page left, a new one takes the first number again: whatever a save that ended
  // after the delete wrote under that number is not its work.
  Open("Main", 1280, 800);
  store->SetString("Page/1/0/kept", "late");
  store->SetString("MyPages/page-0000", "late");
  Drop(WriteDrawing("new.png"));
  Play("frames 40\n");
  app::BackgroundWork::Instance().Finish();
  Play("frames 2\n");
  ASSERT_TRUE(std::filesystem::exists(dir.File("pages/page-0000.png")));
  EXPECT_FALSE(store->HasKey("Page/1/0/kept"));
  EXPECT_NE(store->GetString("MyPages/page-0000"), "late");
}

TEST(MyPagesNames, APageFileIsNamedByItsNumberAndNothingElseCounts) {
  EXPECT_EQ(app::MyPages::PageFileName(7), "page-0007.png");
  EXPECT_EQ(app::MyPages::TileOfFileName("page-0007.png"), 7);
  EXPECT_EQ(app::MyPages::TileOfFileName(app::MyPages::PageFileName(app::MyPages::kMaxPages)), app::MyPages::kMaxPages);
  for (const char* other : {"page-7.png", "page-00007.png", "page-00a7.png", "page-0007.jpg", "Page-0007.png",
                            ".page-0007.png.tmp-abc", "page-0007.png.bak", "page--007.png", "page-+007.png", ""})
    EXPECT_EQ(app::MyPages::TileOfFileName(other), -1) << other;
}

TEST_F(MyPagesSession, APageMadeWhileTheAlbumShowsOpensItsShelfAtThatPage) {
  for (int i = 0; i < 5; ++i) WriteDrawing("My pages/drawing " + std::to_string(i) + ".png");
  Open("Main", 1280, 800);
  Play("frames 10\nclick PlayButton\nframes 80\n");
  EXPECT_TRUE(Active("Pages"));  // the album's own shelf, with five pages of the user's own waiting
  Drop(WriteDrawing("sixth.png"));
  Play("frames 40\n");
  EXPECT_TRUE(Active("PagesOwn"));
  EXPECT_FALSE(Active("Pages"));
  EXPECT_TRUE(engine::GameObject::Find("Theme-mine")->GetComponent<engine::Toggle>()->isOn());
  EXPECT_FALSE(engine::GameObject::Find("Theme-all")->GetComponent<engine::Toggle>()->isOn());
  // Six pages make two pages of the pager; it shows the second, with the new page.
  EXPECT_EQ(engine::GameObject::Find("CounterOwn")->GetComponentInChildren<engine::Text>()->text, "2/2");
}

// With no keyboard and nothing to drop, the shelf's plus key asks the platform's picture
// picker, at a tablet's size and at a phone's; the album's own shelf has no such key.
TEST_F(MyPagesSession, TheAddPageKeyOfTheShelfOpensThePicturePicker) {
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{390, 844}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    auto owned = std::make_unique<platform::RecordingPagePicker>();
    platform::RecordingPagePicker* picker = owned.get();
    platform::PagePicker::SetInstance(std::move(owned));
    Open("Main", width, height);
    Play("click PlayButton\nframes 80\n");
    EXPECT_FALSE(Active("AddPageButton"));
    Play("click Theme-mine\nframes 10\n");
    ASSERT_TRUE(Active("AddPageButton"));
    EXPECT_EQ(picker->picks(), 0);
    Play("screenshot shelf-" + std::to_string(width) + ".png\nclick AddPageButton\nframes 2\n");
    EXPECT_EQ(picker->picks(), 1);
    Quit();
  }
  // A platform with no picker (the desktop) shows no key; the shelf says how to add pages.
  platform::PagePicker::SetInstance(std::make_unique<platform::RecordingPagePicker>(false));
  Open("Main", 1280, 800);
  Play("click PlayButton\nframes 80\nclick Theme-mine\nframes 10\n");
  EXPECT_EQ(engine::GameObject::Find("AddPageButton"), nullptr);
  EXPECT_TRUE(Active("EmptyAlbumOwn"));
  platform::PagePicker::SetInstance(nullptr);
}
