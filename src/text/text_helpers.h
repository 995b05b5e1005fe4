// Small helpers over 8-bit texts (no terminator needed: std::string_view
// carries the length).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvatex {

// The text behind the last path separator ('\' or '/'); the whole path when
// it holds none.
std::string_view fileNameOfPath(std::string_view path);

// The folder part of a path, up to and including its last separator; empty
// when the path holds none.
std::string_view folderOfPath(std::string_view path);

// A file name less its last extension (the last dot and what follows it);
// the whole name when it has none. Leading dots begin no extension.
std::string_view withoutLastExtension(std::string_view name);

// The digit of the value 0..15 in upper-case hexadecimal.
constexpr char hexDigit(unsigned value) { return "0123456789ABCDEF"[value & 15]; }

// The lowest digits hexadecimal digits of value, upper case, leading zeros
// kept ("0A", "5FCC"): how every byte and address is written.
std::string toHex(std::uint32_t value, int digits);

// Control characters and the blank: the bytes 1 to 32.
constexpr bool isBlankOrControl(unsigned char c) { return c >= 1 && c <= 32; }

// The position of the first byte at or after pos (and before end) that is
// not 1..32; end when there is none.
std::size_t skipBlanks(std::string_view text, std::size_t pos, std::size_t end = std::string_view::npos);

// The position of the first byte at or after pos that is not a blank.
std::size_t skipSpaces(std::string_view text, std::size_t pos);

constexpr char toUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (toUpperAscii(a[i]) != toUpperAscii(b[i])) return false;
  return true;
}

}  // namespace korvatex
