// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The privacy card says what the app does (no ads, nothing leaves the device unless a grown-up
// shares), closes with its key and with the back key, and its "Read more" shows the privacy
// text shipped with the app, in the app's language, without opening any address.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/parent_settings.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "platform/i18n.h"
#include "session.h"
#include "support/recording_url_opener.h"

namespace {

namespace i18n = platform::i18n;

class PrivacyCardSession : public e2e::TranslatedSession {
 protected:
  void OpenCard() {
    Open("Main", 1280, 800);
    services->SetUrlLauncher(opener.Launcher());
    Play("frames 5\nclick PrivacyButton\nframes 2\nanswer-gate\nframes 3\n");
  }
  static bool Shows(const char* name) { return engine::GameObject::Find(name) != nullptr; }
  // The longest text a panel shows: its body.
  static std::string TextIn(const char* object) {
    engine::GameObject* g = engine::GameObject::Find(object);
    std::string longest;
    if (g)
      for (engine::Text* t : g->GetComponentsInChildren<engine::Text>())
        if (t->text.size() > longest.size()) longest = t->text;
    return longest;
  }
  cbtest::RecordingUrlOpener opener;
};

}  // namespace

TEST_F(PrivacyCardSession, TheCardSaysThereAreNoAdsAndItsKeyOrTheBackKeyClosesIt) {
  OpenCard();
  ASSERT_TRUE(Shows("PrivacyPolicyPanel"));
  const std::string summary = TextIn("PrivacyPolicyPanel");
  EXPECT_NE(summary.find("shows no ads"), std::string::npos) << summary;
  EXPECT_NE(summary.find("Nothing leaves this device unless a grown-up shares it"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("still sees ads"), std::string::npos) << summary;

  struct Way {
    const char* what;
    const char* steps;
  } ways[] = {{"the close key", "click PrivacyClose\nframes 2\n"}, {"the back key", "key back\nframes 2\n"}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    Play(way.steps);
    EXPECT_FALSE(Shows("PrivacyPolicyPanel"));
    EXPECT_TRUE(Shows("PlayButton"));  // the home screen under it stays
    Play("click PrivacyButton\nframes 2\nanswer-gate\nframes 3\n");
    ASSERT_TRUE(Shows("PrivacyPolicyPanel"));
  }
}

TEST_F(PrivacyCardSession, ReadMoreShowsTheShippedTextInTheAppsLanguageAndOpensNoAddress) {
  for (const char* language : {"en", "de", "ar"}) {
    SCOPED_TRACE(language);
    std::string error;
    ASSERT_TRUE(i18n::Use(language, error)) << error;
    OpenCard();
    Play("click ReadMore\nframes 3\n");
    ASSERT_TRUE(Shows("PrivacyText"));
    const std::string text = TextIn("PrivacyText");
    EXPECT_EQ(text, app::PrivacyCard::Text());
    if (std::string(language) == "en")
      EXPECT_NE(text.find("It shows no ads."), std::string::npos) << text;
    else
      EXPECT_EQ(text.find("It shows no ads."), std::string::npos) << "not translated: " << text;
    EXPECT_TRUE(opener.urls.empty());
    // The back key closes the text first, then the card.
    Play("key back\nframes 2\n");
    EXPECT_FALSE(Shows("PrivacyText"));
    EXPECT_TRUE(Shows("PrivacyPolicyPanel"));
    Play("click ReadMore\nframes 2\nclick PrivacyTextClose\nframes 2\nkey back\nframes 2\n");
    EXPECT_FALSE(Shows("PrivacyPolicyPanel"));
    TearDown();
  }
}
