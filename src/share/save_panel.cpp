// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "share/save_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "album/background_work.h"
#include "colouring/game_manager.h"
#include "engine/anim/tweens.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/gallery.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/printer.h"
#include "services/feedback_toast.h"

namespace app {
namespace {

// The local time when a button is pressed, as "ddMMHHmmss": day, month, hour (24-hour),
// minute and second, two digits each.
std::string TimeStamp() {
  const platform::LocalDateTime t = platform::AppServices::Instance().LocalTime();
  return fmt::format("{:02}{:02}{:02}{:02}{:02}", t.day, t.month, t.hour, t.minute, t.second);
}

engine::Texture2D* TextureOf(const engine::Image* image) {
  return image != nullptr && image->sprite ? image->sprite->texture.get() : nullptr;
}

// A share picture's name as OnShareClick makes it: "screenshot", the time stamp digits (with
// a "-" where a field was negative), an optional "-n" when the name was taken, ".jpg".
bool IsSharePicture(const std::string& name) {
  constexpr std::string_view kPrefix = "screenshot", kSuffix = ".jpg";
  if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return false;
  const std::string_view middle(name.data() + kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return std::isdigit(static_cast<unsigned char>(middle.back())) &&
         middle.find_first_not_of("0123456789-") == std::string_view::npos;
}

// Share pictures only need to live until the app they went to has read them: all but the
// newest few are removed, so they do not pile up in the data folder.
void RemoveOldSharePictures(const std::filesystem::path& folder, std::size_t keep) {
  struct Found {
    std::filesystem::file_time_type time;
    std::filesystem::path path;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec) || !IsSharePicture(entry.path().filename().string())) continue;
    found.push_back({entry.last_write_time(ec), entry.path()});
  }
  if (found.size() <= keep) return;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.time != b.time ? a.time > b.time : a.path > b.path;
  });
  for (std::size_t i = keep; i < found.size(); ++i) std::filesystem::remove(found[i].path, ec);
}

}  // namespace

void SavePanel::Awake() {
  // One result callback serves every share.
  onShareResult_ = [](platform::ShareResult result, const std::string& selectedApp) {
    engine::Debug::Log(std::string("Share result: ") + platform::ShareResultName(result) +
                       ", selected app: " + selectedApp);
    if (result == platform::ShareResult::NotShared) FeedbackToast::Show(Feedback::ShareFailed);
  };
}

void SavePanel::OnEnable() {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) {
    if (slide_ != 0) engine::tween::Cancel(slide_);
    slide_ = engine::tween::SlideAnchoredY(*rt, 0.0f, kSlideSeconds);
  }
  BindButtons();

  catalogue_ = SpriteManager::instance;
  albumIndex_ = catalogue_ ? catalogue_->selectedAlbum : -1;
  SpriteManager::Album* current = album();
  if (current == nullptr) {
    engine::Debug::LogWarning("Save panel: there is no album to show a page of");
    return;
  }
  if (current->ImageId < 0 || current->ImageId >= static_cast<int>(current->mysprite.size())) return;
  const engine::Image* page =
      current->mysprite[static_cast<std::size_t>(current->ImageId)].history.spriteReference.get();
  if (page != nullptr && ImageView) ImageView->sprite = page->sprite;
  if (page != nullptr && ColouredView) ColouredView->sprite = page->sprite;
  if (const SpriteManager::SpriteShape* open = OpenPage(); open != nullptr && BlankView && open->sprite)
    BlankView->sprite = engine::Sprite::Create(open->LineArtTexture());
}

void SavePanel::Start() {
  if (GameManager* screen = GameManager::instance.get()) TextToShare = screen->TextToShare;
}

void SavePanel::OnDisable() {
  // A slide still running would carry the hidden panel back down.
  if (slide_ != 0) engine::tween::Cancel(slide_);
  slide_ = 0;
  if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform()))
    rt->SetAnchoredPosition({0.0f, rt->rect().height + 10.0f});
  UnbindButtons();
  if (PrintChoice) PrintChoice->SetActive(false);
}

