// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/btn_events.h"

#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "album/texture_store.h"
#include "services/kiosk.h"
#include "app/manager.h"
#include "camera/camera_zoom.h"
#include "colour/color_generateur.h"
#include "colouring/celebration.h"
#include "colouring/game_manager.h"
#include "colouring/page_session.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/ui/image.h"
#include "platform/ads.h"
#include "services/feedback_toast.h"
#include "platform/app_services.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

namespace {

GameManager* Screen() { return GameManager::instance.get(); }

void Sfx(Sound s) {
  if (GameManager* gm = Screen()) gm->PlaySfx(s);
}

void ZoomSlider(bool open) {
  engine::Camera* main = engine::Camera::main();
  if (CameraZoom* zoom = main ? main->GetComponent<CameraZoom>() : nullptr) zoom->close_open_sliderzoom(open);
}

void LineWidthPanel(bool open) {
  if (GameManager* gm = Screen()) gm->close_open_lineWidthPanel(open);
}

void SetTool(PaintTool tool) {
  if (GameManager* gm = Screen()) gm->tool = tool;
}

// The texture of the page being coloured, or nullptr.
engine::Texture2D* OpenPageTexture(SpriteManager::SpriteShape** pageOut = nullptr) {
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  if (pageOut) *pageOut = page;
  engine::Image* image = page ? page->history.spriteReference.get() : nullptr;
  return image && image->sprite ? image->sprite->texture.get() : nullptr;
}

}  // namespace

void BtnEvents::Awake() {
  if (!instance) instance = this;
}

void BtnEvents::LoadScene(const std::string& NameScene) {
  platform::Ads::Instance().ShowInterstitial();
  if (NameScene == "Main") app::StoredKeys::FirstStart.Write(1);
  engine::SceneManager::LoadScene(NameScene);
}

void BtnEvents::OnClickPlay() {
  if (!Manager::Instance) return;
  Manager::Instance->Playbtn();
  Manager::Instance->PlayClickSound();
}

void BtnEvents::QuitApp() {
  if (Kiosk::Refuses("quitting")) return;
  platform::AppServices::Instance().Quit();
}

void BtnEvents::ShowObject(engine::GameObject* target) {
  if (!target) return;
  if (target->name == "DeleteAll")
    Sfx(Sound::trash_bin);
  else if (target->name == "SharePanel")
    Sfx(Sound::share_your_art);
  target->SetActive(true);
}

void BtnEvents::HideObject(engine::GameObject* target) {
  if (target) target->SetActive(false);
}

void BtnEvents::ShowPrivacyPolicyPanel() {
  if (Manager::Instance && Manager::Instance->PrivacyPolicyPanel) Manager::Instance->PrivacyPolicyPanel->SetActive(true);
}

void BtnEvents::SetPersonalizeAds(bool Set) {
  app::StoredKeys::PersonalizeAds.Write(Set ? 0 : 1);
  if (Manager::Instance && Manager::Instance->PrivacyPolicyPanel) Manager::Instance->PrivacyPolicyPanel->SetActive(false);
}

void BtnEvents::GoToPrivacyPolicyUrl() {
  if (Manager::Instance && !Manager::Instance->PrivacyPolicyUrl.empty())
    platform::AppServices::Instance().OpenURL(Manager::Instance->PrivacyPolicyUrl);
}

void BtnEvents::OnClickMoreGame(const std::string& ApplicationURL) {
  if (!ApplicationURL.empty()) platform::AppServices::Instance().OpenURL(ApplicationURL);
}

std::string BtnEvents::StorePageUrl() {
  return storeHost + "/store/apps/details?id=" + platform::AppServices::Instance().packageIdentifier();
}

void BtnEvents::OnClickRateGame() { platform::AppServices::Instance().OpenURL(StorePageUrl()); }

void BtnEvents::Bucket(bool isOn) {
  Sfx(Sound::paint_bucket);
  ZoomSlider(false);
  LineWidthPanel(false);
  SetTool(PaintTool::Bucket);
  if (isOn && ColorGenerateur::instance) ColorGenerateur::instance->GenerateBucket();
}

void BtnEvents::Brush(bool isOn) {
  Sfx(Sound::Pencil);
  ZoomSlider(false);
  LineWidthPanel(true);
  SetTool(PaintTool::PaintBrush);
  if (isOn && ColorGenerateur::instance) ColorGenerateur::instance->GenerateBrush();
}

void BtnEvents::Eraser() {
  Sfx(Sound::Eraser);
  ZoomSlider(false);
  LineWidthPanel(true);
  SetTool(PaintTool::Eraser);
}

void BtnEvents::Zoom() {
  Sfx(Sound::magnifying_glass);
  LineWidthPanel(false);
  ZoomSlider(true);
  SetTool(PaintTool::Zoom);
}

void BtnEvents::OpenWidths() {
  GameManager* gm = Screen();
  if (!gm || (gm->tool != PaintTool::PaintBrush && gm->tool != PaintTool::Eraser)) return;
  Sfx(gm->tool == PaintTool::Eraser ? Sound::Eraser : Sound::Pencil);
  LineWidthPanel(true);
}

void BtnEvents::ResetZoom() { CameraZoom::ResetZoom(); }

void BtnEvents::mouseInImageArea() {
  if (GameManager* gm = Screen()) gm->mouseInImageArea = true;
}

void BtnEvents::mouseOutImageArea() {
  if (GameManager* gm = Screen()) gm->mouseInImageArea = false;
}

void BtnEvents::Erase() {
  // On the colouring screen "Start again" brings back the blank line art as a step that can
  // be undone; the stored snapshot is for a page shown without one.
  if (PageSession* session = PageSession::current.get(); session && session->ready()) {
    session->StartAgain();
    Celebration::Forget(session->album(), session->tile());  // a page begun anew may be finished anew
    return;
  }
  engine::Texture2D* texture = OpenPageTexture();
  if (!texture) return;
  auto snapshot = TextureStore::ReadTextureFromStore(app::StoredKeys::BlankPage.name());
  if (!snapshot) return;
  std::string name = texture->name;
  if (texture->LoadImage(snapshot->EncodeToPNG())) {
    texture->name = name;
    texture->Apply();
  }
}

void BtnEvents::SaveCurrentImage(bool GoHome) {
  SpriteManager::SpriteShape* page = nullptr;
  engine::Texture2D* painted = OpenPageTexture(&page);
  // A page still being prepared has nothing new to keep (and is not to be read yet).
  PageSession* opening = PageSession::current.get();
  if (opening && !opening->ready()) painted = nullptr;
  if (painted && page->sprite && page->sprite->texture) {
    if (PageSession* session = PageSession::current.get()) session->EndStroke();
    // The album's tile shows the picture, and the store keeps it with the page's work.
    page->Keep(*painted);
    SpriteManager* catalogue = SpriteManager::instance.get();
    if (PageSession* session = PageSession::current.get(); session && session->ready())
      session->SaveKept();
    else
      PageArchive::QueueSave(*page, catalogue->selectedAlbum,
                             catalogue->albums[static_cast<std::size_t>(catalogue->selectedAlbum)].ImageId, false, true);
    // The save says "Kept", or why it could not keep the picture, once the store has it.
  }
  if (GoHome) LoadScene("Main");
}

}  // namespace app
