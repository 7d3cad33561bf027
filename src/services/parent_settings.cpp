// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/parent_settings.h"

#include "platform/i18n.h"
#include "services/parent_gate.h"
#include "services/stored_keys.h"

namespace app {

namespace {

// Keeps the two colouring switches as whole numbers and gives the privacy card its wording and its
// way of closing. The switches go through Read and Write, which turn the stored number into a bool
// and back; a stored value other than 0 counts as on. The card's wording is translated anew on
// each call. Update hands the back key to Close, which takes away one layer at a time.
bool Read(const StoredKey<std::int32_t>& key) { return key.Read() != 0; }

void Write(const StoredKey<std::int32_t>& key, bool on) { key.Write(on ? 1 : 0); }

}  // namespace

bool ParentSettings::CloseGaps() { return Read(StoredKeys::CloseGaps); }
void ParentSettings::SetCloseGaps(bool on) { Write(StoredKeys::CloseGaps, on); }
bool ParentSettings::StayInside() { return Read(StoredKeys::StayInside); }
void ParentSettings::SetStayInside(bool on) { Write(StoredKeys::StayInside, on); }

std::string PrivacyCard::Summary() {
  return tr("Colouring Book shows no ads and collects nothing about your child. Nothing leaves this device unless a "
            "grown-up shares it. Your answer is kept for ads in a version that has them: may they follow your "
            "child's interests?");
}

std::string PrivacyCard::Text() {
  // Short paragraphs, so the text fits its card in every language.
  static const char* const kParagraphs[] = {
      N_("Colouring Book needs no account and collects nothing about your child. It shows no ads."),
      N_("The pictures being coloured, the kept pictures, your own pages and the settings stay on this device, "
         "in the app's own storage."),
      N_("A picture saved to the gallery goes to this device's pictures folder (Pictures/MyArt), or to its "
         "downloads in a web browser."),
      N_("Nothing leaves the device unless a grown-up answers the question first: sharing hands the picture to "
         "a program of your choice, printing sends the page to your printer, and a link opens in the browser."),
      N_("Nothing is sold, and nothing is shown to anyone else."),
  };
  std::string out;
  // N_ marks a paragraph for translation and tr looks it up here. The blank line goes before each
  // paragraph but the first, so the text neither starts nor ends with one.
  for (const char* paragraph : kParagraphs) out += (out.empty() ? "" : "\n\n") + tr(paragraph);
  return out;
}

void PrivacyCard::ReadMore() {
  if (text) text->SetActive(true);
}

void PrivacyCard::Close() {
  // A missing text counts as closed, so the card itself goes.
  if (text && text->activeSelf())
    text->SetActive(false);
  else
    gameObject().SetActive(false);
}

void PrivacyCard::Update() {
  // BackPressed is false in the frame this key closes the gate, so one press cannot close both.
  if (BackPressed()) Close();
}


}  // namespace app
