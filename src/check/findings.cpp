#include "check/findings.h"

#include <algorithm>

#include "check/finding_scans.h"
#include "convert/ascii_tokenizer.h"
#include "keywords/keywords.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace findings {

std::string unknownByteText(std::uint8_t byte) {
  std::string text = text::kFindingByteLead;
  text += toHex(byte, 2);
  text += text::kFindingByteTail;
  // What AC1-BASIC makes of it: one of its tokens, or the prefix of a function.
  if (const std::optional<std::string_view> ac1 = ac1KeywordText(byte)) {
    text += text::kFindingByteReadAs;
    text += *ac1;
    text += ')';
  }
  return text;
}

}  // namespace findings

std::vector<Finding> listFindings(const SourceImage& image, const Detection& detection,
                                  std::span<const std::string> paneLines, const OutputImage& output) {
  std::vector<findings::Found> found;
  std::vector<std::size_t> listingLines;  // of each record, for a listing
  switch (detection.sourceKind) {
    case SourceKind::GsTokenized:
    case SourceKind::GsMemoryDump:
      findings::scanGsRecords(image, detection, found);
      break;
    case SourceKind::AsciiListing:
      findings::scanListingLines(paneLines, found);
      for (std::size_t i = 0; i < paneLines.size(); ++i)
        if (givesRecord(paneLines[i])) listingLines.push_back(i + 1);
      break;
    default:
      return {};
  }
  findings::scanAc1Records(output, found);

  std::stable_sort(found.begin(), found.end(),
                   [](const findings::Found& a, const findings::Found& b) { return a.record < b.record; });
  // The same text twice in one line says nothing new (CSAVE"X":CSAVE"X").
  std::vector<Finding> result;
  result.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    findings::Found& f = found[i];
    bool repeated = false;
    for (std::size_t j = i; j-- > 0 && found[j].record == f.record;)
      repeated = repeated || found[j].finding.text == f.finding.text;
    if (repeated) continue;
    if (f.record < listingLines.size()) f.finding.listingLine = listingLines[f.record];
    result.push_back(f.finding);
  }
  return result;
}

std::string findingLine(const Finding& finding) {
  return text::kFindingLine + std::to_string(finding.lineNumber) + ": " + finding.text;
}

std::string findingsBoxText(std::span<const Finding> findings) {
  std::string text;
  const std::size_t shown = std::min(findings.size(), kMaxFindingsInBox);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += '\r';
    text += findingLine(findings[i]);
  }
  if (findings.size() > shown) {
    text += '\r';
    text += text::kFindingsMoreLead;
    text += std::to_string(findings.size() - shown);
    text += text::kFindingsMoreTail;
  }
  return text;
}

}  // namespace korvatex
