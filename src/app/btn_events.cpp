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
#include "colouring/colouring_context.h"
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

// Without a main camera, or with one that carries no CameraZoom, this does nothing, so tool keys
// work on screens that cannot zoom.
void ZoomSlider(bool open) {
  engine::Camera* main = engine::Camera::main();
  if (CameraZoom* zoom = main ? main->GetComponent<CameraZoom>() : nullptr) zoom->close_open_sliderzoom(open);
}

// The texture of the page being coloured, or nullptr.
engine::Texture2D* OpenPageTexture(SpriteManager::SpriteShape** pageOut = nullptr) {
  SpriteManager* catalogue = SpriteManager::instance.get();
  SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  // The page is handed out before the image is checked, so a caller can get a page together with a
  // null texture; test the returned texture, not the page.
  if (pageOut) *pageOut = page;
  engine::Image* image = page ? page->history.spriteReference.get() : nullptr;
  return image && image->sprite ? image->sprite->texture.get() : nullptr;
}

}  // namespace

void BtnEvents::Awake() {
  // The first component to wake keeps the place; another takes it only if the Ref is empty by
  // then.
  if (!instance) instance = this;
}

ColouringContext* BtnEvents::Context() const { return ContextOr(context); }

// May return null, and a session that is returned may still be preparing its page, so callers test
// both the pointer and ready().
PageSession* BtnEvents::Session() const {
  const ColouringContext* screen = Context();
  if (screen && screen->session) return screen->session.get();
  return PageSession::current.get();
}

// Silent when there is no colouring context, so handlers can ask for a sound without checking
// first.
void BtnEvents::Sfx(Sound s) const {
  if (const ColouringContext* screen = Context()) screen->PlaySfx(static_cast<int>(s));
}

void BtnEvents::LineWidthPanel(bool open) const {
  const ColouringContext* screen = Context();
  if (GameManager* gm = screen ? screen->controller.get() : nullptr) gm->close_open_lineWidthPanel(open);
}

void BtnEvents::LoadScene(const std::string& NameScene) {
  platform::Ads::Instance().ShowInterstitial();
  // Manager::Start reads this 1 and opens the album grid at once in place of the play panel, then
  // writes 0, so the mark serves for one return to the home screen.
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
  // The sound is chosen by the object's name in the scene: renaming "DeleteAll" or "SharePanel"
  // there silences it, while the object is still shown.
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
  // The stored number is inverted: true is kept as 0 and false as 1, so a reader of this key must
  // treat 0 as consent.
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

// Everything that differs between tools comes from the tool's row. A key switched off whose row
// lets it act still plays its sound, sets the panels and becomes the current tool, but makes no
// pens.
void BtnEvents::ChooseTool(PaintTool tool, bool isOn) {
  const ToolRow& row = ToolFor(tool);
  if (!isOn && !row.actsWhenSwitchedOff) return;
  Sfx(row.sound);
  // The other panel closes before this tool's opens.
  if (row.panel == ToolPanel::Zoom) {
    LineWidthPanel(false);
    ZoomSlider(true);
  } else {
    ZoomSlider(false);
    // A row with neither panel closes both: the slider just above, and the widths here because the
    // comparison gives false.
    LineWidthPanel(row.panel == ToolPanel::Widths);
  }
  ColouringContext* screen = Context();
  if (screen) screen->tool = row.tool;
  // The pens can come from the live ColorGenerateur, so they are still made when no context exists
  // to record the tool.
  ColorGenerateur* pens = screen && screen->pens ? screen->pens.get() : ColorGenerateur::instance.get();
  if (!isOn || !pens) return;
  if (row.pens == ToolPens::Bucket)
    pens->GenerateBucket();
  else if (row.pens == ToolPens::Brush)
    pens->GenerateBrush();
}

void BtnEvents::Bucket(bool isOn) { ChooseTool(PaintTool::Bucket, isOn); }

void BtnEvents::Brush(bool isOn) { ChooseTool(PaintTool::PaintBrush, isOn); }

void BtnEvents::Eraser() { ChooseTool(PaintTool::Eraser, true); }

void BtnEvents::Zoom() { ChooseTool(PaintTool::Zoom, true); }

void BtnEvents::OpenWidths() {
  const ColouringContext* screen = Context();
  // Only a tool whose row has the widths panel gets past here. The tool and its pens stay as they
  // are, which sets this apart from ChooseTool.
  if (!screen || screen->Tool().panel != ToolPanel::Widths) return;
  Sfx(screen->Tool().sound);
  LineWidthPanel(true);
}

void BtnEvents::ResetZoom() { CameraZoom::ResetZoom(); }

void BtnEvents::mouseInImageArea() {
  if (ColouringContext* screen = Context()) screen->mouseInImageArea = true;
}

void BtnEvents::mouseOutImageArea() {
  if (ColouringContext* screen = Context()) screen->mouseInImageArea = false;
}

void BtnEvents::Erase() {
  // On the colouring screen "Start again" brings back the blank line art as a step that can
  // be undone; the stored snapshot is for a page shown without one.
  if (PageSession* session = Session(); session && session->ready()) {
    session->StartAgain();
    Celebration::Forget(session->album(), session->tile());  // a page begun anew may be finished anew
    return;
  }
  // From here on there is no ready session. The snapshot is loaded into the page's existing
  // texture object, so the sprite that shows it needs no change. A missing texture or snapshot
  // leaves the page as it was.
  engine::Texture2D* texture = OpenPageTexture();
  if (!texture) return;
  auto snapshot = TextureStore::ReadTextureFromStore(app::StoredKeys::BlankPage.name());
  if (!snapshot) return;
  // The page's name is saved before the load and put back after it, so the texture does not end up
  // under another name.
  std::string name = texture->name;
  if (texture->LoadImage(snapshot->EncodeToPNG())) {
    texture->name = name;
    texture->Apply();
  }
}

// Keeps the open page if there is something to keep, then goes home if asked. The two are
// independent: with no page, no texture or an unready session the saving is skipped, but GoHome
// still loads "Main".
void BtnEvents::SaveCurrentImage(bool GoHome) {
  SpriteManager::SpriteShape* page = nullptr;
  engine::Texture2D* painted = OpenPageTexture(&page);
  // A page still being prepared has nothing new to keep (and is not to be read yet).
  PageSession* session = Session();
  if (session && !session->ready()) painted = nullptr;
  if (painted && page->sprite && page->sprite->texture) {
    // The stroke is ended before Keep copies the picture, so a line still being drawn is closed
    // first and belongs to what is kept.
    if (session) session->EndStroke();
    // The album's tile shows the picture, and the store keeps it with the page's work.
    page->Keep(*painted);
    // Not null here: OpenPageTexture found the page through this same instance, and painted is set
    // only when it did.
    SpriteManager* catalogue = SpriteManager::instance.get();
    if (session && session->ready())
      session->SaveKept();
    else
      PageArchive::QueueSave(*page, catalogue->selectedAlbum,
                             catalogue->albums[static_cast<std::size_t>(catalogue->selectedAlbum)].ImageId, false, true);
    // The save says "Kept", or why it could not keep the picture, once the store has it.
  }
  // LoadScene also asks for an interstitial and sets the mark that reopens the album grid.
  if (GoHome) LoadScene("Main");
}

}  // namespace app
