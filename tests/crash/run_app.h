// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the colouring-book program as a user would, with arguments, extra environment and a
// time limit, and hands back its exit code and what it printed.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

extern char** environ;

namespace cbtest {

struct AppRun {
  int exitCode = -1;  // -1: killed or timed out
  std::string out, err;
};

namespace detail {

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace detail

inline std::string AssetsFolder() {
  const char* assets = std::getenv("CB_ASSETS");
  return assets != nullptr ? assets : "assets";
}

// Starts program with args, input from /dev/null and its output appended to the files
// given (stderr to stdout when errPath is empty); env entries are "NAME=value" and replace
// the inherited ones. The child's id, or -1 when it cannot start.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& outPath,
                          const std::string& errPath) {
  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> envText = env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const auto& mine : env) replaced |= mine.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) envText.push_back(entry);
  }
  std::vector<char*> envp;
  for (auto& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (errPath.empty())
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Runs the program with args; env entries are "NAME=value" and replace the inherited ones.
inline AppRun RunApp(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                     int timeoutSeconds = 120) {
  TempDir dir;
  const std::string outPath = dir.File("out"), errPath = dir.File("err");
  AppRun run;
  const pid_t pid = StartProgram(CB_APP_BINARY, args, env, outPath, errPath);
  if (pid < 0) {
    run.err = "cannot start " CB_APP_BINARY;
    return run;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = detail::ReadAll(outPath);
  run.err = detail::ReadAll(errPath);
  return run;
}

}  // namespace cbtest
