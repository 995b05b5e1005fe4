// The findings of a conversion: the places where the converted program may
// not behave on the AC1 as the GS-Basic program did, each named by its BASIC
// line with a German text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "image/program_image.h"

namespace korvatex {

enum class FindingKind {
  UnknownByte,          // a byte outside strings that is no GS token, copied unchanged
  ChangedMeaning,       // a keyword the token map turns into another: NULL, CLOAD, CSAVE (KEY in a listing)
  GsMemoryAddress,      // a constant address in GS-Basic's interpreter or work area
  Ac1KeywordName,       // a name that AC1-BASIC reads as its keyword when the line is entered again
  MissingArgumentList,  // SET, RESET or LOCATE without its '(' list
  Rewritten,            // KEY became a remark, TRON/TROFF became TRACE
};

struct Finding {
  std::uint16_t lineNumber = 0;  // the BASIC line number
  std::size_t listingLine = 0;   // the 1-based line of a plain-text listing; 0 for a tokenised image
  FindingKind kind = FindingKind::UnknownByte;
  std::string text;  // code page 1252, without the line
};

// The findings of the loaded program and its conversion, in program order.
// Preconditions: output holds the successful conversion of image (for an
// AsciiListing: of paneLines, the lines the tokenizer read).
std::vector<Finding> listFindings(const SourceImage& image, const Detection& detection,
                                  std::span<const std::string> paneLines, const OutputImage& output);

// "Zeile 760: " and the finding's text.
std::string findingLine(const Finding& finding);

// The information box: one finding a line (carriage returns between them),
// at most kMaxFindingsInBox, then "... und N weitere".
inline constexpr std::size_t kMaxFindingsInBox = 20;
std::string findingsBoxText(std::span<const Finding> findings);

}  // namespace korvatex