// The handlers are bound while the panel is shown and unbound when it is hidden, so a press
// runs its handler once however often the panel has been opened.
void SavePanel::BindButtons() {
  UnbindButtons();
  const engine::Ref<SavePanel> self(this);
  auto bind = [&self](Binding& binding, const engine::Ref<engine::Button>& button, void (SavePanel::*handler)()) {
    binding.button = button;
    if (engine::Button* b = button.get())
      binding.listener = b->onClick.AddListener([self, handler] {
        if (SavePanel* panel = self.get()) (panel->*handler)();
      });
  };
  bind(close_, CloseBtn, &SavePanel::OnCloseClick);
  bind(share_, ShareBtn, &SavePanel::AskAndShare);
  bind(save_, SaveBtn, &SavePanel::_save);
  bind(print_, PrintBtn, &SavePanel::AskAndPrint);
}

void SavePanel::UnbindButtons() {
  for (Binding* binding : {&close_, &share_, &save_, &print_}) {
    if (engine::Button* b = binding->button.get(); b != nullptr && binding->listener != 0)
      b->onClick.RemoveListener(binding->listener);
    *binding = {};
  }
}

SpriteManager::Album* SavePanel::album() const {
  SpriteManager* catalogue = catalogue_.get();
  if (catalogue == nullptr || albumIndex_ < 0 || albumIndex_ >= static_cast<int>(catalogue->albums.size()))
    return nullptr;
  return &catalogue->albums[static_cast<std::size_t>(albumIndex_)];
}

SpriteManager::SpriteShape* SavePanel::OpenPage() const {
  SpriteManager::Album* current = album();
  if (current == nullptr || current->ImageId < 0 || current->ImageId >= static_cast<int>(current->mysprite.size()))
    return nullptr;
  return &current->mysprite[static_cast<std::size_t>(current->ImageId)];
}

engine::Texture2D* SavePanel::AlbumPageTexture() const {
  const SpriteManager::SpriteShape* page = OpenPage();
  return page != nullptr ? TextureOf(page->history.spriteReference.get()) : nullptr;
}

void SavePanel::_save() {
  const engine::Texture2D* texture = TextureOf(ImageView.get());
  if (texture == nullptr) {
    engine::Debug::LogWarning("Save: there is no picture to save");
    FeedbackToast::Show(Feedback::SaveFailed);
    return;
  }
  const platform::Image picture{texture->width(), texture->height(), texture->TopDownRGBA()};
  platform::Gallery::Instance().SaveImageToGallery(
      picture, kGalleryAlbum, "My img_" + TimeStamp(), [](const platform::GallerySaveResult& result) {
        if (!result.saved) {
          FeedbackToast::Show(Feedback::SaveFailed,
                              result.diskFull ? tr("Could not save the picture: the disk is full") : "");
          return;
        }
        // Where it went, as the user finds it: the pictures folder and the album in it.
        const std::filesystem::path album = std::filesystem::path(result.path).parent_path();
        FeedbackToast::Show(Feedback::Saved,
                            tr("Saved to {place}", {{"place", album.parent_path().filename().string() + "/" +
                                                                  album.filename().string()}}));
      });
}

void SavePanel::OnShareClick() {
  const engine::Texture2D* texture = AlbumPageTexture();
  if (texture == nullptr) {
    engine::Debug::LogWarning("Share: there is no picture to share");
    FeedbackToast::Show(Feedback::ShareFailed);
    return;
  }
  platform::AppServices& services = platform::AppServices::Instance();
  const std::filesystem::path folder = services.dataFolder();
  const std::string name = "screenshot" + TimeStamp() + ".jpg";
  // A picture that could not be written is not shared: the share would hand out nothing, or
  // an older picture. The file is whole or absent, and an earlier share is never replaced.
  const std::vector<std::uint8_t> bytes = texture->EncodeToJPG();
  const platform::NewFile file = bytes.empty() ? platform::NewFile{false, "", "it cannot be encoded as JPEG"}
                                               : platform::WriteNewFile(folder, name, bytes);
  if (!file.written) {
    const std::string message =
        "Share: cannot write the picture to '" + (folder / name).string() + "': " + file.error;
    if (file.diskFull)
      platform::log::Notice(platform::log::Level::Warning,
                            tr("There is no room left in '{folder}': the picture to share was not written.",
                               {{"folder", folder.string()}}));
    else
      engine::Debug::LogWarning(message);
    FeedbackToast::Show(Feedback::ShareFailed);
    return;
  }
  RemoveOldSharePictures(folder, kKeptSharePictures);
  const std::string& path = file.path;
  if (TextToShare.empty()) TextToShare = services.productName();
  StartCoroutine(delayedShare(path, TextToShare));
}

