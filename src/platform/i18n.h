// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Languages: every text the user sees is written in English in the code and looked up in the
// message catalogue of the language in use (GNU gettext .mo files made by msgfmt from po/).
//   Label(box, tr("Let's colour!"), ...);                      a text
//   tr("Saved to {place}", {{"place", folder}})                a text with named places
//   trn("{n} picture", "{n} pictures", count, {{"n", ...}})    a text that follows a count
//   trc("verb", "Print")                                       the same English, another sense
//   N_("Puzzle")                                               marked only: translate later with tr()
// The catalogues are read by the app itself, so a language can be used whether or not the
// system has its locale, and changed while the app runs (Use). A text missing from the
// catalogue shows in English. Main thread only.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::i18n {

struct Language {
  const char* code;  // "en", "fr", "de", "es"
  const char* name;  // in the language itself: "English", "Français", ...
};

// The languages the app speaks, English (the language of the code) first.
std::span<const Language> Languages();
bool IsSupported(std::string_view code);
// Whether the language in use is written right to left (Arabic).
bool IsRightToLeft();

// The language of a locale name ("de_AT.UTF-8" -> "de", "fr" -> "fr", "C" -> ""); empty when
// the app does not speak it.
std::string LanguageOfLocale(std::string_view locale);
// The language the environment asks for: the first spoken one in LANGUAGE (a list split by
// ':'), else the locale of the first of LC_ALL, LC_MESSAGES, LANG that is set; else "en".
std::string LanguageFromEnvironment();

// Where the catalogues are: <folder>/<language>/LC_MESSAGES/colouring-book.mo.
constexpr const char* kDomain = "colouring-book";
void SetCatalogueFolder(std::string folder);
const std::string& catalogueFolder();
// The catalogue folder for an assets folder: $CB_LOCALE, else the "locale" folder beside the
// assets folder, else the one an install puts beside the binary. Empty when none exists.
std::string FindCatalogueFolder(const std::string& assetsFolder, const std::string& executable);

// Uses a language from now on. English needs no catalogue. For another language whose
// catalogue cannot be read, English is used and error says why (false).
bool Use(std::string_view code, std::string& error);
const std::string& current();
// Counts the changes of language, so a screen can tell its texts are out of date.
std::uint32_t generation();

// A catalogue as read from a .mo file. A key with a context is context + '\x04' + English;
// a text with a plural form is keyed by its singular and holds its forms split by '\0'.
struct Catalogue {
  std::vector<std::pair<std::string, std::string>> entries;  // sorted by key
  // The header's Plural-Forms rule, a C expression of n ("n != 1" when it has none).
  std::string pluralRule = "n != 1";
  int pluralForms = 2;
  bool oneIsSingular = true;  // 1 alone takes its form (false for French's "n > 1", where 0 does too)
  const std::string* Find(std::string_view key) const;
  // Which of the forms a count takes, by the rule (0 when the rule cannot be read).
  int PluralIndex(long n) const;
};
// Evaluates a Plural-Forms expression for n: the C operators gettext allows (?: || && == !=
// < > <= >= + - * / % ! and parentheses). False for an expression it cannot read.
bool EvaluatePluralRule(std::string_view rule, long n, long& out);
// False and error for anything that is not a whole, well-formed catalogue.
bool ParseCatalogue(std::span<const std::uint8_t> bytes, Catalogue& out, std::string& error);

// For the tests: the source texts looked up since the last call that the language in use
// has no translation for (English has none missing).
std::vector<std::string> TakeMissing();
// For the tests: every text comes back as "[[" + English + "]]", so a text on screen that
// did not pass through tr() shows without the marks.
void UsePseudo();
constexpr const char* kPseudoOpen = "[[";
constexpr const char* kPseudoClose = "]]";

// Named places in a text: "{name}" becomes its value; "{{" and "}}" are braces. A place
// with no value stays as it is written.
using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;
std::string Fill(std::string_view pattern, Values values);

std::string Translate(std::string_view context, std::string_view english);
std::string TranslatePlural(std::string_view singular, std::string_view plural, long n);

}  // namespace platform::i18n

// The text functions the app's code uses (xgettext finds their English texts).
inline std::string tr(std::string_view english) { return platform::i18n::Translate({}, english); }
inline std::string tr(std::string_view english, platform::i18n::Values values) {
  return platform::i18n::Fill(platform::i18n::Translate({}, english), values);
}
inline std::string trc(std::string_view context, std::string_view english) {
  return platform::i18n::Translate(context, english);
}
inline std::string trn(std::string_view singular, std::string_view plural, long n, platform::i18n::Values values = {}) {
  return platform::i18n::Fill(platform::i18n::TranslatePlural(singular, plural, n), values);
}
constexpr const char* N_(const char* english) { return english; }
