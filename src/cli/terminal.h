// What the command line prints: program output on stdout as raw bytes,
// messages on stderr as "korvatex: FILE: message" in UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace korvatex::cli {

class Terminal {
 public:
  Terminal(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}

  // One line of program output, its bytes unchanged, followed by one LF.
  void line(std::string_view bytes);
  // Bytes of a converted program, unchanged.
  void bytes(std::span<const std::uint8_t> data);
  // A report for the user on stdout; message is code page 1252.
  void report(std::string_view message);
  // "korvatex: FILE: message" on stderr; message is code page 1252.
  void error(std::string_view file, std::string_view message);
  // One line on stdout (toStdout) or stderr, already UTF-8, followed by one LF.
  void utf8Line(std::string_view text, bool toStdout);
  // "korvatex: message" on stderr, for faults that belong to no file.
  void error(std::string_view message);

  // Flushes stdout; false when anything written there was lost (a full disk,
  // a closed pipe).
  bool finish();

 private:
  std::FILE* out_;
  std::FILE* err_;
};

// A message text on one line: every run of carriage returns and line feeds
// becomes a single blank ("...Basic-Datei,\n\rnicht geladen!" reads
// "...Basic-Datei, nicht geladen!").
std::string onOneLine(std::string_view message);

}  // namespace korvatex::cli
