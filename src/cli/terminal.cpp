#include "cli/terminal.h"

#include "text/cp1252.h"

namespace korvatex::cli {
namespace {

void put(std::FILE* f, std::string_view text) { std::fwrite(text.data(), 1, text.size(), f); }

}  // namespace

void Terminal::line(std::string_view text) {
  put(out_, text);
  std::fputc('\n', out_);
}

void Terminal::bytes(std::span<const std::uint8_t> data) { std::fwrite(data.data(), 1, data.size(), out_); }

void Terminal::report(std::string_view message) {
  put(out_, cp1252ToUtf8(onOneLine(message)));
  std::fputc('\n', out_);
}

void Terminal::error(std::string_view file, std::string_view message) {
  std::string text = "korvatex: ";
  text += file;
  text += ": ";
  text += cp1252ToUtf8(onOneLine(message));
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
  put(err_, "korvatex: " + cp1252ToUtf8(onOneLine(message)) + "\n");
  std::fflush(err_);
}

bool Terminal::finish() { return std::fflush(out_) == 0 && !std::ferror(out_); }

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
