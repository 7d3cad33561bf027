// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/log.h"
#include "support/recording_url_opener.h"
#include "support/temp_dir.h"

namespace {

using platform::DesktopAppServices;

// The launcher is replaced by a recorder, so no opener starts here. An accepted address must reach
// it unchanged and log nothing; a refused one must not reach it at all and must leave exactly one
// warning.
TEST(AppServices, OpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool opened;
  };
  // The accepted rows show that the letter case of the scheme does not matter and that a user,
  // port, query, fragment or bracketed IPv6 host may be present. The refused rows cover other
  // schemes, an empty host, a port that is not a number, missing slashes, and blanks or control
  // characters wherever they stand, even in front.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://example.com/store/apps/details?id=com.example.app", true},
      {"HTTPS://Example.COM/Path", true},
      {"hTTp://a", true},
      {"https://user@host:8443/x#frag", true},
      {"http://[::1]:8080/", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:someone@example.com", false},
      {"http://", false},
      {"https:///only/a/path", false},
      {"http://:80/", false},
      {"http://host:port/", false},
      {"http:example.com", false},
      {"httpx://example.com", false},
      {"", false},
      {" http://example.com", false},
      {"http://exa mple.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nX-Injected: 1", false},
      {"https://example.com/\t", false},
      {"https://example.com/\x7f", false},
  };
  DesktopAppServices services;
  cbtest::RecordingUrlOpener opener;
  services.SetUrlLauncher(opener.Launcher());
  for (const Case& c : cases) {
    // One recorder serves all rows, so it is emptied first. The capture is made anew for each row,
    // which lets the line counts below belong to this address alone.
    opener.urls.clear();
    platform::log::Capture capture;
    EXPECT_EQ(services.OpenURL(c.url), c.opened) << c.url;
    if (c.opened) {
      EXPECT_EQ(opener.urls, std::vector<std::string>{c.url});
      EXPECT_TRUE(capture.lines().empty()) << c.url;
    } else {
      EXPECT_TRUE(opener.urls.empty()) << c.url;
      // This must be an ASSERT: the next checks read the first line, which does not exist if
      // nothing was logged.
      ASSERT_EQ(capture.lines().size(), 1u) << c.url;
      EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Warning);
      EXPECT_NE(capture.lines()[0].text.find("OpenURL refused"), std::string::npos);
      // The row with a line break in its path gives this check its point: the refused address is
      // quoted in the message, but its raw break must not be.
      EXPECT_EQ(capture.lines()[0].text.find('\n'), std::string::npos) << "log line split by the URL";
    }
  }
  platform::log::Capture capture;
  // The loop looks only for a fragment of the message; this pins the whole wording, including the
  // quoted address.
  services.OpenURL("javascript:alert(1)");
  EXPECT_TRUE(capture.Contains(platform::log::Level::Warning,
                               "OpenURL refused 'javascript:alert(1)': only http and https addresses are opened"));

  // A launcher that could not start anything makes the call fail.
  opener.result = false;
  // The address has an accepted form, so the false result comes from the launcher and not from a
  // refusal.
  EXPECT_FALSE(services.OpenURL("https://example.com"));
}

// The real launcher, pointed at a stand-in xdg-open that writes down its arguments: the URL
// must arrive as one argument, untouched by any shell.
TEST(AppServices, XdgOpenGetsTheUrlAsOneArgumentWithoutAShell) {
  cbtest::TempDir dir;
  const std::string out = dir.File("args");
  const std::string script = dir.File("xdg-open");
  // The script writes its argument count and then each argument, every one followed by a bar, so a
  // single argument X gives "1|X|". It writes under a temporary name and renames the file, so the
  // waiting loop below cannot find a half-written one.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out << ".tmp'\nmv '" << out << ".tmp' '"
                        << out << "'\n";
  // Without the execute permission the PATH lookup would pass over the script.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);

  // A shell would end the command at the semicolon, expand ${IFS}, run $(id) and the backticked
  // word, and strip quotes. The text can therefore arrive unchanged only if no shell has
  // interpreted it.
  const std::string url = "https://example.com/a;touch${IFS}pwned&b=$(id)'\"`x`";
  const bool started = DesktopAppServices::LaunchWithXdgOpen(url);
  // The script runs in its own process and may finish after the launch call returns. The wait is
  // limited to 500 x 10 ms = 5 s; if it runs out, args stays empty and the comparison fails
  // instead of the test hanging.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  const std::string args((std::istreambuf_iterator<char>(in)), {});

  // PATH now holds one name under which nothing was created, so the lookup finds no opener and the
  // launch must fail with a warning.
  setenv("PATH", dir.File("empty").c_str(), 1);
  platform::log::Capture capture;
  const bool startedWithoutOpener = DesktopAppServices::LaunchWithXdgOpen("https://example.com");
  // PATH belongs to the whole process, so it is put back before the checks; a failing ASSERT
  // leaves the test early and would skip a later restore.
  setenv("PATH", savedPath.c_str(), 1);

  EXPECT_TRUE(started);
  EXPECT_EQ(args, "1|" + url + "|");
  EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
  EXPECT_FALSE(startedWithoutOpener);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, platform::log::Level::Warning);
}

