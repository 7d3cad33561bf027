// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopShareSheet;
using platform::ShareRequest;
using platform::ShareResult;

// Tests what a share request leads to on the desktop sheet and on the default offscreen one.
// Request builds the input and stores the reply in an optional Answer, so a test can tell "no
// reply" from any result. The desktop tests replace the launcher with a lambda, so no program is
// opened, and log captures check the messages. The sheet instance is shared by the process, so the
// last test resets it before and after use.
struct Answer {
  ShareResult result;
  std::string app;
};

// A request whose callback keeps the answer in out.
ShareRequest Request(std::vector<std::string> files, std::optional<Answer>& out, std::string text = "Look!") {
  ShareRequest r;
  r.files = std::move(files);
  r.subject = text;
  r.text = text;
  // Holds a reference to the caller's optional, which must therefore outlive the request and any
  // copy a sheet keeps.
  r.onResult = [&out](ShareResult result, const std::string& app) { out = Answer{result, app}; };
  return r;
}

// Changes the working folder for one test and goes back.
struct InFolder {
  // Members are initialised before the constructor body runs, so this holds the folder from before
  // the change.
  fs::path old = fs::current_path();
  explicit InFolder(const fs::path& p) { fs::current_path(p); }
  ~InFolder() { fs::current_path(old); }
};

TEST(ShareSheet, DesktopHandsTheFileAsAnAbsolutePathAndCannotTellTheResult) {
  cbtest::TempDir dir;
  std::ofstream(dir.File("-screenshot.jpg")) << "jpeg";
  std::vector<std::string> opened;
  DesktopShareSheet sheet;
  sheet.SetLauncher([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  platform::log::Capture capture;
  std::optional<Answer> first, second;
  {
    // A relative name that starts like an option reaches the opener as a plain path.
    InFolder here(dir.path());
    // The name is resolved against the working folder, so the share has to happen while here is in
    // scope.
    sheet.Share(Request({"-screenshot.jpg"}, first));
  }
  sheet.Share(Request({dir.File("-screenshot.jpg")}, second, "Again"));

  // The system reports the working folder with links resolved, so the expected path is made
  // canonical in case the temporary folder lies behind a link.
  const std::string absolute = (fs::canonical(dir.path()) / "-screenshot.jpg").string();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(fs::path(opened[0]), fs::path(absolute));
  EXPECT_EQ(fs::path(opened[1]), fs::path(absolute));
  ASSERT_TRUE(first && second);
  // The launcher returned true, which says only that the opener started, not whether anything was
  // shared.
  EXPECT_EQ(first->result, ShareResult::Unknown);
  EXPECT_EQ(first->app, "");
  // The opener takes no subject or text; that is said once, not on every share.
  EXPECT_EQ(capture.Count("Share: the desktop opener takes only the file; the subject and the text are not passed on"),
            1);
}

TEST(ShareSheet, DesktopRefusesWhatIsNotAnExistingFile) {
  cbtest::TempDir dir;
  std::ofstream(dir.File("picture.jpg")) << "jpeg";
  struct Case {
    const char* what;
    std::vector<std::string> files;
    bool launcherStarts;
    std::string warning;  // empty: none
  };
  const auto noFileAt = [](const std::string& path) { return "Share: there is no file at '" + path + "'"; };
  const Case cases[] = {
      {"no file", {}, true, "Share: nothing to share, the request has no file"},
      {"missing file", {dir.File("missing.jpg")}, true, noFileAt(dir.File("missing.jpg"))},
      {"a folder", {dir.path().string()}, true, noFileAt(dir.path().string())},
      {"a URL", {"https://example.com/picture.jpg"}, true, noFileAt("https://example.com/picture.jpg")},
      {"the opener cannot start", {dir.File("picture.jpg")}, false, ""},
  };
  for (const Case& c : cases) {
    int launches = 0;
    DesktopShareSheet sheet;
    sheet.SetLauncher([&](const std::string&) {
      ++launches;
      return c.launcherStarts;
    });
    platform::log::Capture capture;
    std::optional<Answer> answer;
    sheet.Share(Request(c.files, answer, ""));
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->result, ShareResult::NotShared) << c.what;
    // launcherStarts is true in the rows that must be refused before any launch, so a launch there
    // would show. Only the last row reaches the launcher, once, and its false return gives
    // NotShared.
    EXPECT_EQ(launches, c.launcherStarts ? 0 : 1) << c.what;
    if (!c.warning.empty()) {
      EXPECT_TRUE(capture.Contains(platform::log::Level::Warning, c.warning)) << c.what;
    }
  }
}

TEST(ShareSheet, TheDefaultSheetOpensNothingAndKeepsEachRequest) {
  platform::ShareSheet::SetInstance(nullptr);
  auto* offscreen = dynamic_cast<platform::OffscreenShareSheet*>(&platform::ShareSheet::Instance());
  ASSERT_NE(offscreen, nullptr);

  platform::log::Capture capture;
  std::optional<Answer> answer;
  // The offscreen sheet records this request without needing a file at that path, unlike the
  // desktop sheet.
  platform::ShareSheet::Instance().Share(Request({"/data/screenshot0302090507.jpg"}, answer, "My picture"));

  ASSERT_EQ(offscreen->requests().size(), 1u);
  // This refers to the sheet's own storage, so it is read before the instance is reset below.
  const ShareRequest& kept = offscreen->requests()[0];
  EXPECT_EQ(kept.files, (std::vector<std::string>{"/data/screenshot0302090507.jpg"}));
  EXPECT_EQ(kept.subject, "My picture");
  EXPECT_EQ(kept.text, "My picture");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->result, ShareResult::NotShared);
  EXPECT_STREQ(platform::ShareResultName(answer->result), "NotShared");
  EXPECT_TRUE(
      capture.Contains("Share (offscreen, nothing opened): files '/data/screenshot0302090507.jpg', subject 'My "
                       "picture', text 'My picture'"));
  platform::ShareSheet::SetInstance(nullptr);
}

}  // namespace
