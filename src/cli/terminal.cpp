/*
 * Writes program output to out_, errors to err_, and reports to whichever of the two reports_
 * points at. Errors are flushed at once, while output stays buffered until finish() tells whether
 * it all got through.
 */
#include "cli/terminal.h"

#include "text/message_line.h"

namespace korvatex::cli {
namespace {

// Writes by length, so zero bytes pass unchanged. A failed write is not noticed here; the stream's
// error flag keeps it for finish().
void put(std::FILE* f, std::string_view text) { std::fwrite(text.data(), 1, text.size(), f); }

// " PATH" behind a message that names a path. Appended piece by piece: GCC 12
// warns falsely (-Wrestrict) about " " + string.
void appendPath(std::string& text, std::string_view path) {
  if (path.empty()) return;
  text += ' ';
  text += escapeControls(path);
}

}  // namespace

void Terminal::line(std::string_view text) {
  put(out_, text);
  std::fputc('\n', out_);
}

void Terminal::bytes(std::span<const std::uint8_t> data) { std::fwrite(data.data(), 1, data.size(), out_); }

void Terminal::report(std::string_view message, std::string_view path) {
  if (quiet_) return;
  std::string text = onOneLine(message);
  appendPath(text, path);
  text += '\n';
  put(reports_, text);
}

void Terminal::notice(std::string_view file, std::string_view message, std::string_view path) {
  // Quiet mode is tested here only, so error() itself still prints under -q.
  if (!quiet_) error(file, message, path);
}

void Terminal::error(std::string_view file, std::string_view message, std::string_view path,
                     std::string_view reason) {
  std::string text = "korvatex: ";
  text += fileMessage(file, message);
  appendPath(text, path);
  // With path and reason both given, the end reads "message PATH: reason"; an empty part leaves
  // out its separator too.
  if (!reason.empty()) {
    text += ": ";
    text += escapeControls(reason);
  }
  text += '\n';
  put(err_, text);
  std::fflush(err_);
}

void Terminal::utf8Line(std::string_view text, bool toStdout) {
  std::FILE* f = toStdout ? out_ : err_;
  put(f, text);
  std::fputc('\n', f);
  if (!toStdout) std::fflush(f);
}

void Terminal::error(std::string_view message) {
  put(err_, "korvatex: " + onOneLine(message) + "\n");
  std::fflush(err_);
}

// The flush alone would miss a write that failed earlier, when the buffer filled up; ferror still
// remembers it.
bool Terminal::finish() { return std::fflush(out_) == 0 && !std::ferror(out_); }

}  // namespace korvatex::cli
