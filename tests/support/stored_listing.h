// A plain-text listing converted with its lines kept as written, the way
// LoadedProgram converts one whose mark line says they stand as stored: read
// by readListing, written by writeReading.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "convert/conversion_observer.h"
#include "convert/convert_result.h"
#include "convert/listing_reading.h"
#include "image/program_image.h"
#include "text/listing_mark.h"

namespace korvatex::testing {

// literal: the marks of each line, or empty when no byte is marked.
inline ConvertResult convertStoredListing(std::span<const std::string> lines, TextDialect dialect,
                                          OutputImage& output,
                                          std::span<const std::vector<bool>> literal = {},
                                          ConversionObserver* observer = nullptr) {
  return writeReading(readListing(lines, literal, dialect, true), dialect, output, observer);
}

}  // namespace korvatex::testing
