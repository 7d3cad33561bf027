#include "share/save_panel.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "colouring/game_manager.h"
#include "engine/anim/tweens.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/app_services.h"
#include "platform/gallery.h"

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

// Replaces the file with the bytes; a failed write leaves no partial picture behind.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return false;
}

}  // namespace

void SavePanel::Awake() {
  // One result callback serves every share.
  onShareResult_ = [](platform::ShareResult result, const std::string& selectedApp) {
    engine::Debug::Log(std::string("Share result: ") + platform::ShareResultName(result) +
                       ", selected app: " + selectedApp);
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
  bind(share_, ShareBtn, &SavePanel::OnShareClick);
  bind(save_, SaveBtn, &SavePanel::_save);
}

void SavePanel::UnbindButtons() {
  for (Binding* binding : {&close_, &share_, &save_}) {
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

engine::Texture2D* SavePanel::AlbumPageTexture() const {
  SpriteManager::Album* current = album();
  if (current == nullptr || current->ImageId < 0 || current->ImageId >= static_cast<int>(current->mysprite.size()))
    return nullptr;
  return TextureOf(current->mysprite[static_cast<std::size_t>(current->ImageId)].history.spriteReference.get());
}

void SavePanel::_save() {
  const engine::Texture2D* texture = TextureOf(ImageView.get());
  if (texture == nullptr) {
    engine::Debug::LogWarning("Save: there is no picture to save");
    return;
  }
  const platform::Image picture{texture->width(), texture->height(), texture->TopDownRGBA()};
  platform::Gallery::Instance().SaveImageToGallery(picture, kGalleryAlbum, "My img_" + TimeStamp());
}

void SavePanel::OnShareClick() {
  const engine::Texture2D* texture = AlbumPageTexture();
  if (texture == nullptr) {
    engine::Debug::LogWarning("Share: there is no picture to share");
    return;
  }
  platform::AppServices& services = platform::AppServices::Instance();
  const std::string path =
      (std::filesystem::path(services.dataFolder()) / ("screenshot" + TimeStamp() + ".jpg")).string();
  // A picture that could not be written is not shared: the share would hand out nothing, or
  // an older picture of the same name.
  const std::vector<std::uint8_t> bytes = texture->EncodeToJPG();
  if (bytes.empty() || !WriteBytes(path, bytes)) {
    engine::Debug::LogWarning("Share: cannot write the picture to '" + path + "'");
    return;
  }
  if (TextToShare.empty()) TextToShare = services.productName();
  StartCoroutine(delayedShare(path, TextToShare));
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
