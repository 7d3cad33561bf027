// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "scenes/scenes.h"

#include <algorithm>
#include <cmath>

#include "album/background_work.h"
#include "album/page_archive.h"
#include "album/sprite_manager.h"
#include "services/parent_gate.h"
#include "engine/core/scene_manager.h"
#include "engine/player/script_runner.h"
#include "colouring/page_session.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "platform/app_services.h"
#include "platform/atomic_file.h"
#include "platform/audio.h"
#include "platform/gallery.h"
#include "platform/preference_store.h"
#include "platform/printer.h"
#include "platform/share_sheet.h"
#include "platform/text_rasterizer.h"
#include "scenes/controls.h"
#include "share/save_panel.h"
#include "scenes/main.h"
#include "scenes/my_pictures.h"
#include "scenes/play.h"
#include "scenes/puzzle.h"
#include "scenes/splash.h"
#include "scenes/splash_room.h"
#include "scenes/studio.h"

namespace scenes {
namespace {

// save-page PATH: the open page's pixels as a PNG file (top row first, like every PNG).
bool SavePage(const std::string& path, std::string& error) {
  app::BackgroundWork::Instance().Finish();  // a page still being prepared shows first
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  app::SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  engine::Image* image = page ? page->history.spriteReference.get() : nullptr;
  if (!image || !image->sprite || !image->sprite->texture) {
    error = "no page is open";
    return false;
  }
  const std::vector<std::uint8_t> png = image->sprite->texture->EncodeToPNG();
  if (png.empty()) {
    error = "the page cannot be encoded as PNG";
    return false;
  }
  // Like a screenshot: its folders are made, and a failed write says why.
  const platform::NewFile file = platform::ReplaceFile(path, png);
  if (!file.written) error = file.error;
  return file.written;
}

// Where the open page shows: the screen rectangle of its image through the page camera, with
// the zoom, pan and layout of this frame.
engine::ScriptRunner::PageState LocatePage(engine::ScriptRunner::PageView& view, std::string& error) {
  using State = engine::ScriptRunner::PageState;
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  app::SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  engine::Image* image = page ? page->history.spriteReference.get() : nullptr;
  engine::Canvas* canvas = image ? image->GetComponentInParent<engine::Canvas>() : nullptr;
  auto* rect = image ? dynamic_cast<engine::RectTransform*>(&image->transform()) : nullptr;
  if (!image || !canvas || !rect || !image->sprite || !image->sprite->texture) {
    error = "no page is open";
    return State::Missing;
  }
  app::PageSession* session = app::PageSession::current.get();
  if (!image->gameObject().activeInHierarchy() || !image->enabled() || (session && !session->ready()))
    return State::NotYet;
  engine::Canvas::ForceUpdateCanvases();
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  const engine::Camera* camera = canvas->rootCanvas()->eventCamera();
  const glm::vec2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  const glm::vec2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
  view.x = std::min(a.x, b.x);
  view.y = std::min(a.y, b.y);
  view.width = std::abs(b.x - a.x);
  view.height = std::abs(b.y - a.y);
  view.pixelsWide = image->sprite->texture->width();
  view.pixelsHigh = image->sprite->texture->height();
  return State::Shown;
}

// answer-gate: answers the parent gate's question on its keypad, as a grown-up reading it would.
bool AnswerGate(const std::string& /*argument*/, std::string& error) {
  app::ParentGate* gate = app::ParentGate::instance.get();
  if (!gate || !gate->isOpen()) {
    error = "the parent gate is not asking";
    return false;
  }
  for (char digit : std::to_string(gate->answer())) gate->Press(digit - '0');
  gate->Submit();
  return true;
}

// print-page blank|coloured: prints the open page as the print key does, the page to colour in
// or the picture as coloured (offscreen runs save the PDF beside the pictures).
bool PrintPage(const std::string& argument, std::string& error) {
  if (argument != "blank" && argument != "coloured") {
    error = "print-page takes 'blank' or 'coloured', not '" + argument + "'";
    return false;
  }
  app::BackgroundWork::Instance().Finish();  // a page still being prepared shows first
  app::SpriteManager* catalogue = app::SpriteManager::instance.get();
  app::SpriteManager::SpriteShape* page = catalogue ? catalogue->currentPage() : nullptr;
  if (!page || !page->history.spriteReference) {
    error = "no page is open";
    return false;
  }
  app::SavePanel::PrintPage(*page, argument == "coloured");
  return true;
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::Register("Splash", BuildSplash);
  engine::SceneManager::Register("Main", BuildMain);
  engine::SceneManager::Register("Controls", BuildControls);
  engine::SceneManager::Register("Play", BuildPlay);
  engine::SceneManager::Register(kPuzzleScene, BuildPuzzle);
  engine::SceneManager::Register(kStudioScene, BuildStudio);
  engine::SceneManager::Register(kSplashRoomScene, BuildSplashRoom);
  engine::SceneManager::Register(kMyPicturesScene, BuildMyPictures);
  if (!engine::ScriptRunner::IsCommandRegistered("save-page")) engine::ScriptRunner::RegisterCommand("save-page", SavePage);
  if (!engine::ScriptRunner::IsCommandRegistered("print-page")) engine::ScriptRunner::RegisterCommand("print-page", PrintPage);
  if (!engine::ScriptRunner::IsCommandRegistered("answer-gate"))
    engine::ScriptRunner::RegisterCommand("answer-gate", AnswerGate);
  engine::ScriptRunner::SetPageLocator(LocatePage);
}

void ReleaseServices() {
  app::SpriteManager::instance = nullptr;
  app::PageArchive::ForgetTrouble();
  platform::ShareSheet::SetInstance(nullptr);
  platform::Gallery::SetInstance(nullptr);
  platform::Printer::SetInstance(nullptr);
  platform::AudioOutput::SetInstance(nullptr);
  platform::TextRasterizer::SetInstance(nullptr);
  platform::PreferenceStore::SetInstance(nullptr);
  platform::AppServices::SetInstance(nullptr);
}

}  // namespace scenes
