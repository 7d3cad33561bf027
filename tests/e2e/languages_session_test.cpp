// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen in every language: each is laid out at a tablet's, a tall phone's and a 4:3
// window's size, and every text on it (shown or waiting hidden in a panel, and the texts the
// screens make as they go: the gate's questions, the feedback card's words, the album's
// titles, the gallery's captions) fits its box, shrunk if need be but never spilling out or
// cutting a word. Every text comes from the catalogue: none is missing from it, and with
// marked texts (every text as "[[...]]") no text on any screen shows unmarked.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "services/parent_gate.h"
#include "colour/color_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "platform/i18n.h"
#include "scenes/languages.h"
#include "scenes/my_pictures.h"
#include "scenes/puzzle.h"
#include "scenes/splash_room.h"
#include "scenes/studio.h"
#include "session.h"
#include "services/feedback_toast.h"
#include "services/stored_keys.h"

namespace {

namespace fs = std::filesystem;
namespace i18n = platform::i18n;

struct Size {
  int width, height;
};
const Size kSizes[] = {{1280, 800}, {1080, 1920}, {1024, 768}};

// The scenes as a child reaches them, each after the steps that fill it.
struct Visit {
  const char* scene;
  const char* steps;
};
const Visit kVisits[] = {
    {"Splash", "frames 2\n"},
    {"Main", "frames 3\nclick PlayButton\nframes 60\n"},  // the home screen, then the album's tiles
    {"Play", "frames 20\n"},
    {scenes::kPuzzleScene, "frames 3\n"},
    {scenes::kStudioScene, "frames 3\n"},
    {scenes::kSplashRoomScene, "frames 3\n"},
    {scenes::kMyPicturesScene, "frames 3\n"},
};

void Walk(engine::Transform& t, const std::function<void(engine::GameObject&)>& visit) {
  visit(t.gameObject());
  for (int i = 0; i < t.childCount(); ++i) Walk(*t.GetChild(i), visit);
}

// The scale of the canvas at the top of a text's tree (climbed by hand: hidden objects too).
float CanvasScale(engine::Transform& t) {
  float scale = 1;
  for (engine::Transform* p = &t; p != nullptr; p = p->parent())
    if (auto* canvas = p->gameObject().GetComponent<engine::Canvas>()) scale = canvas->scaleFactor;
  return scale > 0 ? scale : 1;
}

std::string PathOf(engine::Transform& t) {
  std::string path = t.gameObject().name;
  for (engine::Transform* p = t.parent(); p != nullptr; p = p->parent()) path = p->gameObject().name + "/" + path;
  return path;
}

class LanguageSession : public e2e::TranslatedSession {
 protected:
  void TearDown() override {
    e2e::TranslatedSession::TearDown();
    i18n::TakeMissing();
  }
  void UseLanguage(const std::string& code) {
    if (code == "pseudo") {
      i18n::UsePseudo();
      return;
    }
    std::string error;
    ASSERT_TRUE(i18n::Use(code, error)) << error;
  }
  // A saved picture in the gallery, so it shows a caption of the longest date.
  void SavePictureInGallery() {
    fs::create_directories(dir.path() / "Pictures" / "MyArt");
    fs::copy_file(assets + "/pages/page_03.png", dir.path() / "Pictures" / "MyArt" / "My img_3009235959.png");
  }
  // Every text of the loaded scenes and the survivors, hidden ones too.
  void ForEachText(const std::function<void(engine::Text&)>& check) {
    for (engine::Scene* scene : {&engine->activeScene(), &engine->survivors()})
      for (const auto& root : scene->roots())
        Walk(root->transform(), [&](engine::GameObject& g) {
          if (auto* text = g.GetComponent<engine::Text>(); text != nullptr && !text->text.empty()) check(*text);
        });
  }
  // Every dynamic text the screens make, set in turn on the label that shows it.
  void ForEachMadeText(const std::function<void(engine::Text&)>& check) {
    if (app::ParentGate* gate = app::ParentGate::instance.get(); gate && gate->questionText) {
      // Every question the gate can ask (two numbers from six to nine), as it asks them.
      std::set<std::string> asked;
      for (int i = 0; i < 1000 && asked.size() < 16; ++i) {
        gate->Open("a test", {});
        if (asked.insert(gate->question()).second) check(*gate->questionText);
        gate->Cancel();
      }
      EXPECT_EQ(asked.size(), 16u);
    }
    if (app::FeedbackToast* toast = app::FeedbackToast::instance.get(); toast && toast->label) {
      for (int kind = 0; kind < app::kFeedbackKinds; ++kind) {
        toast->label->text = app::FeedbackToast::Words(static_cast<app::Feedback>(kind));
        check(*toast->label);
      }
      for (const std::string& words : {tr("Saved to {place}", {{"place", "Pictures/MyArt"}}),
                                       tr("Saved as a PDF in {place}", {{"place", "Pictures/MyArt"}})}) {
        toast->label->text = words;
        check(*toast->label);
      }
    }
    for (const char* note : {"This picture has no page to colour here", "This picture cannot be shown"})
      if (engine::GameObject* g = engine::GameObject::Find("Note"))
        if (auto* text = g->GetComponentInChildren<engine::Text>()) {
          text->text = tr(note);
          check(*text);
        }
  }
  // Plays every screen at every size and runs check on each of its texts.
  void EveryScreen(const std::string& language, const std::function<void(engine::Text&, const std::string&)>& check) {
    for (const Size& size : kSizes) {
      UseLanguage(language);
      if (::testing::Test::HasFatalFailure()) return;
      Open("Splash", size.width, size.height, 10);
      SavePictureInGallery();
      for (const Visit& visit : kVisits) {
        const std::string where =
            language + " " + std::to_string(size.width) + "x" + std::to_string(size.height) + " " + visit.scene;
        if (std::string(visit.scene) != "Splash") {
          ASSERT_TRUE(player->LoadScene(visit.scene)) << where;
        }
        Play(visit.steps);
        ForEachText([&](engine::Text& t) { check(t, where); });
        ForEachMadeText([&](engine::Text& t) { check(t, where); });
      }
      e2e::Session::TearDown();
      for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry.path());
    }
  }
};

