// The records of a converted AC1-BASIC image, read the way the machine walks
// them: by their terminators, up to the end marker at byteCount - 2. Check
// the image with isValidOutputImage first; a malformed one yields the
// records up to its first fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/program_image.h"

namespace korvatex::testing {

// 10 PRINT and 20 END as AC1-BASIC 6 stores them at 0x6300: what both
// GS-Basic paths, an image and a listing, convert such a program into.
inline const std::vector<std::uint8_t> kTwoLineProgram = {
    0x06, 0x63,  // link 0x6306
    0x0A, 0x00,  // line 10
    0x98,        // PRINT
    0x00,        // terminator
    0x0C, 0x63,  // link 0x630C, the end marker
    0x14, 0x00,  // line 20
    0x80,        // END
    0x00,        // terminator
    0x00, 0x00,  // end marker
};

struct ConvertedRecord {
  std::uint16_t link = 0;
  std::uint16_t lineNumber = 0;
  std::vector<std::uint8_t> body;
};

inline std::vector<ConvertedRecord> convertedRecords(const OutputImage& image) {
  std::vector<ConvertedRecord> records;
  if (image.byteCount < 2 || image.byteCount > image.bytes.size()) return records;
  const std::size_t endMarker = image.byteCount - 2;
  std::size_t offset = 0;
  while (offset + kRecordHeaderSize < endMarker) {
    ConvertedRecord r;
    r.link = static_cast<std::uint16_t>(image.bytes[offset] | (image.bytes[offset + 1] << 8));
    r.lineNumber = static_cast<std::uint16_t>(image.bytes[offset + 2] | (image.bytes[offset + 3] << 8));
    std::size_t p = offset + kRecordHeaderSize;
    while (p < endMarker && image.bytes[p] != 0) r.body.push_back(image.bytes[p++]);
    if (p >= endMarker) break;
    records.push_back(std::move(r));
    offset = p + 1;
  }
  return records;
}

}  // namespace korvatex::testing
