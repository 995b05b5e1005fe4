// The findings of a conversion: the places where the converted program may
// not behave on the AC1 as the GS-Basic program did, each named by its BASIC
// line with a German text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "convert/conversion_observer.h"

namespace korvatex {

namespace findings {
class FindingList;
}

enum class FindingKind {
  UnknownByte,          // a byte outside strings that is no GS token, copied unchanged
  ChangedMeaning,       // a keyword the token map turns into another: NULL, CLOAD, CSAVE
  GsMemoryAddress,      // a constant address in GS-Basic's interpreter or work area
  Ac1KeywordName,       // a name that AC1-BASIC reads as its keyword when the line is entered again
  MissingArgumentList,  // SET, RESET or LOCATE without its '(' list
  Rewritten,            // KEY became a remark, TRON/TROFF became TRACE
};

struct Finding {
  std::uint16_t lineNumber = 0;  // the BASIC line number
  std::size_t listingLine = 0;   // the 1-based line of a plain-text listing; 0 for a tokenised image
  FindingKind kind = FindingKind::UnknownByte;
  std::string text;  // UTF-8, without the line
};

// Collects the findings of a conversion while the converter walks the
// program (convert/conversion_observer.h): what the converter copies or
// rewrites so that AC1-BASIC no longer does what GS-Basic did, and what
// AC1-BASIC reads in each converted record. The findings come in program
// order.
class FindingCollector final : public ConversionObserver {
 public:
  FindingCollector();
  ~FindingCollector() override;

  void recordStarted(std::uint16_t lineNumber, std::size_t listingLine) override;
  void tokenMapped(Token gs) override;
  void statementRewritten(Token gs, Rewrite how) override;
  void byteCopied(std::uint8_t byte) override;
  void recordEnded(std::span<const std::uint8_t> body) override;

  // The findings so far; the collector is empty afterwards.
  std::vector<Finding> take();

 private:
  std::unique_ptr<findings::FindingList> record_;
};

// "FILE:LINE: Hinweis: text" in UTF-8, as `check` prints it: LINE is the
// line of a plain-text listing, and the BASIC line number for a tokenised
// program; the text on one line, whatever bytes of the program it quotes.
std::string findingNotice(const std::string& path, const Finding& finding);

// "Zeile 760: " and the finding's text.
std::string findingLine(const Finding& finding);

// The information box: one finding a line (carriage returns between them),
// at most kMaxFindingsInBox, then "... und N weitere".
inline constexpr std::size_t kMaxFindingsInBox = 20;
std::string findingsBoxText(std::span<const Finding> findings);

}  // namespace korvatex
