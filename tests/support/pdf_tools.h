// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tools for checking PDF files in tests: running poppler's programs (pdfinfo, pdfimages,
// pdftoppm, installed by scripts/deps.sh) without a shell, reading pdfinfo's fields, and a
// page rendered back to pixels.
#pragma once

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace cbtest {

// Runs a program with arguments (no shell) and returns its standard output; code gets its exit
// code (-1 when it could not be started).
inline std::string Run(std::vector<std::string> argv, int& code) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  code = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; rc == 0 && (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  close(fds[0]);
  int status = 0;
  if (rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) code = WEXITSTATUS(status);
  return out;
}

inline std::string RunOk(const std::vector<std::string>& argv) {
  int code = 0;
  std::string out = Run(argv, code);
  EXPECT_EQ(code, 0) << argv[0] << " failed (poppler-utils is installed by scripts/deps.sh)";
  return out;
}

// The value of one "Name:   value" line of pdfinfo's report.
inline std::string Field(const std::string& info, const std::string& name) {
  std::istringstream in(info);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name + ":", 0) == 0) {
      const std::size_t start = line.find_first_not_of(' ', name.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  return "<no " + name + ">";
}

struct Raster {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// pdftoppm's rendering of the PDF's first page at dpi, optionally cropped to a rectangle of
// device pixels.
inline Raster Render(const std::string& pdf, int dpi, std::vector<std::string> crop = {}) {
  std::vector<std::string> argv{"pdftoppm", "-r", std::to_string(dpi), "-singlefile"};
  argv.insert(argv.end(), crop.begin(), crop.end());
  argv.push_back(pdf);
  const std::string ppm = RunOk(argv);
  std::istringstream in(ppm);
  std::string magic;
  int max = 0;
  Raster r;
  in >> magic >> r.width >> r.height >> max;
  in.get();
  EXPECT_EQ(magic, "P6");
  r.rgb.resize(static_cast<std::size_t>(r.width) * r.height * 3);
  in.read(reinterpret_cast<char*>(r.rgb.data()), static_cast<std::streamsize>(r.rgb.size()));
  return r;
}

}  // namespace cbtest
