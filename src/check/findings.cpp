/*
 * Collects what the converter reports while it walks a program and turns the collected findings
 * into text. recordStarted opens a record in the shared FindingList, the callbacks that follow add
 * to it, and recordEnded scans the finished body into the same list. The converter has to keep
 * this order, because the list stamps findings with the line of the record opened last and looks
 * for duplicates from that record on. take hands over the list, and the free functions at the end
 * format single findings or the box.
 */
#include "check/findings.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "check/finding_scans.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/message_line.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace findings {

// A byte without an AC1 keyword text gets just the lead, its two hex digits and the tail; the
// bracket is opened and closed only inside the branch.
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

// Defined here because the header only declares FindingList, and unique_ptr needs the complete
// type to delete it.
FindingCollector::FindingCollector() : record_(std::make_unique<findings::FindingList>()) {}
FindingCollector::~FindingCollector() = default;

void FindingCollector::recordStarted(std::uint16_t lineNumber, std::size_t listingLine) {
  record_->startRecord(lineNumber, listingLine);
}

namespace {

// The tokens that the token map turns into other keywords.
struct ChangedMeaning {
  Token token;
  const char* text;
};
constexpr ChangedMeaning kChangedMeanings[] = {
    {gs::kNull, text::kFindingNullToKey},
    {gs::kCload, text::kFindingCloadToLoad},
    {gs::kCsave, text::kFindingCsaveToSave},
};

// The finding of each rewrite, by its value.
struct RewriteFinding {
  ConversionObserver::Rewrite rewrite;
  FindingKind kind;
  const char* text;  // behind the keyword for NoArgumentList
};
constexpr RewriteFinding kRewriteFindings[] = {
    {ConversionObserver::Rewrite::KeyToRemark, FindingKind::Rewritten, text::kFindingKeyToRemark},
    {ConversionObserver::Rewrite::KeyHidesRest, FindingKind::Rewritten, text::kFindingKeyHidesRest},
    {ConversionObserver::Rewrite::TronToTrace, FindingKind::Rewritten, text::kFindingTronToTrace},
    {ConversionObserver::Rewrite::TroffToTrace, FindingKind::Rewritten, text::kFindingTroffToTrace},
    {ConversionObserver::Rewrite::NoArgumentList, FindingKind::MissingArgumentList,
     text::kFindingNoArgumentList},
};
// The count holds only while NoArgumentList is the last enumerator, so a new rewrite goes in front
// of it, with its row at the same place.
static_assert(std::size(kRewriteFindings) ==
              static_cast<std::size_t>(ConversionObserver::Rewrite::NoArgumentList) + 1);
constexpr bool rewritesInOrder() {
  for (std::size_t i = 0; i < std::size(kRewriteFindings); ++i)
    if (static_cast<std::size_t>(kRewriteFindings[i].rewrite) != i) return false;
  return true;
}
static_assert(rewritesInOrder());

}  // namespace

void FindingCollector::tokenMapped(Token gs) {
  for (const ChangedMeaning& c : kChangedMeanings)
    if (c.token == gs) record_->add(FindingKind::ChangedMeaning, c.text);
}

// The value of how is the row index, which the assertions above make valid. For NoArgumentList gs
// must be a token with a keyword text, since the result is dereferenced untested.
void FindingCollector::statementRewritten(Token gs, Rewrite how) {
  const RewriteFinding& f = kRewriteFindings[static_cast<std::size_t>(how)];
  if (how == Rewrite::NoArgumentList)
    record_->add(f.kind, std::string(*gsKeywordText(gs)) + f.text);
  else
    record_->add(f.kind, f.text);
}

// Equal bytes give equal texts, so a byte copied three times in one record leaves one finding.
void FindingCollector::byteCopied(std::uint8_t byte) {
  record_->add(FindingKind::UnknownByte, findings::unknownByteText(byte));
}

void FindingCollector::recordEnded(std::span<const std::uint8_t> body) {
  findings::scanAc1Body(body, *record_);
}

std::vector<Finding> FindingCollector::take() { return record_->take(); }

std::string findingNotice(const std::string& path, const Finding& finding) {
  const std::size_t line = finding.listingLine != 0 ? finding.listingLine : finding.lineNumber;
  // The path as every message writes it, so that no name can break or forge
  // a line; the text on one line, whatever bytes of the program it quotes.
  return escapeControls(path) + ":" + std::to_string(line) + ": " + text::kFindingNotice +
         onOneLine(finding.text);
}

std::string findingLine(const Finding& finding) {
  return text::kFindingLine + std::to_string(finding.lineNumber) + ": " + finding.text;
}

std::string findingsBoxText(std::span<const Finding> findings) {
  std::string text;
  // With 23 findings 20 are listed and the last line counts 3 more; with exactly 20 that line is
  // left out.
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
