// What the command line prints: program output on stdout as raw bytes,
// messages on stderr as "korvatex: FILE: message" in UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "text/message_line.h"

namespace korvatex::cli {

class Terminal {
 public:
  Terminal(std::FILE* out, std::FILE* err) : out_(out), err_(err), reports_(out) {}

  // One line of program output, its bytes unchanged, followed by one LF.
  void line(std::string_view bytes);
  // Bytes of a converted program, unchanged.
  void bytes(std::span<const std::uint8_t> data);
  // "message PATH" for the user on stdout (on stderr once stdout carries a
  // program), on one line, the path's control characters escaped. Nothing
  // under -q, which leaves errors only.
  void report(std::string_view message, std::string_view path = {});
  // "korvatex: FILE: message[ PATH][: reason]" on stderr, all as given:
  // message on one line, the control characters of file, path and the
  // system's reason escaped.
  void error(std::string_view file, std::string_view message, std::string_view path = {},
             std::string_view reason = {});
  // One line on stdout (toStdout) or stderr, already UTF-8, followed by one LF.
  void utf8Line(std::string_view text, bool toStdout);
  // "korvatex: message" on stderr, for faults that belong to no file.
  void error(std::string_view message);

  // As error(), but a notice: nothing under -q.
  void notice(std::string_view file, std::string_view message, std::string_view path = {});

  // -q: errors only. The one place the flag is held.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  bool quiet() const { return quiet_; }

  // stdout carries a converted program from now on: nothing else may reach
  // it, so reports go to stderr.
  void keepStdoutForProgram() { reports_ = err_; }

  // Flushes stdout; false when anything written there was lost (a full disk,
  // a closed pipe).
  bool finish();

 private:
  std::FILE* out_;
  std::FILE* err_;
  std::FILE* reports_;
  bool quiet_ = false;
};

}  // namespace korvatex::cli
