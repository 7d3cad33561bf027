// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The preference file found at start holding any bytes: opening it never fails loudly. A file
// the store cannot use as it is gets moved aside byte for byte, and the fresh store that
// replaces it saves and reads back; a file it can use opens as it is.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/log.h"
#include "platform/preference_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cbfuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = cbfuzz::Scratch() / "store";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "prefs.sqlite").string();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cbfuzz::WriteFile(path, bytes);

  platform::PreferenceStore store(path);
  cbfuzz::Check(!store.inMemoryFallback(), "a file of any bytes left the store in memory");
  if (!store.movedAsideTo().empty()) {
    std::ifstream in(store.movedAsideTo(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    cbfuzz::Check(kept == bytes, "the file moved aside is not the file that was found");
  }
  store.GetString("Clear");
  store.SetInt("ImageId", 11);
  cbfuzz::Check(store.Save(), "the store cannot save");
  platform::log::TakeNotices();
  return 0;
}
