#pragma once

#include <string>
#include <string_view>

namespace korvatex {

// The Unicode character of a code page 1252 byte. The five bytes that 1252
// leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) give the control characters of
// the same value, as Windows converts them, so that no byte is lost.
char16_t cp1252CodePoint(unsigned char byte);

// Code page 1252 bytes as UTF-8, for a terminal that speaks UTF-8. The five
// bytes that 1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) become U+FFFD.
std::string cp1252ToUtf8(std::string_view text);

}  // namespace korvatex
