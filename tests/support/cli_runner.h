// Running the built korvatex program as a user would: in a temporary folder
// of its own, stdin closed off, stdout and stderr captured. The test target
// gives the program's path as KORVATEX_CLI.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#ifndef KORVATEX_CLI
#error "KORVATEX_CLI must name the korvatex program (see tests/CMakeLists.txt)"
#endif

namespace korvatex::testing {

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// arg as one word for /bin/sh, whatever it holds.
inline std::string shellQuoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes. The program runs in its subfolder work/; what
// it prints is kept beside that, in stdout and stderr.
class WorkFolder {
 public:
  explicit WorkFolder(std::string_view prefix) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      root_ = std::filesystem::temp_directory_path() / (std::string(prefix) + std::to_string(random()));
      if (std::filesystem::create_directory(root_)) break;
    }
    std::filesystem::create_directory(work());
  }
  ~WorkFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  std::filesystem::path work() const { return root_ / "work"; }

  // Runs korvatex with args inside work/, stdin closed off, under LC_ALL=C:
  // the program's messages, the system's reasons included, are German in
  // every locale.
  RunResult run(const std::vector<std::string>& args) const { return runFrom(args, "/dev/null"); }

  // Runs korvatex with args inside work/, its streams as redirections say
  // (shell words such as "<&-" or "< /tmp"); stdout and stderr captured
  // unless they redirect them.
  RunResult runRedirected(const std::vector<std::string>& args, const std::string& redirections) const {
    return runFrom(args, "", "", redirections);
  }

  // Runs korvatex with args inside work/, input on its stdin through a pipe.
  RunResult runWithStdin(const std::vector<std::string>& args, const std::vector<std::uint8_t>& input) const {
    const std::filesystem::path stdinFile = root_ / "stdin";
    writeBytes(stdinFile, input);
    return runFrom(args, "", "cat " + shellQuoted(stdinFile.string()) + " | ");
  }

 private:
  // stdinPath: the file for stdin, or empty when pipe feeds it.
  RunResult runFrom(const std::vector<std::string>& args, const std::string& stdinPath,
                    const std::string& pipe = "", const std::string& redirections = "") const {
    std::string command =
        "cd " + shellQuoted(work().string()) + " && " + pipe + "LC_ALL=C " + shellQuoted(KORVATEX_CLI);
    for (const std::string& a : args) command += " " + shellQuoted(a);
    command +=
        " >" + shellQuoted((root_ / "stdout").string()) + " 2>" + shellQuoted((root_ / "stderr").string());
    if (!stdinPath.empty()) command += " <" + shellQuoted(stdinPath);
    if (!redirections.empty()) command += " " + redirections;
    const int status = std::system(command.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(root_ / "stdout");
    r.err = readText(root_ / "stderr");
    return r;
  }

  std::filesystem::path root_;
};

}  // namespace korvatex::testing
