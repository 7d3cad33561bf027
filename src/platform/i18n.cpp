// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/i18n.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "platform/log.h"

namespace platform::i18n {
namespace {

namespace fs = std::filesystem;

// Picks the app's language, loads its GNU message catalogue and looks texts up by their English
// wording, which is also what the caller gets when no translation is found. A locale name is first
// reduced to one of the codes in this table; Use then reads that code's file into a sorted list,
// which Translate and TranslatePlural search. For plurals, a small expression reader evaluates the
// catalogue's own rule for each number. All of it shares one State, and SetCatalogueFolder must
// come before Use for a language other than English.
constexpr Language kLanguages[] = {
    {"en", "English"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"es", "Español"},
    {"it", "Italiano"},
    {"pt", "Português"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
    {"sv", "Svenska"},
    {"ru", "Русский"},
    {"ar", "العربية"},
    {"zh_CN", "中文（简体）"},
};

// A catalogue larger than this is not one of ours.
constexpr std::size_t kMaxCatalogueBytes = 16u << 20;

// The state behind the free functions. The language differs from "en" only once a whole catalogue
// has been loaded, and pseudo is set only with "en". The generation rises with every call of Use,
// even a failed one, so a change shows by comparing numbers. The transparent comparison of missing
// allows a search by string_view without building a string.
struct State {
  std::string folder;
  std::string language = "en";
  Catalogue catalogue;
  bool pseudo = false;
  std::uint32_t generation = 0;
  std::set<std::string, std::less<>> missing;
};

State& S() {
  static State state;
  return state;
}

// Copies the bytes because offsets in a catalogue need not be aligned. There is no range check
// here: the caller must know that four bytes exist at this offset.
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at, bool swap) {
  std::uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return swap ? __builtin_bswap32(v) : v;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

bool IsSupported(std::string_view code) {
  return std::any_of(std::begin(kLanguages), std::end(kLanguages), [code](const Language& l) { return code == l.code; });
}

// Returns a code from kLanguages, or an empty string when none fits. "de_AT.UTF-8" is split into
// "de" and "AT"; de_AT is not in the table, so the answer is "de". "zh_TW" gives an empty string,
// and so does "C".
std::string LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]: a catalogue of the language and territory
  // (zh_CN) first, then of the language (de for de_AT).
  const std::size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (end != std::string_view::npos && locale[end] == '_') {
    // With no '.' or '@' the count becomes huge, and substr cuts it to the end of the text.
    std::string territory(locale.substr(end + 1, locale.find_first_of(".@", end) - end - 1));
    std::transform(territory.begin(), territory.end(), territory.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (IsSupported(code + "_" + territory)) return code + "_" + territory;
    // Chinese in Singapore is written as in China; elsewhere (Taiwan, Hong Kong) it is not.
    if (code == "zh") return territory == "SG" ? "zh_CN" : std::string();
  }
  // The table lists Chinese only with its territory, so a bare "zh" has to be mapped by hand.
  if (code == "zh") return "zh_CN";
  return IsSupported(code) ? code : std::string();
}

// Arabic is the one right-to-left language in kLanguages; adding another means extending this
// test. If the Arabic catalogue fails to load, the language is "en" and this is false.
bool IsRightToLeft() { return S().language == "ar"; }

std::string LanguageFromEnvironment() {
  auto get = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
  };
  // LANGUAGE is a list in order of preference, and entries the app does not support are passed
  // over: "xx:de_AT:fr" gives "de".
  std::string_view list = get("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string code = LanguageOfLocale(list.substr(0, colon));
    if (!code.empty()) return code;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view locale = get(name);
    // Unlike the list above, the first of these variables that is not empty decides. LC_ALL=C with
    // LANG=de_DE therefore gives "en", not "de".
    if (locale.empty()) continue;
    const std::string code = LanguageOfLocale(locale);
    return code.empty() ? "en" : code;
  }
  return "en";
}

void SetCatalogueFolder(std::string folder) { S().folder = std::move(folder); }
const std::string& catalogueFolder() { return S().folder; }

std::string FindCatalogueFolder(const std::string& assetsFolder, const std::string& executable) {
  // The override wins without a check that the folder exists. The other places, beside the assets
  // folder and in the install tree of the executable, count only when they are directories.
  if (const char* env = std::getenv("CB_LOCALE"); env != nullptr && *env != '\0') return env;
  std::vector<fs::path> places;
  if (!assetsFolder.empty()) places.push_back(fs::path(assetsFolder).parent_path() / "locale");
  if (!executable.empty()) places.push_back(fs::path(executable).parent_path() / "../share/colouring-book/locale");
  for (const fs::path& p : places)
    if (Exists(p)) return fs::weakly_canonical(p).string();
  return {};
}

// A binary search, which relies on the sorted entries that ParseCatalogue leaves. The pointer
// refers into the catalogue and is good only until its entries change.
const std::string* Catalogue::Find(std::string_view key) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), key,
                             [](const std::pair<std::string, std::string>& e, std::string_view k) { return e.first < k; });
  return it != entries.end() && it->first == key ? &it->second : nullptr;
}

