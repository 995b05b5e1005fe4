#pragma once

namespace korvatex {

// The Unicode character of a code page 1252 byte, for the lines of the
// listing pane. The five bytes that 1252 leaves undefined (0x81 0x8D 0x8F
// 0x90 0x9D) give the control characters of the same value, as Windows
// converts them, so that no byte is lost.
char16_t cp1252CodePoint(unsigned char byte);

}  // namespace korvatex
