// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colouring screen's dialogs speak to a child who cannot read: each choice carries a
// picture (the page itself with a tick for keeping it), and a voice reads the question out in
// the app's language each time the dialog opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "colouring/page_session.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "colouring/painter.h"
#include "platform/i18n.h"
#include "session.h"

namespace {

namespace i18n = platform::i18n;

class DialogSession : public e2e::TranslatedSession {
 protected:
  // The pictures drawn on a choice's key: every image under its "Picture", with what it shows.
  static std::vector<const engine::Image*> Pictures(const char* choice) {
    engine::GameObject* key = engine::GameObject::Find(choice);
    engine::Transform* picture = key ? key->transform().Find("Picture") : nullptr;
    std::vector<const engine::Image*> out;
    if (picture)
      for (engine::Image* image : picture->gameObject().GetComponentsInChildren<engine::Image>())
        if (image->sprite) out.push_back(image);
    return out;
  }
  static std::string LastSaid(const char* dialog) {
    engine::GameObject* g = engine::GameObject::Find(dialog);
    auto* source = g ? g->GetComponent<engine::AudioSource>() : nullptr;
    const engine::AudioClip* clip = source ? source->lastPlayedClip() : nullptr;
    return clip ? clip->path : "";
  }
};

}  // namespace

TEST_F(DialogSession, EveryChoiceHasAPictureAndTheKeepChoiceShowsThePage) {
  Open("Play", 1280, 800, 10);
  Play("frames 30\nclick HomeButton\nframes 5\n");
  for (const char* choice : {"KeepAndGoHome", "GoHome", "StayHere"}) {
    SCOPED_TRACE(choice);
    EXPECT_FALSE(Pictures(choice).empty());
  }
  // The page itself, as coloured, is on the key that keeps it.
  bool page = false;
  for (const engine::Image* image : Pictures("KeepAndGoHome")) page |= image->sprite->texture.get() == &PageTexture();
  EXPECT_TRUE(page);
  Play("click StayHere\nframes 3\nclick TrashButton\nframes 5\n");
  for (const char* choice : {"EraseAll", "KeepColouring"}) {
    SCOPED_TRACE(choice);
    EXPECT_FALSE(Pictures(choice).empty());
  }
}

TEST_F(DialogSession, AVoiceReadsEachQuestionOutInTheAppsLanguageEachTimeItOpens) {
  for (const char* language : {"en", "de", "zh_CN"}) {
    SCOPED_TRACE(language);
    std::string error;
    ASSERT_TRUE(i18n::Use(language, error)) << error;
    Open("Play", 1280, 800, 10);
    const std::string folder = std::string(language) == "en" ? "sounds/" : std::string("sounds/") + language + "/";
    Play("frames 30\nclick HomeButton\nframes 3\n");
    EXPECT_NE(LastSaid("HomePanel").find(folder + "say_keep_picture.ogg"), std::string::npos) << LastSaid("HomePanel");
    Play("click StayHere\nframes 3\nclick TrashButton\nframes 3\n");
    EXPECT_NE(LastSaid("DeleteAll").find(folder + "say_start_again.ogg"), std::string::npos) << LastSaid("DeleteAll");
    // Opened again, it says it again.
    auto* source = engine::GameObject::Find("DeleteAll")->GetComponent<engine::AudioSource>();
    const int said = source->playCount();
    Play("click KeepColouring\nframes 3\nclick TrashButton\nframes 3\n");
    EXPECT_EQ(engine::GameObject::Find("DeleteAll")->GetComponent<engine::AudioSource>()->playCount(), said + 1);
    TearDown();
  }
}
