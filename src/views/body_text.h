// One record body as listing text (text/listing_text.h): what the listing
// prints with --text=utf8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keywords/dialect.h"

namespace korvatex {

// Appends body, a record of an image of dialect, as listing text: keywords
// spelled out in program code, strings, remarks (behind REM, and for
// AC1-BASIC behind ') and DATA items as text with the German letters, every
// other byte as an escape.
//
// An AC1-BASIC body is written so that tokenizeAc1Body reads the text back
// into the same bytes: where it would not (letters that it would read as a
// keyword, such as a variable PI, or two tokens whose texts run into a
// longer keyword), the first letter or token concerned is written as an
// escape instead, as often as needed.
void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect);

// A text line of a plain-text listing (which holds no tokens) as listing
// text. The parts are those that the keyword scan of the spacing pass
// finds: strings, the remark behind REM and DATA items are text, the rest is
// code.
std::string encodeTextLine(std::string_view line);

}  // namespace korvatex
