// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The session-script reader: any text either reads as a list of well-formed commands or is
// refused as a whole with "file:line: reason", keeping nothing.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/player/script_runner.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  cbfuzz::Quiet();
  // The app's own command, so lines naming it take the registered path.
  engine::ScriptRunner::RegisterCommand("save-page", [](const std::string&, std::string&) { return true; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ScriptRunner runner;
  std::string error;
  if (!runner.Parse(text, "fuzz.txt", error)) {
    cbfuzz::Check(error.rfind("fuzz.txt:", 0) == 0, "a refusal does not name the file and line");
    cbfuzz::Check(runner.commands().empty(), "a refused script kept commands");
    return 0;
  }
  int lastLine = 0;
  for (const auto& c : runner.commands()) {
    cbfuzz::Check(c.line > lastLine, "commands are not in line order");
    lastLine = c.line;
    for (float v : c.numbers) cbfuzz::Check(std::isfinite(v), "a command holds a number that is not finite");
    if (c.kind == engine::ScriptCommand::Kind::Frames)
      cbfuzz::Check(c.numbers.size() == 1 && c.numbers[0] >= 0 && c.numbers[0] <= 1000000, "frames out of range");
  }
  return 0;
}
