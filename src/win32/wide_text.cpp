#include "win32/wide_text.h"

#include <windows.h>

#include "text/cp1252.h"

namespace korvatex::win32 {

// Invalid UTF-8 becomes U+FFFD rather than cutting the text short.
std::wstring fromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string toUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                       nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                      nullptr);
  return out;
}

// By the project's own table rather than the system's: the result must not
// depend on which code pages the system has installed.
std::wstring fromCp1252(std::string_view text) {
  std::wstring out(text.size(), L'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    out[i] = static_cast<wchar_t>(cp1252CodePoint(static_cast<unsigned char>(text[i])));
  return out;
}

}  // namespace korvatex::win32
