// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/celebration.h"

#include "colouring/page_session.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "platform/preference_store.h"
#include "services/stored_keys.h"

namespace app {

// Polls the open page once a frame and cheers when a change leaves it finished for the first time.
// Update compares the history's revision with the one last checked, asks the session only when
// they differ, and saves a flag in the preference store before it calls Celebrate. Forget deletes
// that flag, so the same page can cheer again.
std::string Celebration::Key(int album, int tile) {
  return StoredKeys::Celebrated(album, tile);
}

void Celebration::Forget(int album, int tile) {
  auto& store = platform::PreferenceStore::Instance();
  if (!store.HasKey(Key(album, tile))) return;
  store.DeleteKey(Key(album, tile));
  store.Save();
}

void Celebration::Update() {
  // Handled before the early returns below, so the card is hidden on time even when no page is
  // open.
  if (card_.Fire()) {
    if (card) card->SetActive(false);
  }
  PageSession* session = PageSession::current.get();
  PageWork* work = session && session->ready() ? session->work() : nullptr;
  if (!work) return;
  const std::uint64_t revision = work->history.revision();
  // The page as it opened is not news: only a change after that is checked.
  if (session->album() != album_ || session->tile() != tile_) {
    album_ = session->album();
    tile_ = session->tile();
    checked_ = revision;
    return;
  }
  if (revision == checked_) return;
  // Recorded before the tests below, so a page still unfinished or already marked is not looked up
  // again until its next change.
  checked_ = revision;
  auto& store = platform::PreferenceStore::Instance();
  if (store.GetInt(Key(album_, tile_)) == 1) return;
  // The session keeps the page's finished count up to date with every step.
  if (!session->finished()) return;
  store.SetInt(Key(album_, tile_), 1);
  store.Save();
  engine::Debug::Log("Page finished: album " + std::to_string(album_) + " tile " + std::to_string(tile_));
  Celebrate();
}

void Celebration::Celebrate() {
  for (const auto& burst : bursts)
    if (engine::ParticleSystem* p = burst.get()) {
      p->Clear();
      p->Play();
    }
  if (winSound)
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(winSound);
  if (card) {
    card->SetActive(true);
    // Starts at 0.3 of full size, so the bounce to 1 over 0.6 seconds is visible.
    card->transform().localScale = {0.3f, 0.3f, 1.0f};
    engine::tween::Scale(card->transform(), {1.0f, 1.0f, 1.0f}, 0.6f, platform::Ease::OutBounce);
  }
  card_.Start(kSeconds);
}

}  // namespace app
