// The edit workflow with the defaults, for the property test and the fuzz
// target: an image listed as listing text, the listing converted back.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "program/loaded_program.h"
#include "support/memory_file_system.h"
#include "support/output_records.h"
#include "text/messages.h"

namespace korvatex::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes withoutBlanks(const Bytes& body) {
  Bytes out;
  bool inString = false;
  for (const std::uint8_t b : body) {
    if (b == '"') inString = !inString;
    if (b != ' ' || inString) out.push_back(b);
  }
  return out;
}

inline bool sameProgram(const OutputImage& a, const OutputImage& b, bool blanksAside) {
  if (!blanksAside) return std::ranges::equal(a.program(), b.program());
  const auto ra = testing::convertedRecords(a);
  const auto rb = testing::convertedRecords(b);
  if (ra.size() != rb.size()) return false;
  for (std::size_t i = 0; i < ra.size(); ++i)
    if (ra[i].lineNumber != rb[i].lineNumber || withoutBlanks(ra[i].body) != withoutBlanks(rb[i].body))
      return false;
  return true;
}

inline bool namesALine(const std::vector<std::string>& messages) {
  return !messages.empty() && messages.front().find("Zeile ") != std::string::npos;
}

enum class ListingRoundTrip {
  Same,     // the image's program again
  Refused,  // the listing or the conversion refused, naming a line
  Differs,  // a silent difference: why says what
};

// One image through list (listing text) and convert, both with the
// defaults, as the command line runs them.
inline ListingRoundTrip listAndConvertBack(const Bytes& image, std::string& why,
                                           ListingText form = ListingText::Utf8) {
  testing::MemoryFileSystem fs;
  fs.files["image"] = image;
  LoadedProgram program;
  if (program.load(fs, "image") != LoadError::None) return why = "not loaded", ListingRoundTrip::Differs;
  const bool ac1 = program.kind() == SourceKind::Ac1Tokenized;
  OutputImage expected;
  if (ac1) {
    std::copy(image.begin(), image.end(), expected.bytes.begin());
    expected.byteCount = static_cast<std::uint32_t>(image.size());
  } else if (!program.convert(expected).ok) {
    return ListingRoundTrip::Refused;  // the image itself does not convert
  }
  const PaneListing listed = program.paneListing(form);
  const std::vector<std::string> faults = LoadedProgram::listingFaults(listed);
  if (!faults.empty()) {
    if (namesALine(faults)) return ListingRoundTrip::Refused;
    why = faults.front();
    return ListingRoundTrip::Differs;
  }
  std::string text;
  for (const std::string& line : listed.listing.lines) text += line + "\n";
  fs.files["text"] = Bytes(text.begin(), text.end());

  LoadedProgram listing;
  if (listing.load(fs, "text") != LoadError::None) return why = "text not loaded", ListingRoundTrip::Differs;
  OutputImage back;
  const Conversion conversion = listing.convert(back);
  if (!conversion.ok) {
    if (namesALine(conversion.errors)) return ListingRoundTrip::Refused;
    why = "refused without naming a line";
    return ListingRoundTrip::Differs;
  }
  if (sameProgram(expected, back, !ac1)) return ListingRoundTrip::Same;
  why = text;
  for (const std::string& notice : conversion.notices) why += "notice: " + notice + "\n";
  return ListingRoundTrip::Differs;
}

}  // namespace korvatex::testing
