#pragma once

#include <cstdint>
#include <span>

#include "convert/bounded_writer.h"
#include "convert/conversion_observer.h"
#include "convert/convert_result.h"
#include "convert/program_writer.h"
#include "image/program_image.h"

namespace korvatex {

// Converts one GS-Basic record body, the bytes between line number and
// terminator, into its AC1-BASIC body, written to out. Both GS-Basic paths
// use it: a tokenised image's records, and the records that GS-Basic would
// have stored for the lines of a listing (convert/gs_crunch.h).
//
// Outside strings every byte from 0x80 up is a GS byte: a token goes through
// the token map (functions gain the 0xFF prefix), a byte that is no token is
// copied; so are characters and control bytes. Rewritten: CALL followed by
// '*' (blanks between them at most) becomes CALL&; KEY becomes the remark
// sign and the letters KEY; INKEY V becomes V=INKEY$; TRON and TROFF become
// TRACE 1 and TRACE 0; SET(X,Y), RESET(X,Y) and LOCATE(X,Y) lose their
// parentheses. In the variable of INKEY and the argument lists tokens only
// get their plain AC1 form, and strings are copied as they stand.
//
// bangs: bit i set makes body[i] the AC1 statement "!", a statement of
// listing text that GS-Basic has no token for.
void convertGsBody(std::span<const std::uint8_t> body, std::uint8_t bangs, BoundedWriter& out,
                   ConversionObserver* observer);

// Converts one GS-Basic record (its line number and body) into the next
// record of program, telling observer, when given, what it does; the 1-based
// line of the listing it came from, or 0, is passed on. False, with nothing
// taken, when the record and still the end marker would not fit.
bool appendGsRecord(ProgramWriter& program, std::uint16_t lineNumber, std::span<const std::uint8_t> body,
                    std::uint8_t bangs, std::size_t listingLine, ConversionObserver* observer);

// Converts a GsTokenized or GsMemoryDump image into an AC1-BASIC image
// linked for 0x6300 (convert/program_writer.h), and tells observer, when
// given, what it does. The records are read in file order up to the end
// marker; a memory dump without one ends at the image's end.
//
// When the converted program would not end below address 0x10000
// (kMaxOutputBytes), the result is DoesNotFit with the BASIC line number of
// the first record that did not fit, and byteCount is 0: nothing of the
// output may be saved.
ConvertResult convertTokens(const SourceImage& image, const Detection& detection, OutputImage& output,
                            ConversionObserver* observer = nullptr);

}  // namespace korvatex
