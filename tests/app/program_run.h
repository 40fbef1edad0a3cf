#pragma once
// Running the built programs from a test: each test gets a folder of its own to run them in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "support/engine_fixture.h"

namespace program_run {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Runs `command` through the shell in `folder`, with `env` (VAR=value words) before it. A program started without
/// --data-dir keeps its saves in a per-user folder under `folder`, never the machine's own: tests run side by side,
/// and the game locks the data folder it uses.
inline Outcome Shell(const fs::path& folder, const std::string& env, const std::string& command) {
  const fs::path out = folder / "stdout.txt", err = folder / "stderr.txt";
  const std::string line = "cd '" + folder.string() + "' && env " + env + " XDG_DATA_HOME='" +
                           (folder / "user-data").string() + "' " + command + " >'" + out.string() + "' 2>'" +
                           err.string() + "' </dev/null";
  const int raw = std::system(line.c_str());
  Outcome r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

/// A fresh folder per test, named after it (`prefix` + the test's name), removed afterwards.
class InFolder : public ::testing::Test {
 protected:
  explicit InFolder(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override {
    folder = testing_support::ScratchPath(prefix_ + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;

 private:
  std::string prefix_;
};

}  // namespace program_run
