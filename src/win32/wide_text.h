// The one place where the program's texts meet the wide Win32 functions.
// Window texts (messages, captions, tooltips, dialog titles and filters,
// status fields) and paths are UTF-8 in the portable code; the lines of the
// listing pane are code page 1252 bytes, each byte shown as its 1252
// character. Neither depends on the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

namespace korvatex::win32 {

std::wstring fromUtf8(std::string_view text);
std::string toUtf8(std::wstring_view text);

// Every byte its own character: the five bytes that 1252 leaves undefined
// become the control characters of the same value, as Windows converts them.
std::wstring fromCp1252(std::string_view text);

}  // namespace korvatex::win32
