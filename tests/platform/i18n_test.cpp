// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/i18n.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/environment.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace i18n = platform::i18n;
using cbtest::Environment;

// Puts English back after each test, whatever it used.
class Languages : public ::testing::Test {
 protected:
  void TearDown() override {
    std::string error;
    i18n::Use("en", error);
    i18n::TakeMissing();
    i18n::SetCatalogueFolder(saved_);
  }
  // A catalogue folder with one language made by msgfmt from the .po text.
  void MakeCatalogue(const std::string& language, const std::string& po) {
    const fs::path folder = dir.path() / "locale" / language / "LC_MESSAGES";
    fs::create_directories(folder);
    const std::string source = dir.File(language + ".po");
    std::ofstream(source) << po;
    const std::string out = (folder / "colouring-book.mo").string();
    std::vector<std::string> argv{"msgfmt", "-o", out, source};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawnp(&pid, "msgfmt", nullptr, nullptr, args.data(), environ), 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << po;
    i18n::SetCatalogueFolder((dir.path() / "locale").string());
  }
  std::vector<std::uint8_t> CatalogueBytes(const std::string& language) const {
    std::ifstream in(dir.path() / "locale" / language / "LC_MESSAGES" / "colouring-book.mo", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  cbtest::TempDir dir;
  std::string saved_ = i18n::catalogueFolder();
};

const char* const kFrench = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=2; plural=(n > 1);\n"

msgid "Settings"
msgstr "Réglages"

msgctxt "verb"
msgid "Print"
msgstr "Imprimer"

msgid "Saved to {place}"
msgstr "Enregistré dans {place}"

msgid "{n} picture"
msgid_plural "{n} pictures"
msgstr[0] "{n} dessin"
msgstr[1] "{n} dessins"

msgid "Untranslated"
msgstr ""
)";

TEST_F(Languages, ALocaleNameGivesTheLanguageItNamesWhenTheAppSpeaksIt) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {{"de_AT.UTF-8", "de"}, {"fr", "fr"},  {"es_ES@euro", "es"},     {"EN_gb", "en"},
               {"C", ""},             {"POSIX", ""}, {"pt_BR.UTF-8", "pt"},    {"", ""},
               {"zh_CN.UTF-8", "zh_CN"}, {"zh_SG", "zh_CN"}, {"zh", "zh_CN"}, {"zh_TW.UTF-8", ""},
               {"ar_EG.UTF-8", "ar"}, {"ja_JP.UTF-8", ""}};
  for (const Case& c : cases) EXPECT_EQ(i18n::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(Languages, TheEnvironmentAsksInTheOrderOfGettext) {
  struct Case {
    const char* language;  // LANGUAGE
    const char* all;       // LC_ALL
    const char* messages;  // LC_MESSAGES
    const char* lang;      // LANG
    const char* expected;
  } cases[] = {
      {"ja:de_CH:fr", "es_ES.UTF-8", nullptr, nullptr, "de"},  // the list first, its first spoken one
      {"ko:ja", "es_ES.UTF-8", nullptr, nullptr, "es"},        // none spoken in the list: the locale
      {nullptr, "ja_JP.UTF-8", "fr_FR", "de_DE", "en"},        // LC_ALL decides, and is not spoken
      {nullptr, "", "fr_FR.UTF-8", "de_DE", "fr"},             // an empty one counts as unset
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
      {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
      {nullptr, nullptr, nullptr, nullptr, "en"},
  };
  for (const Case& c : cases) {
    Environment env;
    env.Set("LANGUAGE", c.language ? std::optional<std::string>(c.language) : std::nullopt);
    env.Set("LC_ALL", c.all ? std::optional<std::string>(c.all) : std::nullopt);
    env.Set("LC_MESSAGES", c.messages ? std::optional<std::string>(c.messages) : std::nullopt);
    env.Set("LANG", c.lang ? std::optional<std::string>(c.lang) : std::nullopt);
    EXPECT_EQ(i18n::LanguageFromEnvironment(), c.expected)
        << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST_F(Languages, TextsComeFromTheCatalogueWithTheirContextsPlacesAndPlurals) {
  MakeCatalogue("fr", kFrench);
  std::string error;
  ASSERT_TRUE(i18n::Use("fr", error)) << error;
  EXPECT_EQ(i18n::current(), "fr");
  EXPECT_EQ(tr("Settings"), "Réglages");
  EXPECT_EQ(trc("verb", "Print"), "Imprimer");
  EXPECT_EQ(tr("Print"), "Print");  // the context tells the two apart
  EXPECT_EQ(tr("Saved to {place}", {{"place", "Images/MyArt"}}), "Enregistré dans Images/MyArt");
  // French counts nought as one.
  for (long n : {0L, 1L}) EXPECT_EQ(trn("{n} picture", "{n} pictures", n, {{"n", std::to_string(n)}}), std::to_string(n) + " dessin");
  EXPECT_EQ(trn("{n} picture", "{n} pictures", 2, {{"n", "2"}}), "2 dessins");
  // What the catalogue lacks shows in English and is noted.
  EXPECT_EQ(tr("Untranslated"), "Untranslated");
  EXPECT_EQ(tr("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(i18n::TakeMissing(), (std::vector<std::string>{"Not in the catalogue", "Print", "Untranslated"}));

  // English needs no catalogue, counts only one as one and misses nothing.
  ASSERT_TRUE(i18n::Use("en", error));
  EXPECT_EQ(tr("Settings"), "Settings");
  EXPECT_EQ(trn("{n} picture", "{n} pictures", 0, {{"n", "0"}}), "0 pictures");
  EXPECT_TRUE(i18n::TakeMissing().empty());
}

TEST_F(Languages, TheAppsOwnCataloguesAreReadBesideTheBuild) {
  // The test programs sit in the build tree, where the catalogues made from po/ are beside
  // them as they are beside an installed binary.
  i18n::SetCatalogueFolder(i18n::FindCatalogueFolder("", fs::read_symlink("/proc/self/exe").string()));
  ASSERT_FALSE(i18n::catalogueFolder().empty());
  const struct {
    const char* language;
    const char* settings;
  } expected[] = {{"fr", "Réglages"}, {"de", "Einstellungen"}, {"es", "Ajustes"}, {"en", "Settings"}};
  for (const auto& e : expected) {
    std::string error;
    ASSERT_TRUE(i18n::Use(e.language, error)) << error;
    EXPECT_EQ(tr("Settings"), e.settings) << e.language;
  }
}

TEST_F(Languages, ADamagedOrMissingCatalogueLeavesTheTextsInEnglishAndSaysWhich) {
  MakeCatalogue("fr", kFrench);
  const std::vector<std::uint8_t> good = CatalogueBytes("fr");
  ASSERT_GT(good.size(), 28u);
  i18n::Catalogue parsed;
  std::string error;
  ASSERT_TRUE(i18n::ParseCatalogue(good, parsed, error)) << error;
  EXPECT_FALSE(parsed.oneIsSingular);

  // Every cut of the file, and every byte of its header and tables broken, is refused or read
  // without reading past its end.
  for (std::size_t n = 0; n < good.size(); n += 7) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(i18n::ParseCatalogue(cut, parsed, error)) << n;
  }
  for (std::size_t i = 0; i < 28 + 8 * 8 && i < good.size(); ++i) {
    std::vector<std::uint8_t> broken = good;
    broken[i] ^= 0xa5;
    i18n::ParseCatalogue(broken, parsed, error);
  }
  std::vector<std::uint8_t> wrongMagic = good;
  wrongMagic[0] ^= 1;
  EXPECT_FALSE(i18n::ParseCatalogue(wrongMagic, parsed, error));
  EXPECT_EQ(error, "not a GNU message catalogue");

  // A damaged file in use: English, and the message names the file.
  const fs::path file = dir.path() / "locale" / "fr" / "LC_MESSAGES" / "colouring-book.mo";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(good.data()), 40);
  EXPECT_FALSE(i18n::Use("fr", error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  EXPECT_EQ(i18n::current(), "en");
  EXPECT_EQ(tr("Settings"), "Settings");
  // A language with no catalogue, and one the app does not speak.
  EXPECT_FALSE(i18n::Use("de", error));
  EXPECT_NE(error.find("de/LC_MESSAGES/colouring-book.mo"), std::string::npos) << error;
  EXPECT_FALSE(i18n::Use("pt", error));
  EXPECT_EQ(i18n::current(), "en");
}

TEST_F(Languages, NamedPlacesAreFilledAndBracesKept) {
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"Saved on {day} {month} at {time}", "Saved on 3 February at 09:05"},
      {"{month} {day}", "February 3"},           // translators may change the order
      {"{{day}} is {day}", "{day} is 3"},        // doubled braces are braces
      {"{weekday} and {", "{weekday} and {"},    // an unknown place, an open brace: as written
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(i18n::Fill(c.pattern, {{"day", "3"}, {"month", "February"}, {"time", "09:05"}}), c.expected) << c.pattern;
}

TEST_F(Languages, PseudoTextsMarkEveryTextThatPassedThroughTheTextFunctions) {
  i18n::UsePseudo();
  EXPECT_EQ(tr("Settings"), "[[Settings]]");
  EXPECT_EQ(tr("Saved to {place}", {{"place", "Pictures/MyArt"}}), "[[Saved to Pictures/MyArt]]");
  EXPECT_EQ(trn("{n} picture", "{n} pictures", 3, {{"n", "3"}}), "[[3 pictures]]");
  EXPECT_EQ(tr(""), "");
  std::string error;
  ASSERT_TRUE(i18n::Use("en", error));
  EXPECT_EQ(tr("Settings"), "Settings");
}

// Each catalogue's own Plural-Forms rule picks the form: two forms in most languages, three in
// Russian and Polish, six in Arabic; a rule that cannot be read is refused.
TEST(PluralRules, EachLanguagesRulePicksItsForm) {
  const std::string ru = "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
  const std::string pl = "(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
  const std::string ar =
      "(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5)";
  const struct {
    std::string rule;
    std::vector<std::pair<long, long>> forms;  // n, form
  } cases[] = {
      {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}}},
      {"(n > 1)", {{0, 0}, {1, 0}, {2, 1}}},
      {"0", {{0, 0}, {1, 0}, {7, 0}}},
      {ru, {{1, 0}, {21, 0}, {11, 2}, {2, 1}, {24, 1}, {12, 2}, {5, 2}, {0, 2}, {111, 2}, {101, 0}}},
      {pl, {{1, 0}, {2, 1}, {4, 1}, {22, 1}, {5, 2}, {12, 2}, {21, 2}, {0, 2}}},
      {ar, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {10, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}, {103, 3}}},
  };
  for (const auto& c : cases) {
    for (const auto& [n, form] : c.forms) {
      long out = -1;
      ASSERT_TRUE(i18n::EvaluatePluralRule(c.rule, n, out)) << c.rule;
      EXPECT_EQ(out, form) << c.rule << " n=" << n;
    }
  }
  for (const char* bad : {"", "n ==", "(n > 1", "n ? 1", "x", "n / 0", "n % (n - n)", "1 2", "n => 1"}) {
    long out = 0;
    EXPECT_FALSE(i18n::EvaluatePluralRule(bad, 3, out)) << bad;
  }
}

}  // namespace