// Fills out from the bytes of a .mo file. On failure out is empty, never half filled. The fixed
// header of seven 32-bit words (28 bytes) must be there before any of it is read.
bool ParseCatalogue(std::span<const std::uint8_t> bytes, Catalogue& out, std::string& error) {
  out = {};
  if (bytes.size() < 28) {
    error = "too short to be a catalogue";
    return false;
  }
  std::uint32_t magic = 0;
  std::memcpy(&magic, bytes.data(), 4);
  // The magic number is read in this machine's byte order. If it appears reversed, the file was
  // written in the other order and each later number is swapped.
  const bool swap = magic == 0xde120495u;
  if (!swap && magic != 0x950412deu) {
    error = "not a GNU message catalogue";
    return false;
  }
  // The upper 16 bits are the major revision; 0 and 1 are accepted.
  if ((Read32(bytes, 4, swap) >> 16) > 1) {
    error = "a catalogue revision this app does not know";
    return false;
  }
  // Held in 64 bits so that the sums in the range checks cannot wrap. A table entry is a length
  // and an offset, 8 bytes together. The check on count also bounds the reserve further down by
  // the size of the file.
  const std::uint64_t count = Read32(bytes, 8, swap);
  const std::uint64_t originals = Read32(bytes, 12, swap), translations = Read32(bytes, 16, swap);
  if (count * 8 > bytes.size() || originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
    error = "its tables go past its end";
    return false;
  }
  auto text = [&](std::uint64_t table, std::uint64_t i, std::string& s) {
    // The comparison is >= because the closing NUL must lie inside too: a string of 10 bytes at
    // offset 30 needs byte 40, so at least 41 bytes in all.
    const std::uint64_t length = Read32(bytes, table + i * 8, swap), offset = Read32(bytes, table + i * 8 + 4, swap);
    // Each string is followed by a NUL, which its length leaves out.
    if (offset + length >= bytes.size() || bytes[offset + length] != 0) return false;
    s.assign(reinterpret_cast<const char*>(bytes.data() + offset), length);
    return true;
  };
  out.entries.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string key, value;
    if (!text(originals, i, key) || !text(translations, i, value)) {
      error = "entry " + std::to_string(i) + " goes past its end";
      out = {};
      return false;
    }
    // The entry with the empty key describes the catalogue itself and is not stored as a text.
    if (key.empty()) {
      // The header: "Plural-Forms: nplurals=2; plural=(n > 1);" in French.
      const std::size_t line = value.find("Plural-Forms:");
      const std::size_t forms = value.find("nplurals=", line == std::string::npos ? 0 : line);
      const std::size_t at = value.find("plural=", forms == std::string::npos ? 0 : forms + 9);
      if (line != std::string::npos && forms != std::string::npos && at != std::string::npos) {
        std::string rule = value.substr(at + 7, value.find('\n', at) - at - 7);
        while (!rule.empty() && (rule.back() == ';' || rule.back() == ' ')) rule.pop_back();
        long one = 0, zero = 0;
        const int count = std::atoi(value.c_str() + forms + 9);
        // The rule is tried with 1 and 0 before it is accepted; one that cannot be evaluated
        // leaves the defaults of Catalogue in place. For French "(n > 1)" both give 0, so
        // oneIsSingular is false; for "n != 1" they give 0 and 1, so it is true.
        if (count >= 1 && count <= 6 && EvaluatePluralRule(rule, 1, one) && EvaluatePluralRule(rule, 0, zero)) {
          out.pluralRule = rule;
          out.pluralForms = count;
          out.oneIsSingular = zero != one;
        }
      }
      continue;
    }
    // A text with a plural is keyed by its singular alone.
    if (const std::size_t nul = key.find('\0'); nul != std::string::npos) key.resize(nul);
    // The value keeps its inner NULs, by which TranslatePlural tells the forms apart.
    out.entries.emplace_back(std::move(key), std::move(value));
  }
  // Find needs this order. Pairs sort by key and then by value, so among equal keys the smallest
  // value is the one that stays.
  std::sort(out.entries.begin(), out.entries.end());
  out.entries.erase(std::unique(out.entries.begin(), out.entries.end(),
                                [](const auto& a, const auto& b) { return a.first == b.first; }),
                    out.entries.end());
  return true;
}

