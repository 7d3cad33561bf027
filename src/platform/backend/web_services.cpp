// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's device services: "save to gallery" is a download of the picture,
// "share" goes through the Web Share API with the file where the browser can share files
// (else the file is downloaded), printing opens a print view of the page picture alone, and
// links open in a new tab (the parent gate in front of them is the app's); pages of the user's
// own are picked with the page's file input. The page's script (web/app.js) does the
// browser's part through window.colouringBook.
#include <emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/app_services.h"
#include "platform/backend/web_backend.h"
#include "platform/gallery.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/page_picker.h"
#include "platform/preference_store.h"
#include "platform/printer.h"
#include "platform/share_sheet.h"

EM_JS(void, cb_js_download, (const std::uint8_t* bytes, int size, const char* name, const char* type), {
  window.colouringBook.download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name), UTF8ToString(type));
});
EM_JS(void, cb_js_share, (const std::uint8_t* bytes, int size, const char* name, const char* type, const char* title,
                          const char* text, int token), {
  window.colouringBook.share(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name), UTF8ToString(type),
                             UTF8ToString(title), UTF8ToString(text), token);
});
EM_JS(void, cb_js_print, (const std::uint8_t* bytes, int size, const char* title), {
  window.colouringBook.print(HEAPU8.slice(bytes, bytes + size), UTF8ToString(title));
});
EM_JS(void, cb_js_pick_file, (), { window.colouringBook.pickFile(); });
EM_JS(int, cb_js_open_tab, (const char* url), { return window.colouringBook.openTab(UTF8ToString(url)) ? 1 : 0; });

namespace platform {
namespace {

const char* MimeType(ImageFormat format) { return format == ImageFormat::Jpeg ? "image/jpeg" : "image/png"; }

class WebGallery final : public Gallery {
 public:
  void SaveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                          Callback onDone) override {
    GallerySaveResult result;
    const GalleryFileName target = ResolveGalleryFileName(fileName);
    std::string error;
    const std::vector<std::uint8_t> bytes = target.format == ImageFormat::Jpeg
                                                ? EncodeJpeg(image, DesktopGallery::kJpegQuality, error)
                                                : EncodePng(image, error);
    if (bytes.empty()) {
      result.error = "The picture could not be encoded: " + error;
      log::Warning(result.error);
    } else {
      cb_js_download(bytes.data(), static_cast<int>(bytes.size()), target.name.c_str(), MimeType(target.format));
      result.saved = true;
      result.path = (album.empty() ? std::string() : album + "/") + target.name;  // the downloads folder's
    }
    if (onDone) onDone(result);
  }
};

// Requests waiting for the browser's answer, by token.
std::vector<ShareCallback>& Waiting() {
  static std::vector<ShareCallback> waiting;
  return waiting;
}

class WebShareSheet final : public ShareSheet {
 public:
  void Share(ShareRequest request) override {
    std::vector<std::uint8_t> bytes;
    std::string name;
    if (!request.files.empty()) {
      std::ifstream in(request.files.front(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      name = std::filesystem::path(request.files.front()).filename().string();
    }
    if (bytes.empty()) {
      log::Warning("Share: there is no file to share");
      if (request.onResult) request.onResult(ShareResult::NotShared, "");
      return;
    }
    const bool jpeg = SniffImageFormat(bytes) == ImageFormat::Jpeg;
    Waiting().push_back(std::move(request.onResult));
    cb_js_share(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), jpeg ? "image/jpeg" : "image/png",
                request.subject.c_str(), request.text.c_str(), static_cast<int>(Waiting().size() - 1));
  }
};

class WebPrinter final : public Printer {
 public:
  void PrintPage(const Image& picture, const std::string& title, Callback onDone) override {
    PrintResult result;
    std::string error;
    const std::vector<std::uint8_t> png = EncodePng(picture, error);
    if (png.empty()) {
      result.message = "The page could not be printed: " + error;
      log::Warning(result.message);
    } else {
      cb_js_print(png.data(), static_cast<int>(png.size()), title.c_str());
      result.outcome = PrintOutcome::Sent;
      result.message = "The page went to the browser's print dialogue.";
    }
    if (onDone) onDone(result);
  }
};

// The page's file input: the pictures chosen come back as dropped files.
class WebPagePicker final : public PagePicker {
 public:
  bool CanPick() const override { return true; }
  void Pick() override { cb_js_pick_file(); }
};

}  // namespace

namespace web {

void InstallServices(DesktopAppServices& services) {
  Gallery::SetInstance(std::make_unique<WebGallery>());
  ShareSheet::SetInstance(std::make_unique<WebShareSheet>());
  Printer::SetInstance(std::make_unique<WebPrinter>());
  PagePicker::SetInstance(std::make_unique<WebPagePicker>());
  services.SetUrlLauncher([](const std::string& url) { return cb_js_open_tab(url.c_str()) != 0; });
}

}  // namespace web
}  // namespace platform

extern "C" {

// The browser's answer to a share: 0 shared, 1 refused, 2 downloaded instead, 3 the sheet
// was closed (no failure, nothing known).
EMSCRIPTEN_KEEPALIVE void cb_web_share_done(int token, int outcome) {
  auto& waiting = platform::Waiting();
  if (token < 0 || token >= static_cast<int>(waiting.size())) return;
  platform::ShareCallback callback = std::move(waiting[token]);
  waiting[token] = nullptr;
  if (callback)
    callback(outcome == 0 ? platform::ShareResult::Shared : outcome == 1 ? platform::ShareResult::NotShared
                                                                         : platform::ShareResult::Unknown,
             outcome == 0 ? "browser" : outcome == 2 ? "download" : "");
}

// The tab is being hidden or left: pending writes are committed now (the page then writes the
// store's folder back to IndexedDB).
EMSCRIPTEN_KEEPALIVE void cb_web_save() { platform::PreferenceStore::Instance().Save(); }

}  // extern "C"
