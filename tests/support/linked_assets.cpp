// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/linked_assets.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace cbtest {

// Builds an assets folder under parent whose entries link to the real ones, apart from the two
// JSON files, which are written new: the catalogue as an edited copy, the settings as fixed text.
// A folder already there is returned as it stands.
std::string AssetsWithLinks(const std::string& assets, const std::string& parent) {
  namespace fs = std::filesystem;
  // A relative link target is resolved from the link's own folder, so the links need absolute
  // targets.
  const fs::path source = fs::absolute(assets);
  const fs::path out = fs::path(parent) / "assets-with-links";
  if (fs::exists(out)) return out.string();
  fs::create_directories(out);
  for (const auto& entry : fs::directory_iterator(source)) {
    const std::string name = entry.path().filename().string();
    // Opening a link for writing would overwrite the real file it points to, so these two get
    // none.
    if (name != "catalogue.json" && name != "settings.json") fs::create_symlink(entry.path(), out / name);
  }
  std::ifstream in(source / "catalogue.json");
  std::stringstream catalogue;
  catalogue << in.rdbuf();
  // Each promotional tile's "opens" becomes a link, numbered in order.
  const std::string text = catalogue.str();
  const std::regex opens(R"re("opens": "[^"]*")re");
  std::string linked;
  int n = 0;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), opens), end; it != end; ++it, ++n) {
    // Copies the text between the previous match and this one unchanged; last then moves past the
    // match.
    linked.append(last, (*it)[0].first);
    linked += "\"link\": \"https://apps.test/tile-" + std::to_string(n) + "\"";
    last = (*it)[0].second;
  }
  linked.append(last, text.cend());
  std::ofstream(out / "catalogue.json") << linked;
  std::ofstream(out / "settings.json")
      << R"({"productName": "Colouring Book", "packageIdentifier": "org.colouringbook.app",)"
      << R"( "storeHost": "https://store.test", "privacyLink": "https://colouring.test/privacy",)"
      << R"( "shareText": "Look what I coloured!"})";
  return out.string();
}

}  // namespace cbtest
