// The scans that listFindings combines. Each appends what it finds with the
// 0-based index of the record (one record per program line, in file order),
// so the findings of the scans can be merged into program order.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "image/program_image.h"

namespace korvatex::findings {

struct Found {
  std::size_t record = 0;
  Finding finding;
};

// A tokenised GS-Basic image, read as the token converter reads it.
void scanGsRecords(const SourceImage& image, const Detection& detection, std::vector<Found>& found);

// The lines of a plain-text listing, cut into words as the tokenizer cuts them.
void scanListingLines(std::span<const std::string> paneLines, std::vector<Found>& found);

// The converted AC1-BASIC image, read as AC1-BASIC reads it.
void scanAc1Records(const OutputImage& output, std::vector<Found>& found);

// Texts shared by the scans.
std::string unknownByteText(std::uint8_t byte);

}  // namespace korvatex::findings
