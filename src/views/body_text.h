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
// The text is written so that the tokenizer of the dialect reads it back
// into the same bytes (tokenizeAc1Body exactly; crunchGsBody, which drops
// them, blanks of program code aside): where it would not (letters that it
// would read as a keyword, such as a variable PI in AC1-BASIC; two tokens
// or a letter and a token whose texts run into another keyword, DO and KEY
// reading DOKE Y; an operator or a '?' stored as a character; letters in
// lower case), the last letter or token at or before the first difference
// is written as an escape instead, as often as needed.
void appendBodyText(std::string& line, std::span<const std::uint8_t> body, const Dialect& dialect);

// A text line of a plain-text listing (which holds no tokens) as listing
// text. The parts are those that the keyword scan of the spacing pass
// finds: strings, the remark behind REM and DATA items are text, the rest is
// code.
std::string encodeTextLine(std::string_view line);

}  // namespace korvatex