// Resets everything to English first, so each failure below leaves a working state and only has to
// set error. The texts noted as missing are dropped as well; call TakeMissing before this to keep
// them.
bool Use(std::string_view code, std::string& error) {
  State& s = S();
  s.pseudo = false;
  s.missing.clear();
  ++s.generation;
  s.catalogue = {};
  s.language = "en";
  if (code == "en") return true;
  if (!IsSupported(code)) {
    error = "the app does not speak '" + std::string(code) + "'";
    return false;
  }
  fs::path file = fs::path(s.folder) / std::string(code) / "LC_MESSAGES" / kDomain;
  // Appended with += because /= would add a path component named ".mo".
  file += ".mo";
  if (s.folder.empty()) {
    error = "no folder of catalogues was found, so the texts stay in English";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!in || ec) {
    error = "the catalogue '" + file.string() + "' cannot be read, so the texts stay in English";
    return false;
  }
  if (size > kMaxCatalogueBytes) {
    error = "the catalogue '" + file.string() + "' is too large to be one";
    return false;
  }
  // The size was capped above, so a huge file is refused before memory is taken for it.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Catalogue catalogue;
  std::string why;
  // A file that shrank after its size was taken fails as a short read. An empty one reads without
  // error and is refused by ParseCatalogue as too short.
  if (!in || !ParseCatalogue(bytes, catalogue, why)) {
    error = "the catalogue '" + file.string() + "' is damaged (" + (in ? why : "a short read") +
            "), so the texts stay in English";
    return false;
  }
  s.catalogue = std::move(catalogue);
  s.language = std::string(code);
  return true;
}

const std::string& current() { return S().language; }
std::uint32_t generation() { return S().generation; }

void UsePseudo() {
  std::string ignored;
  // Use clears the pseudo flag, so the flag must be set after this call.
  Use("en", ignored);
  S().pseudo = true;
}

// Hands over the keys in sorted order and empties the set. A key with a context still holds its
// '\x04' separator.
std::vector<std::string> TakeMissing() {
  State& s = S();
  std::vector<std::string> out(s.missing.begin(), s.missing.end());
  s.missing.clear();
  return out;
}

namespace {

// The catalogue's text for a key, or null (and the key noted as missing).
const std::string* Lookup(std::string_view key, std::string_view english) {
  State& s = S();
  if (s.language == "en" || english.empty()) return nullptr;
  const std::string* found = s.catalogue.Find(key);
  // An empty translation is an untranslated entry and counts as missing.
  if (found == nullptr || found->empty()) {
    // The limit keeps the set from growing without end when texts are put together at run time.
    if (s.missing.size() < 1000 && s.missing.find(key) == s.missing.end()) s.missing.emplace(key);
    return nullptr;
  }
  return found;
}

std::string Pseudo(std::string_view english) {
  return std::string(kPseudoOpen) + std::string(english) + kPseudoClose;
}

}  // namespace

std::string Translate(std::string_view context, std::string_view english) {
  if (S().pseudo) return english.empty() ? std::string() : Pseudo(english);
  std::string key;
  if (!context.empty()) {
    key.reserve(context.size() + 1 + english.size());
    // GNU catalogues join context and text with this byte, so the key must be built the same way
    // to match. The context serves only the lookup; the fallback is the plain English text.
    key.append(context).push_back('\x04');
  }
  key.append(english);
  const std::string* found = Lookup(key, english);
  return found != nullptr ? *found : std::string(english);
}

