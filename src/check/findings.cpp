#include "check/findings.h"

#include <algorithm>
#include <utility>

#include "check/finding_scans.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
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

FindingCollector::FindingCollector() : record_(std::make_unique<findings::FindingList>()) {}
FindingCollector::~FindingCollector() = default;

void FindingCollector::recordStarted(std::uint16_t lineNumber, std::size_t listingLine) {
  record_->startRecord(lineNumber, listingLine);
}

void FindingCollector::tokenMapped(Token gs) {
  switch (gs) {
    case gs::kNull:
      record_->add(FindingKind::ChangedMeaning, text::kFindingNullToKey);
      break;
    case gs::kCload:
      record_->add(FindingKind::ChangedMeaning, text::kFindingCloadToLoad);
      break;
    case gs::kCsave:
      record_->add(FindingKind::ChangedMeaning, text::kFindingCsaveToSave);
      break;
    default:
      break;
  }
}

void FindingCollector::statementRewritten(Token gs, Rewrite how) {
  switch (how) {
    case Rewrite::KeyToRemark:
      record_->add(FindingKind::Rewritten, text::kFindingKeyToRemark);
      break;
    case Rewrite::KeyHidesRest:
      record_->add(FindingKind::Rewritten, text::kFindingKeyHidesRest);
      break;
    case Rewrite::TronToTrace:
      record_->add(FindingKind::Rewritten, text::kFindingTronToTrace);
      break;
    case Rewrite::TroffToTrace:
      record_->add(FindingKind::Rewritten, text::kFindingTroffToTrace);
      break;
    case Rewrite::NoArgumentList:
      record_->add(FindingKind::MissingArgumentList,
                   std::string(*gsKeywordText(gs)) + text::kFindingNoArgumentList);
      break;
  }
}

void FindingCollector::byteCopied(std::uint8_t byte) {
  record_->add(FindingKind::UnknownByte, findings::unknownByteText(byte));
}

void FindingCollector::recordEnded(std::span<const std::uint8_t> body) {
  findings::scanAc1Body(body, *record_);
}

std::vector<Finding> FindingCollector::take() { return record_->take(); }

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
