#include "platform/gallery.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/log.h"

extern char** environ;

namespace platform {
namespace {

std::unique_ptr<Gallery>& Slot() {
  static std::unique_ptr<Gallery> gallery;
  return gallery;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  s.remove_prefix(s.size() - suffix.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != suffix[i]) return false;
  return true;
}

// Runs `xdg-user-dir PICTURES` directly (no shell) and returns what it printed, without the
// line end; empty when it is missing or fails.
std::string AskXdgUserDir() {
#ifdef __EMSCRIPTEN__
  return {};  // no programs to run in the browser
#endif
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char program[] = "xdg-user-dir";
  char argument[] = "PICTURES";
  char* argv[] = {program, argument, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }

  // A folder name is short; anything beyond a few kilobytes is not an answer.
  std::string out;
  char buffer[512];
  for (;;) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (out.size() < 4096) out.append(buffer, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.size() >= 4096) return {};
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

Gallery& Gallery::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DesktopGallery>();
  return *slot;
}

void Gallery::SetInstance(std::unique_ptr<Gallery> gallery) { Slot() = std::move(gallery); }

GalleryFileName ResolveGalleryFileName(std::string_view fileName) {
  if (EndsWithNoCase(fileName, ".jpg") || EndsWithNoCase(fileName, ".jpeg"))
    return {std::string(fileName), ImageFormat::Jpeg};
  if (EndsWithNoCase(fileName, ".png")) return {std::string(fileName), ImageFormat::Png};
  return {std::string(fileName) + ".png", ImageFormat::Png};
}

std::string DefaultPicturesFolder() {
  auto trimmed = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  const char* homeValue = std::getenv("HOME");
  const std::string home = homeValue != nullptr ? trimmed(homeValue) : "";
  const std::string asked = AskXdgUserDir();
  if (!asked.empty() && asked.front() == '/' && trimmed(asked) != home) return asked;
  if (!home.empty() && home.front() == '/') return (std::filesystem::path(home) / "Pictures").string();
  return {};
}

DesktopGallery::DesktopGallery(std::string picturesFolder) : picturesFolder_(std::move(picturesFolder)) {
  resolved_ = !picturesFolder_.empty();
}

const std::string& DesktopGallery::picturesFolder() {
  if (!resolved_) {
    picturesFolder_ = DefaultPicturesFolder();
    resolved_ = true;
  }
  return picturesFolder_;
}

void DesktopGallery::SaveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                                        Callback onDone) {
  const GalleryFileName target = ResolveGalleryFileName(fileName);
  GallerySaveResult result;
  if (!IsPlainPathComponent(album) || !IsPlainPathComponent(target.name)) {
    result.error = "the album and the file name must each be a plain name, without '/'";
  } else if (picturesFolder().empty()) {
    result.error = "there is no pictures folder (no xdg-user-dir answer and no HOME)";
  } else {
    std::string error;
    const std::vector<std::uint8_t> bytes =
        target.format == ImageFormat::Jpeg ? EncodeJpeg(image, kJpegQuality, error) : EncodePng(image, error);
    if (bytes.empty()) {
      result.error = "cannot encode the picture: " + error;
    } else {
      const std::filesystem::path folder = std::filesystem::path(picturesFolder_) / album;
      if (std::find(tidiedAlbums_.begin(), tidiedAlbums_.end(), album) == tidiedAlbums_.end()) {
        RemoveLeftoverFiles(folder);
        tidiedAlbums_.push_back(album);
      }
      const NewFile file = WriteNewFile(folder, target.name, bytes);
      result = {file.written, file.path, file.error, file.diskFull};
    }
  }
  if (result.diskFull)
    log::Notice(log::Level::Warning, fmt::format("There is no room left in '{}': the picture '{}' was not saved.",
                                                 (std::filesystem::path(picturesFolder_) / album).string(), target.name));
  else if (!result.saved)
    log::Warning(fmt::format("Gallery: '{}' not saved: {}", target.name, result.error));
  if (onDone) onDone(result);
}

}  // namespace platform