std::string TranslatePlural(std::string_view singular, std::string_view plural, long n) {
  const State& s = S();
  // English, and a text missing from the catalogue, say it as the code does.
  if (s.pseudo) return Pseudo(n == 1 ? singular : plural);
  // The singular alone is the key, as ParseCatalogue cut the keys at their first NUL.
  const std::string* found = s.language == "en" ? nullptr : Lookup(singular, singular);
  if (found == nullptr) return std::string(n == 1 ? singular : plural);
  // The forms are split by NULs, in the order of the catalogue's rule.
  int index = s.catalogue.PluralIndex(n);
  // Moves past one NUL for each step of the index: in "a\0b\0c", index 1 puts start at 2 and
  // yields "b". If the entry has too few forms, the loop stops at its last one.
  std::size_t start = 0;
  for (; index > 0; --index) {
    const std::size_t nul = found->find('\0', start);
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  return found->substr(start, found->find('\0', start) - start);
}

int Catalogue::PluralIndex(long n) const {
  long index = 0;
  // A rule that fails for this number, for example by dividing by zero, falls back to the English
  // choice. A result out of range is clamped: 5 with three forms becomes 2.
  if (!EvaluatePluralRule(pluralRule, n, index)) return n == 1 ? 0 : 1;
  return static_cast<int>(std::clamp<long>(index, 0, pluralForms - 1));
}

namespace {

// A recursive-descent reader of a Plural-Forms expression, evaluating as it reads.
class PluralReader {
 public:
  PluralReader(std::string_view text, long n) : s_(text), n_(n) {}
  // Succeeds only if the whole text was used. An error does not stop the reading but leaves ok_
  // false for good. The methods below call one another from the loosest operator to the tightest,
  // as in C, and i_ only moves forward, so a reader serves for one Read.
  bool Read(long& out) {
    out = Ternary();
    Skip();
    return ok_ && i_ == s_.size();
  }

 private:
  void Skip() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
  }
  // Moves on only when the operator matches, so callers can try one after another.
  bool Eat(std::string_view op) {
    Skip();
    if (s_.substr(i_, op.size()) != op) return false;
    // "<" is not the start of "<=", nor "!" of "!=", nor "=" alone anything.
    if (op.size() == 1 && i_ + 1 < s_.size() && s_[i_ + 1] == '=' && (op == "<" || op == ">" || op == "!")) return false;
    i_ += op.size();
    return true;
  }
  long Ternary() {
    const long c = Or();
    if (!Eat("?")) return c;
    // Both branches must be read to move past them, whichever is chosen; an error in the unused
    // one fails the rule too. The second branch may hold another choice: "n==1 ? 0 : n==2 ? 1 : 2"
    // gives 1 for n = 2.
    const long a = Ternary();
    if (!Eat(":")) ok_ = false;
    const long b = Ternary();
    return c ? a : b;
  }
  long Or() {
    // In the loop the right operand is called first; with v in front, C++ would skip the call when
    // v is true and leave the text unread.
    long v = And();
    while (Eat("||")) v = (And() || v) ? 1 : 0;
    return v;
  }
  long And() {
    // The right operand comes first for the same reason, here when v is 0.
    long v = Equality();
    while (Eat("&&")) v = (Equality() && v) ? 1 : 0;
    return v;
  }
  long Equality() {
    long v = Relation();
    for (;;) {
      if (Eat("==")) v = v == Relation();
      else if (Eat("!=")) v = v != Relation();
      else return v;
    }
  }
  long Relation() {
    long v = Sum();
    for (;;) {
      if (Eat("<=")) v = v <= Sum();
      else if (Eat(">=")) v = v >= Sum();
      else if (Eat("<")) v = v < Sum();
      else if (Eat(">")) v = v > Sum();
      else return v;
    }
  }
  long Sum() {
    long v = Product();
    for (;;) {
      if (Eat("+")) v += Product();
      else if (Eat("-")) v -= Product();
      else return v;
    }
  }
  long Product() {
    long v = Unary();
    for (;;) {
      if (Eat("*")) {
        v *= Unary();
      } else if (Eat("/") || Eat("%")) {
        // Either operator may have matched, so the character just passed tells which.
        const bool divide = s_[i_ - 1] == '/';
        const long d = Unary();
        // Dividing by zero is undefined in C++, so the rule is refused instead.
        if (d == 0) {
          ok_ = false;
          return 0;
        }
        v = divide ? v / d : v % d;
      } else {
        return v;
      }
    }
  }
  long Unary() {
    if (Eat("!")) return !Unary();
    Skip();
    if (Eat("(")) {
      const long v = Ternary();
      if (!Eat(")")) ok_ = false;
      return v;
    }
    if (i_ < s_.size() && s_[i_] == 'n') {
      ++i_;
      return n_;
    }
    if (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
      // The loop stops adding digits once the value reaches 1000000000. Digits left over make Read
      // fail, so an overlong number is refused, not cut short.
      long v = 0;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9' && v < 1000000000) v = v * 10 + (s_[i_++] - '0');
      return v;
    }
    ok_ = false;
    return 0;
  }

  std::string_view s_;
  long n_;
  std::size_t i_ = 0;
  bool ok_ = true;
};

}  // namespace

bool EvaluatePluralRule(std::string_view rule, long n, long& out) {
  // Parentheses, '!' and '?' recurse, so the limit on length also limits the depth of the stack.
  if (rule.size() > 512) return false;
  PluralReader reader(rule, n);
  return reader.Read(out);
}

// Puts values in place of {name} in one pass, without scanning inserted text again, so braces in a
// value stay as they are. Doubled braces stand for one: "{n} of {{x}}" with n as 3 gives "3 of
// {x}". An unknown name or an unclosed brace is copied as written.
std::string Fill(std::string_view pattern, Values values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out.push_back(c);
      ++i;
      continue;
    }
    if (c == '{') {
      const std::size_t close = pattern.find('}', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view name = pattern.substr(i + 1, close - i - 1);
        auto it = std::find_if(values.begin(), values.end(), [name](const auto& v) { return v.first == name; });
        if (it != values.end()) {
          out.append(it->second);
          i = close;
          continue;
        }
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace platform::i18n
