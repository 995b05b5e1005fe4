// The pieces that the finding collector combines.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "check/findings.h"

namespace korvatex::findings {

// The findings of the record being walked. The same text twice in one line
// says nothing new (CSAVE"X":CSAVE"X") and is left out.
class FindingList {
 public:
  void startRecord(std::uint16_t lineNumber, std::size_t listingLine) {
    lineNumber_ = lineNumber;
    listingLine_ = listingLine;
    recordStart_ = all_.size();
  }

  void add(FindingKind kind, std::string text) {
    for (std::size_t i = recordStart_; i < all_.size(); ++i)
      if (all_[i].text == text) return;
    all_.push_back(Finding{lineNumber_, listingLine_, kind, std::move(text)});
  }

  // The findings so far; the list is empty afterwards.
  std::vector<Finding> take() {
    recordStart_ = 0;
    return std::exchange(all_, {});
  }

 private:
  std::vector<Finding> all_;
  std::uint16_t lineNumber_ = 0;
  std::size_t listingLine_ = 0;
  std::size_t recordStart_ = 0;
};

// A record body of the converted AC1-BASIC program, read as AC1-BASIC reads
// it: constant addresses in GS-Basic's memory, names it reads as keywords.
void scanAc1Body(std::span<const std::uint8_t> body, FindingList& found);

std::string unknownByteText(std::uint8_t byte);

}  // namespace korvatex::findings
