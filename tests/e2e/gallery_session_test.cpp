// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery from the colouring screen and the home screen, offscreen: two pages coloured
// and kept, the gallery showing them one a page with its icons and counter, a flick to the
// second, and a tap that opens its page on the colouring screen; then a saved picture found
// again by its line art; and an empty gallery that says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "paging/scroll_snap_rect.h"
#include "scenes/my_pictures.h"
#include "session.h"

namespace {

using engine::Color32;
using engine::GameObject;

class GallerySession : public e2e::Session {
 protected:
  // Colours the open page's corner region with the pen and keeps it, back on the grid.
  void ColourAndKeep(int pen) {
    const engine::Color c = app::ColorManager::instance->listBucket[static_cast<std::size_t>(pen)].BucketColor;
    Play("click " + std::to_string(pen) + "\n");  // the pens are named by their index
    const glm::vec2 at = ScreenOfPixel(30, 30);
    Play("tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + "\nframes 2\n");
    ASSERT_EQ(PageTexture().GetPixel32(30, 30), Color32(c));
    Play("click HomeButton\nframes 10\nclick KeepAndGoHome\nframes 90\n");
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  }
  app::ScrollSnapRect& Pager() const { return *GameObject::Find("Pages")->GetComponent<app::ScrollSnapRect>(); }
  // The screen point of the middle of a gallery picture's lower-left corner region.
  glm::vec2 CornerOf(int index) const {
    auto& rt = dynamic_cast<engine::RectTransform&>(GameObject::Find("PictureImage" + std::to_string(index))->transform());
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    const float side = std::min(c[3].x - c[0].x, c[1].y - c[0].y);
    return glm::round(glm::vec2(c[0].x + (c[3].x - c[0].x - side) / 2 + side * 0.04f,
                                c[0].y + (c[1].y - c[0].y - side) / 2 + side * 0.04f));
  }
};

TEST_F(GallerySession, TwoKeptPicturesPageByPageAndTheSecondOpensItsPage) {
  Open("Play", 1280, 800, 11);
  Play("frames 5\n");
  ColourAndKeep(1);
  Play("click 12\nframes 30\n");
  ASSERT_EQ(store->GetInt("ImageId"), 12);
  ColourAndKeep(5);
  const Color32 first(app::ColorManager::instance->listBucket[1].BucketColor);
  const Color32 second(app::ColorManager::instance->listBucket[5].BucketColor);
  EXPECT_EQ(scenes::KeptPictures(), (std::vector<scenes::PageRef>{{0, 11}, {0, 12}}));

  // From the grid back to the home screen, and into the gallery.
  Play("click HomeButton\nframes 30\nclick GalleryButton\nframes 3\nscreenshot first.png\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MyPictures");
  app::ScrollSnapRect& pager = Pager();
  EXPECT_EQ(pager._pageCount, 2);
  EXPECT_EQ(GameObject::Find("Counter")->GetComponentInChildren<engine::Text>()->text, "1/2");
  EXPECT_EQ(At(Screenshot("first.png"), CornerOf(0)), first);
  EXPECT_EQ(GameObject::Find("EmptyGallery"), nullptr);

  // A quick flick to the left turns to the second page; its icon lights up.
  // (The pointer then leaves the picture, which would otherwise show the hover's tint.)
  Play("drag 800 450 620 450 5\nmove 10 10\nframes 60\nscreenshot second.png\n");
  EXPECT_EQ(pager._currentPage, 1);
  EXPECT_EQ(pager.GetNearestPage(), 1);
  EXPECT_EQ(GameObject::Find("Counter")->GetComponentInChildren<engine::Text>()->text, "2/2");
  EXPECT_EQ(GameObject::Find("Icon1")->GetComponent<engine::Image>()->sprite, pager.selectedPage);
  EXPECT_EQ(At(Screenshot("second.png"), CornerOf(1)), second);

  // Its key opens page 12 on the colouring screen, with the kept colours.
  Play("click OpenPicture1\nframes 40\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("ImageId"), 12);
  EXPECT_EQ(PageTexture().GetPixel32(30, 30), second);
}

TEST_F(GallerySession, ASavedPictureIsFoundAgainByItsLineArtAndOpensItsPage) {
  Open("Play", 1280, 800, 14);
  Play("frames 5\nclick 3\n");
  const glm::vec2 at = ScreenOfPixel(30, 30);
  Play("tap " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) +
       "\nframes 2\nclick ShareButton\nframes 40\nclick SaveToGallery\nframes 5\nclick CloseShare\nframes 40\n");
  const Color32 painted = PageTexture().GetPixel32(30, 30);
  ASSERT_EQ(scenes::SavedPictures().size(), 1u);
  Play("click HomeButton\nframes 10\nclick GoHome\nframes 90\nclick HomeButton\nframes 30\nclick GalleryButton\nframes 3\n"
       "screenshot saved.png\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "MyPictures");
  EXPECT_EQ(Pager()._pageCount, 1);
  EXPECT_EQ(At(Screenshot("saved.png"), CornerOf(0)), painted);
  Play("click OpenPicture0\nframes 40\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Play");
  EXPECT_EQ(store->GetInt("ImageId"), 14);
}

TEST_F(GallerySession, AnEmptyGallerySaysSoAndItsKeyOpensTheAlbum) {
  // Only PNG files are the gallery's pictures.
  std::filesystem::create_directories(dir.File("Pictures/MyArt"));
  std::ofstream(dir.File("Pictures/MyArt/notes.txt")) << "not a picture";
  Open("MyPictures", 1080, 1920);
  Play("frames 3\nscreenshot empty.png\n");
  ASSERT_NE(GameObject::Find("EmptyGallery"), nullptr);
  EXPECT_EQ(GameObject::Find("Pages"), nullptr);
  EXPECT_EQ(GameObject::Find("EmptyGallery")->transform().Find("Heading")->GetComponentInChildren<engine::Text>()->text,
            "No pictures yet");
  // The card is white on the paper: the screenshot shows it there.
  EXPECT_EQ(At(Screenshot("empty.png"), Centre("EmptyGallery") + glm::vec2(300, 40)), Color32(255, 255, 255, 255));
  Play("click StartColouring\nframes 80\n");
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
  EXPECT_NE(GameObject::Find("GroupImage0"), nullptr) << "the album's grid shows";
}

TEST_F(GallerySession, ADamagedSavedPictureShowsANoteInsteadOfFailing) {
  std::filesystem::create_directories(dir.File("Pictures/MyArt"));
  {
    std::ofstream bad(dir.File("Pictures/MyArt/My img_0101000000.png"), std::ios::binary);
    bad << "not a picture at all";
  }
  Open("MyPictures", 1280, 800);
  Play("frames 3\n");
  EXPECT_EQ(Pager()._pageCount, 1);
  GameObject* note = GameObject::Find("Note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetComponentInChildren<engine::Text>()->text, "This picture cannot be shown");
  Play("click OpenPicture0\nframes 5\n");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MyPictures");
  EXPECT_EQ(note->GetComponentInChildren<engine::Text>()->text, "This picture cannot be shown");
}

// The pager: the arrow keys step a page and stop at the ends, the counter and icons follow;
// a picture far from the page shown lets its pixels go and has them again when it comes near;
// a window turned the other way round keeps the page, centred in the new view.
TEST_F(GallerySession, TheArrowKeysStepThePagesToTheEndsAndTheWindowTurningKeepsThePage) {
  std::filesystem::create_directories(dir.File("Pictures/MyArt"));
  const char* assets = std::getenv("CB_ASSETS");
  for (int i = 1; i <= 4; ++i)
    std::filesystem::copy_file(std::string(assets && *assets ? assets : "assets") + "/pages/page_0" + std::to_string(i) + ".png",
                               dir.File("Pictures/MyArt/My img_010109000" + std::to_string(i) + ".png"));
  Open("MyPictures", 1280, 800);
  Play("frames 3\n");
  app::ScrollSnapRect& pager = Pager();
  ASSERT_EQ(pager._pageCount, 4);
  auto arrow = [&](platform::KeyCode key, int times) {
    for (int i = 0; i < times; ++i) {
      platform::InputEvent e;
      e.type = platform::InputEventType::KeyDown;
      e.key = key;
      player->backend().InjectEvent(e);
      Play("frames 1\n");
      e.type = platform::InputEventType::KeyUp;
      player->backend().InjectEvent(e);
      Play("frames 40\n");
    }
  };
  auto counter = [] { return GameObject::Find("Counter")->GetComponentInChildren<engine::Text>()->text; };
  auto shown = [](int i) { return GameObject::Find("PictureImage" + std::to_string(i))->GetComponent<engine::Image>()->sprite; };

  arrow(platform::KeyCode::Left, 1);
  EXPECT_EQ(pager._currentPage, 0) << "no page before the first";
  arrow(platform::KeyCode::Right, 5);
  EXPECT_EQ(pager._currentPage, 3) << "no page after the last";
  EXPECT_EQ(counter(), "4/4");
  EXPECT_EQ(GameObject::Find("Icon3")->GetComponent<engine::Image>()->sprite, pager.selectedPage);
  EXPECT_EQ(GameObject::Find("Icon0")->GetComponent<engine::Image>()->sprite, pager.unselectedPage);
  EXPECT_EQ(shown(0), nullptr) << "three pages away";
  EXPECT_NE(shown(3), nullptr);

  platform::InputEvent turn;
  turn.type = platform::InputEventType::Resize;
  turn.width = 800;
  turn.height = 1280;
  player->backend().InjectEvent(turn);
  Play("frames 3\n");
  EXPECT_EQ(pager._currentPage, 3);
  EXPECT_EQ(counter(), "4/4");
  EXPECT_NEAR(Centre("PictureImage3").x, 400, 1) << "the page shown is centred in the tall view";

  arrow(platform::KeyCode::Left, 3);
  EXPECT_EQ(pager._currentPage, 0);
  EXPECT_EQ(counter(), "1/4");
  EXPECT_NE(shown(0), nullptr) << "read again when near";
  EXPECT_NEAR(Centre("PictureImage0").x, 400, 1);
}

}  // namespace