// Without a window, accepted links are recorded and logged; no opener is ever started, even
// one that is on the PATH, and refused links stay refused.
TEST(AppServices, RecordedLinksAreNeverOpened) {
  cbtest::TempDir dir;
  const std::string marker = dir.File("opened");
  const std::string script = dir.File("xdg-open");
  // If this script were ever run it would leave the marker file, which makes the missing marker at
  // the end evidence that no opener started.
  std::ofstream(script) << "#!/bin/sh\ntouch '" << marker << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string savedPath = oldPath ? oldPath : "";
  setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);

  DesktopAppServices services;
  services.RecordUrlsInstead();
  platform::log::Capture capture;
  EXPECT_TRUE(services.OpenURL("https://www.example.com/apps/puzzle-pals"));
  EXPECT_FALSE(services.OpenURL("file:///etc/passwd"));
  // An absence cannot be polled for, so a wrongly started opener gets 100 ms to create the marker
  // before the check.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  setenv("PATH", savedPath.c_str(), 1);

  EXPECT_EQ(services.recordedUrls(), std::vector<std::string>{"https://www.example.com/apps/puzzle-pals"});
  EXPECT_TRUE(capture.Contains(platform::log::Level::Info,
                               "OpenURL (no window, not opened): https://www.example.com/apps/puzzle-pals"));
  EXPECT_TRUE(capture.Contains(platform::log::Level::Warning,
                               "OpenURL refused 'file:///etc/passwd': only http and https addresses are opened"));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(AppServices, LocalTimeIsTheClockUnlessFixed) {
  DesktopAppServices services;
  const platform::LocalDateTime now = services.LocalTime();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);

  // The month, day, hour, minute and second all differ, so swapped fields would show. The year
  // 2023 lies below the 2024 bound used for the real clock, which lets the last check tell the two
  // apart.
  services.SetFixedLocalTime(platform::LocalDateTime{2023, 12, 31, 23, 59, 58});
  const platform::LocalDateTime fixed = services.LocalTime();
  EXPECT_EQ(fixed.year, 2023);
  EXPECT_EQ(fixed.month, 12);
  EXPECT_EQ(fixed.day, 31);
  EXPECT_EQ(fixed.hour, 23);
  EXPECT_EQ(fixed.minute, 59);
  EXPECT_EQ(fixed.second, 58);

  services.SetFixedLocalTime(std::nullopt);
  EXPECT_GE(services.LocalTime().year, 2024);
}

// Construction alone must not touch the disk; the first dataFolder() call creates the folder along
// with its missing parent. The absence check therefore has to come before that call.
TEST(AppServices, DataFolderIsCreatedOnFirstUse) {
  cbtest::TempDir dir;
  const std::string folder = dir.File("data/colouring-book");
  DesktopAppServices services(folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(services.dataFolder(), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(AppServices, DefaultDataFolderFollowsXdgThenHome) {
  // The value is copied because a later setenv may invalidate the pointer from getenv. An empty
  // optional keeps "unset" distinct from "set to empty".
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto xdg = saved("XDG_DATA_HOME");
  const auto home = saved("HOME");
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
  // .local/share under HOME.
  const Case cases[] = {
      {"/xdg/data", "/xdg/data/colouring-book"},
      {nullptr, "/home/tester/.local/share/colouring-book"},
      {"", "/home/tester/.local/share/colouring-book"},
      {"relative/dir", "/home/tester/.local/share/colouring-book"},
  };
  setenv("HOME", "/home/tester", 1);
  for (const Case& c : cases) {
    if (c.xdg != nullptr)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(platform::DefaultDataFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

TEST(AppServices, NamesQuitAndInstance) {
  DesktopAppServices services;
  services.SetProductName("Colouring Book");
  services.SetPackageIdentifier("com.example.colouring");
  EXPECT_EQ(services.productName(), "Colouring Book");
  EXPECT_EQ(services.packageIdentifier(), "com.example.colouring");
  EXPECT_FALSE(services.quitRequested());
  services.Quit();
  EXPECT_TRUE(services.quitRequested());

  // Leaving the block destroys the registered object, after which Instance() must return the
  // earlier one and not a dangling reference. Comparing addresses proves it is the same object.
  platform::AppServices& fallback = platform::AppServices::Instance();
  {
    DesktopAppServices mine;
    platform::AppServices::SetInstance(&mine);
    EXPECT_EQ(&platform::AppServices::Instance(), &mine);
  }
  EXPECT_EQ(&platform::AppServices::Instance(), &fallback);
}

}  // namespace