class EveryLanguage : public LanguageSession, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryLanguage, EveryTextOfEveryScreenFitsItsBoxAndComesFromTheCatalogue) {
  const std::string language = GetParam();
  int texts = 0;
  EveryScreen(language, [&](engine::Text& text, const std::string& where) {
    ++texts;
    auto* rt = dynamic_cast<engine::RectTransform*>(&text.transform());
    ASSERT_NE(rt, nullptr);
    const engine::Rect box = rt->rect();
    const engine::Text::Fit fit = text.FitIn(box.size(), CanvasScale(text.transform()));
    EXPECT_TRUE(fit.fits) << where << ": '" << text.text << "' on " << PathOf(text.transform()) << " needs "
                          << fit.width << " x " << fit.height << " at size " << fit.fontSize << " in a box of "
                          << box.width << " x " << box.height;
  });
  EXPECT_GT(texts, 100);
  EXPECT_EQ(i18n::TakeMissing(), std::vector<std::string>()) << "texts with no translation in " << language;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::Values("en", "fr", "de", "es", "it", "pt", "nl", "pl", "sv", "ru", "ar", "zh_CN"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LanguageSession, NoScreenShowsATextThatDidNotComeFromTheCatalogue) {
  // The languages' own names stand as they are, so whoever reads one finds theirs.
  std::vector<std::string> ownNames;
  for (const i18n::Language& l : i18n::Languages()) ownNames.push_back(l.name);
  auto hasLetter = [](const std::string& s) {
    for (unsigned char c : s)
      if (std::isalpha(c) || c >= 0x80) return true;
    return false;
  };
  EveryScreen("pseudo", [&](engine::Text& text, const std::string& where) {
    const std::string& s = text.text;
    if (!hasLetter(s) || std::find(ownNames.begin(), ownNames.end(), s) != ownNames.end()) return;
    const bool marked = s.starts_with(i18n::kPseudoOpen) && s.ends_with(i18n::kPseudoClose);
    EXPECT_TRUE(marked) << where << ": '" << s << "' on " << PathOf(text.transform()) << " is not from the catalogue";
  });
}

TEST_F(LanguageSession, AGrownUpChangesTheLanguageInTheSettingsAndTheScreensFollow) {
  Open("Main", 1280, 800);
  Play("frames 5\nclick LanguageButton\nframes 2\n");
  ASSERT_TRUE(app::ParentGate::instance->isOpen());  // a grown-up's choice
  Play("answer-gate\nframes 2\nclick Language-de\nframes 3\n");
  EXPECT_EQ(i18n::current(), "de");
  EXPECT_EQ(store->GetString(app::StoredKeys::Language.name()), "de");
  // The home screen, and the views that outlive it, are built again in German.
  auto textOf = [](const std::string& object) {
    engine::GameObject* g = engine::GameObject::Find(object);
    engine::Text* t = g ? g->GetComponentInChildren<engine::Text>() : nullptr;
    return t ? t->text : std::string("<no ") + object + ">";
  };
  EXPECT_EQ(textOf("GalleryButton"), "Meine Bilder");
  Play("click PrivacyButton\nframes 2\n");
  EXPECT_EQ(textOf("Heading"), "Frag einen Erwachsenen");
  EXPECT_EQ(app::ParentGate::instance->question().rfind("Was ist ", 0), 0u) << app::ParentGate::instance->question();
  Play("click GateClose\nframes 2\n");
  // The pens say their colours in German.
  for (const auto& pen : app::ColorManager::instance->listBucket)
    EXPECT_NE(pen.ColorAudio->path.find("/sounds/de/"), std::string::npos) << pen.ColorAudio->path;

  // At the next start the stored choice wins over the environment's, and the command line
  // over both.
  EXPECT_EQ(scenes::StartingLanguage("", store->GetString(app::StoredKeys::Language.name())), "de");
  EXPECT_EQ(scenes::StartingLanguage("es", "de"), "es");
  EXPECT_EQ(scenes::StartingLanguage("", "xx"), i18n::LanguageFromEnvironment());
}

}  // namespace

