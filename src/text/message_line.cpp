/*
 * Brings a file name and a message onto one line, by escaping control characters in the name and
 * turning line breaks in the message into blanks.
 */
#include "text/message_line.h"

#include "text/text_helpers.h"

namespace korvatex {

std::string escapeControls(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // Where char is signed, bytes from 0x80 up would compare below 0x20; the cast lets UTF-8
    // letters through unescaped.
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

std::string fileMessage(std::string_view file, std::string_view message) {
  std::string text = escapeControls(file);
  text += ": ";
  text += onOneLine(message);
  return text;
}

}  // namespace korvatex
