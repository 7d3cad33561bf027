// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_services.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/log.h"

// Supplies the process-wide services object and its desktop implementation. Instance prefers the
// object given to SetInstance and otherwise builds a default one lazily. A web address passes
// through IsOpenableUrl before it reaches the launcher, which either spawns a program or records
// the address. The data folder is created, and swept of unfinished files, when it is first asked
// for. The environment declared here is handed on to the spawned program.
extern char** environ;

namespace platform {
namespace {

// Borrowed, not owned: whoever calls SetInstance keeps the object alive. gDefault is owned and
// stays in place while another object is current.
AppServices* gCurrent = nullptr;
std::unique_ptr<DesktopAppServices> gDefault;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// True for empty text as well, which lets IsOpenableUrl accept an address with no port.
bool AllDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// A refused address may hold anything; control characters are shown escaped so the log
// line stays one line.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f)
      out += fmt::format("\\x{:02x}", u);
    else
      out += c;
  }
  return out;
}

}  // namespace

// A current object that dies unregisters itself, so Instance falls back to the default instead of
// returning a dangling reference.
AppServices::~AppServices() {
  if (gCurrent == this) gCurrent = nullptr;
}

AppServices& AppServices::Instance() {
  if (gCurrent != nullptr) return *gCurrent;
  if (!gDefault) gDefault = std::make_unique<DesktopAppServices>();
  return *gDefault;
}

void AppServices::SetInstance(AppServices* services) { gCurrent = services; }

// Peels the address from the left: scheme, authority, user part, then host and port. Bytes above
// 0x7f pass the first loop, as only spaces and control characters are refused there.
bool IsOpenableUrl(std::string_view url) {
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return false;
  const std::string_view scheme = url.substr(0, sep);
  if (!EqualsNoCase(scheme, "http") && !EqualsNoCase(scheme, "https")) return false;

  std::string_view authority = url.substr(sep + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  // Whatever precedes the last '@' is user information, not host: "u@h:80" leaves "h:80", while
  // "u@" leaves an empty host and is refused.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host, port;
  // A bracketed IPv6 host contains colons itself, so the port is sought only after the ']':
  // "[::1]:80" gives host "::1" and port "80".
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    if (!after.empty()) port = after.substr(1);
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  // "h:" passes with an empty port; "h:80:81" fails because its port reads "80:81".
  return !host.empty() && AllDigits(port);
}

std::string DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative XDG paths are to be ignored.
  if (xdg != nullptr && xdg[0] == '/') return (std::filesystem::path(xdg) / "colouring-book").string();
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return (std::filesystem::path(home) / ".local" / "share" / "colouring-book").string();
  // With neither variable usable the folder is relative, so it depends on the working directory.
  return "colouring-book";
}

DesktopAppServices::DesktopAppServices(std::string dataFolder)
    : dataFolder_(dataFolder.empty() ? DefaultDataFolder() : std::move(dataFolder)) {}

// The path is returned even when creation fails. The flag is set only on success, so a failure is
// retried, and warned about, at the next call.
const std::string& DesktopAppServices::dataFolder() {
  if (!dataFolderMade_) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder_, ec);
    if (ec) {
      log::Warning(fmt::format("Cannot create the data folder '{}': {}", dataFolder_, ec.message()));
    } else {
      dataFolderMade_ = true;
      // What writes killed at the last run left: pictures to share here, and those the
      // gallery keeps here when the app runs without a window (Pictures/<album>).
      RemoveLeftoverFiles(dataFolder_, 2);
    }
  }
  return dataFolder_;
}

LocalDateTime DesktopAppServices::LocalTime() const {
  if (fixedTime_) return *fixedTime_;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return {};
  // tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1. If the conversion
  // fails, the caller gets the 1970 defaults.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DesktopAppServices::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    // Only the refused address needs escaping; an accepted one has no control characters.
    log::Warning(fmt::format("OpenURL refused '{}': only http and https addresses are opened", Printable(url)));
    return false;
  }
  // Calling an empty std::function would throw, so a cleared launcher is reported as a failure.
  if (!launcher_) {
    log::Warning(fmt::format("OpenURL: no way to open '{}'", url));
    return false;
  }
  return launcher_(std::string(url));
}

void DesktopAppServices::RecordUrlsInstead() {
  // The lambda holds this, so it must not outlive or be copied away from this object. It returns
  // true, so callers of OpenURL see a success.
  launcher_ = [this](const std::string& url) {
    log::Info(fmt::format("OpenURL (no window, not opened): {}", url));
    recordedUrls_.push_back(url);
    return true;
  };
}

// True means the program was started, not that the address was opened.
bool DesktopAppServices::LaunchWithXdgOpen(const std::string& url) {
#ifdef __EMSCRIPTEN__
  log::Warning(fmt::format("OpenURL: no program opens '{}' in the browser build", url));
  return false;
#else
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-open";
  // argv takes pointers to writable characters, hence the local copies of both strings.
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number instead of setting errno, so rc is what strerror gets.
  if (rc != 0) {
    log::Warning(fmt::format("OpenURL: cannot start xdg-open for '{}': {}", url, std::strerror(rc)));
    return false;
  }
  // Some openers stay until the browser closes; reap it in the background so the app never
  // waits for it and leaves no zombie.
  std::thread([pid] {
    int status = 0;
    // A signal can interrupt the wait before the child ends; only that case is retried.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
#endif
}

}  // namespace platform
