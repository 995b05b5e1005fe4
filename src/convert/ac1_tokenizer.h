// AC1-BASIC 6 text into the bodies of AC1-BASIC 6 records, the way the
// interpreter stores the lines typed into it.
#pragma once

#include "convert/bounded_writer.h"
#include "convert/marked_text.h"

namespace korvatex {

// The body of one line, behind its line number. From left to right, outside
// strings, REM and ' remarks and DATA items: at each position the keyword
// that AC1-BASIC 6 reads there (convert/keyword_reading.h; a function as
// 0xFF and its byte) is written as its token and the scan goes on behind
// it. REM and ' copy the rest of the line, DATA its items up to the next ':'
// outside strings, a string runs up to its closing quote or the end of the
// line. A tab outside them is written as a blank; everything else, blanks
// included, is copied. A byte that came from an escape is copied as it
// stands and is what it is in the record: a quote begins a string, the
// token of REM, ' or DATA opens its part.
void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out);

}  // namespace korvatex
