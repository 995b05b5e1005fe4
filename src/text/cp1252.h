#pragma once

#include <string>
#include <string_view>

namespace korvatex {

// Code page 1252 bytes as UTF-8, for a terminal that speaks UTF-8. The five
// bytes that 1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) become U+FFFD.
std::string cp1252ToUtf8(std::string_view text);

}  // namespace korvatex
