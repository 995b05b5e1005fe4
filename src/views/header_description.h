// What `detect -v` and the page show of a file's kind and tape header.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image/program_image.h"
#include "image/tape_header.h"

namespace korvatex {

// "  Kopf: Name "NAME", Typ B, Anfangsadresse 0x60F7, Endadresse 0x82FF,
// Startadresse 0x0000": the name without its trailing blanks, its bytes as
// the file holds them except control characters, which show as '.'; a type
// that is no printable character as its hexadecimal value.
std::string describeTapeHeader(const TapeHeaderFields& header);

// A file's kind as `detect` and the page show it: the kind's name, then
// " +header" for every file with a header, and for one whose type is not
// BASIC (B) that type, as in "None +header (Typ P)".
std::string kindText(SourceKind kind, const std::optional<TapeHeaderFields>& header);

// Why detection did not take the file for each kind
// (image/detection_report.h), one line each, indented under the kind as
// `detect -v` and the page show them.
std::vector<std::string> detectionFailureLines(const Detection& detection);

}  // namespace korvatex
