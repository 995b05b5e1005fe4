// One line that shows a tape header's fields, as `detect -v` and the page show it.
#pragma once

#include <optional>
#include <string>

#include "image/tape_header.h"

namespace korvatex {

// "  Kopf: Name "NAME", Typ B, Anfangsadresse 0x60F7, Endadresse 0x82FF,
// Startadresse 0x0000": the name without its trailing blanks, its bytes as
// the file holds them except control characters, which show as '.'; a type
// that is no printable character as its hexadecimal value.
std::string describeTapeHeader(const TapeHeaderFields& header);

// What `detect` puts behind a file's kind: " +header" for every file with a
// header, and for one whose type is not BASIC (B) that type, as in
// " +header (Typ P)"; nothing without a header.
std::string headerMark(const std::optional<TapeHeaderFields>& header);

}  // namespace korvatex
