// A plain-text listing read as one dialect stores the lines typed into it
// (readGsListing, readAc1Listing): the record of each line and, when asked
// for, the first statement that only this dialect has. It is made once per
// dialect and kept, so that the choice of the dialect, the comparison of
// both readings and the conversion take the lines as tokenised once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "convert/convert_result.h"
#include "convert/dialect_evidence.h"

namespace korvatex {

enum class EvidenceWanted { Yes, No };

struct ListingReading {
  struct Record {
    std::size_t line = 0;  // the 1-based line of the listing
    std::uint16_t number = 0;
    std::uint8_t bangs = 0;  // GS-Basic: the '!' statements (crunchGsBody)
    std::size_t begin = 0;   // the body, in bytes
    std::size_t size = 0;
  };
  // One for each line that gives a record, in order, up to failure.
  std::vector<Record> records;
  std::vector<std::uint8_t> bytes;  // the bodies, back to back
  // Ok, or the first line that gives no record although it holds more than
  // blanks: its 1-based line and why (the tokenizer's failures).
  ConvertResult failure;
  // The 1-based lines whose numbers do not ascend, up to failure.
  std::vector<std::size_t> unordered;
  // The first statement and function of the dialect only, over all lines,
  // when wanted.
  LineEvidence evidence;

  std::span<const std::uint8_t> body(const Record& r) const {
    return std::span(bytes).subspan(r.begin, r.size);
  }
  // Room for the records of lines, whose bodies are never longer than
  // their text.
  void reserveFor(std::span<const std::string> lines) {
    std::size_t text = 0;
    for (const std::string& line : lines) text += line.size();
    records.reserve(lines.size());
    bytes.reserve(text);
  }
  void add(std::size_t line, std::uint16_t number, std::uint8_t bangs, std::span<const std::uint8_t> body) {
    records.push_back({line, number, bangs, bytes.size(), body.size()});
    bytes.insert(bytes.end(), body.begin(), body.end());
  }
};

}  // namespace korvatex