void SavePanel::AskAndShare() {
  const engine::Ref<SavePanel> self(this);
  AskOrRun(askFirst, "Share", [self] {
    if (SavePanel* panel = self.get()) panel->OnShareClick();
  });
}

void SavePanel::AskAndPrint() {
  const engine::Ref<SavePanel> self(this);
  AskOrRun(askFirst, "Print", [self] {
    SavePanel* panel = self.get();
    if (panel == nullptr) return;
    if (panel->PrintChoice)
      panel->PrintChoice->SetActive(true);
    else
      panel->Print(true);
  });
}

void SavePanel::Print(bool coloured) {
  if (PrintChoice) PrintChoice->SetActive(false);
  if (const SpriteManager::SpriteShape* page = OpenPage()) {
    PrintPage(*page, coloured);
    return;
  }
  engine::Debug::LogWarning("Print: there is no page to print");
  FeedbackToast::Show(Feedback::PrintFailed);
}

void SavePanel::PrintPage(const SpriteManager::SpriteShape& shape, bool coloured) {
  const SpriteManager::SpriteShape* page = &shape;
  const engine::Texture2D* texture = coloured                               ? TextureOf(page->history.spriteReference.get())
                                     : page->lineArt || page->sprite ? page->LineArtTexture().get()
                                                                     : nullptr;
  if (texture == nullptr) {
    engine::Debug::LogWarning("Print: there is no page to print");
    FeedbackToast::Show(Feedback::PrintFailed);
    return;
  }
  // The page's own pixels, as many as it has: a printed page is as sharp as the page.
  auto picture = std::make_shared<platform::Image>(
      platform::Image{texture->width(), texture->height(), texture->TopDownRGBA()});
  std::string title = page->title.empty() ? platform::AppServices::Instance().productName() : tr(page->title);
  // TRANSLATORS: the name of a printed picture as coloured, after the page's title.
  if (coloured) title = tr("{title} (coloured)", {{"title", title}});
  engine::Debug::Log(std::string("Print: ") + (coloured ? "the picture as coloured" : "the page to colour") + ", " +
                     std::to_string(picture->width) + "x" + std::to_string(picture->height));
  FeedbackToast::Show(Feedback::Printing);
  // Making the PDF and handing it to the print service can take a moment: it happens on a
  // worker, and the card tells how it went when it is done.
  auto result = std::make_shared<platform::PrintResult>();
  BackgroundWork::Instance().Post(
      [picture, title, result] {
        platform::Printer::Instance().PrintPage(*picture, title,
                                                [result](const platform::PrintResult& r) { *result = r; });
      },
      [result] {
        switch (result->outcome) {
          case platform::PrintOutcome::Sent:
            FeedbackToast::Show(Feedback::Printed);
            break;
          case platform::PrintOutcome::Saved: {
            const std::filesystem::path album = std::filesystem::path(result->path).parent_path();
            FeedbackToast::Show(Feedback::PrintSaved,
                                tr("Saved as a PDF in {place}", {{"place", album.parent_path().filename().string() +
                                                                               "/" + album.filename().string()}}));
            break;
          }
          case platform::PrintOutcome::Failed:
            FeedbackToast::Show(Feedback::PrintFailed);
            break;
        }
      },
      /*ordered=*/false);
}

void SavePanel::OnCloseClick() { gameObject().SetActive(false); }

engine::Routine SavePanel::delayedShare(std::string screenShotPath, std::string text) {
  std::error_code ec;
  if (!std::filesystem::exists(screenShotPath, ec)) co_await engine::Seconds{kFileWaitSeconds};
  platform::ShareRequest request;
  request.files.push_back(screenShotPath);
  request.subject = text;
  request.text = text;
  request.onResult = onShareResult_;
  platform::ShareSheet::Instance().Share(std::move(request));
}

}  // namespace app
