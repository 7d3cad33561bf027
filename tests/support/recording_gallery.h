// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording gallery for tests: keeps each save request (album, file name as asked and as
// stored, picture size) instead of writing a file, and answers each as saved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gallery.h"

namespace cbtest {

class RecordingGallery : public platform::Gallery {
 public:
  struct Save {
    std::string album, fileName, storedName;
    int width = 0, height = 0;
  };
  std::vector<Save>* saves;

  explicit RecordingGallery(std::vector<Save>* out) : saves(out) {}
  void SaveImageToGallery(const platform::Image& image, const std::string& album, const std::string& fileName,
                          Callback onDone) override {
    const std::string stored = platform::ResolveGalleryFileName(fileName).name;
    saves->push_back({album, fileName, stored, image.width, image.height});
    if (onDone) onDone({true, album + "/" + stored, ""});
  }

  // Installs a recorder as the shared instance for the life of the guard.
  struct Installed {
    std::vector<Save> saves;
    Installed() { platform::Gallery::SetInstance(std::make_unique<RecordingGallery>(&saves)); }
    ~Installed() { platform::Gallery::SetInstance(nullptr); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
  };
};

}  // namespace cbtest