namespace {

// In Arabic the screen reads from the right: a row of choices starts at the right, and a text
// set against the left edge in other languages stands against the right one.
TEST_F(LanguageSession, ArabicReadsFromTheRight) {
  auto left = [](const char* name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    EXPECT_NE(object, nullptr) << name;
    if (!object) return 0.0f;
    glm::vec3 c[4];
    dynamic_cast<engine::RectTransform&>(object->transform()).GetWorldCorners(c);
    return c[0].x;
  };
  for (const char* language : {"en", "ar"}) {
    SCOPED_TRACE(language);
    UseLanguage(language);
    Open("Main", 1280, 800);
    Play("frames 5\nclick PrivacyButton\nframes 2\nanswer-gate\nframes 5\n");
    const bool rightToLeft = std::string(language) == "ar";
    EXPECT_EQ(left("PersonalizeYes") > left("PersonalizeNo"), rightToLeft);
    e2e::Session::TearDown();
    Open("Main", 1280, 800);
    Play("frames 5\nclick ColouringSettingsButton\nframes 2\nanswer-gate\nframes 5\n");
    int leftAligned = 0, rightAligned = 0;
    ForEachText([&](engine::Text& t) {
      if (!PathOf(t.transform()).starts_with("Canvas/ColouringSettingsPanel")) return;
      const float column = engine::AnchorColumn(t.alignment);
      leftAligned += column == 0.0f;
      rightAligned += column == 1.0f;
    });
    EXPECT_GT(rightToLeft ? rightAligned : leftAligned, 0);
    EXPECT_EQ(rightToLeft ? leftAligned : rightAligned, 0);
    e2e::Session::TearDown();
  }
}

}  // namespace
