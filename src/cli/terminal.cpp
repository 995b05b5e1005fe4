#include "cli/terminal.h"

#include "text/text_helpers.h"

namespace korvatex::cli {
namespace {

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
  if (!quiet_) error(file, message, path);
}

void Terminal::error(std::string_view file, std::string_view message, std::string_view path,
                     std::string_view reason) {
  std::string text = "korvatex: ";
  text += escapeControls(file);
  text += ": ";
  text += onOneLine(message);
  appendPath(text, path);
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

bool Terminal::finish() { return std::fflush(out_) == 0 && !std::ferror(out_); }

std::string escapeControls(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += toHex(byte, 2);
    } else {
      out += c;
    }
  }
  return out;
}

std::string onOneLine(std::string_view message) {
  std::string out;
  out.reserve(message.size());
  bool inBreak = false;
  for (char c : message) {
    if (c == '\r' || c == '\n') {
      if (!inBreak) out += ' ';
      inBreak = true;
    } else {
      out += c;
      inBreak = false;
    }
  }
  return out;
}

}  // namespace korvatex::cli
