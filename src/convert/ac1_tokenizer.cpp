#include "convert/ac1_tokenizer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "convert/keyword_scan.h"
#include "convert/program_writer.h"
#include "image/byte_reader.h"
#include "keywords/ac1_keyword_table.h"
#include "keywords/dialect.h"
#include "keywords/keywords.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::size_t kRecordLimit = 255;  // line number, body and terminator

constexpr std::size_t kKeywords = kAc1Keywords;
constexpr std::size_t ac1Index(std::size_t token) { return token - kFirstToken; }
constexpr std::size_t kApostrophe = ac1Index(kAc1Basic.remark);  // the remark sign '

const KeywordScanner& ac1Scanner() {
  static const KeywordScanner scanner(
      KeywordScanTable{Ac1ScanOrder, {}, ac1Index(kAc1Basic.rem), ac1Index(kAc1Basic.data)});
  return scanner;
}

// Stands in the scanned copy of a line for a marked byte, and in front of
// the body: no keyword, quote or ':' holds it.
constexpr char kNeutral = 0x01;

}  // namespace

void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out, std::vector<std::size_t>* tokens) {
  // The scan never starts a keyword at a line's first character, which here
  // is the neutral byte in front of the body. The copy of a record's body
  // stays on the stack.
  const std::size_t n = text.bytes.size();
  std::array<char, kRecordLimit + 1> onStack;
  std::string onHeap;
  if (n + 1 > onStack.size()) onHeap.resize(n + 1);
  char* const copy = onHeap.empty() ? onStack.data() : onHeap.data();
  copy[0] = kNeutral;
  std::copy(text.bytes.begin(), text.bytes.end(), copy + 1);
  if (text.literal)
    for (std::size_t i = 0; i < n; ++i)
      if (text.isLiteral(i)) copy[i + 1] = kNeutral;
  const std::string_view scanned(copy, n + 1);
  const KeywordScanner& scanner = ac1Scanner();
  std::size_t remarkFrom = std::string_view::npos;  // behind a ', the rest as written
  scanner.scan(scanned, [&](const LinePiece& piece) {
    if (remarkFrom != std::string_view::npos) return;
    const std::size_t begin = std::max<std::size_t>(piece.begin, 1) - 1;
    if (piece.part != LinePart::Keyword) {
      out.put(text.bytes.substr(begin, piece.end - 1 - begin));
      return;
    }
    if (tokens) tokens->push_back(out.size());
    if (piece.keyword >= kKeywords) {
      out.put(kAc1FunctionPrefix);
      out.put(static_cast<std::uint8_t>(kFirstToken + piece.keyword - kKeywords));
      return;
    }
    out.put(static_cast<std::uint8_t>(kFirstToken + piece.keyword));
    if (piece.keyword == kApostrophe) remarkFrom = piece.end - 1;
  });
  if (remarkFrom != std::string_view::npos) out.put(text.bytes.substr(remarkFrom));
}

ListingReading readAc1Listing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                              EvidenceWanted evidence) {
  ListingReading reading;
  reading.reserveFor(lines);
  std::optional<std::uint32_t> previous;
  std::vector<std::uint8_t> body;
  std::vector<std::size_t> tokens;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!reading.failure.ok() && (evidence == EvidenceWanted::No || reading.evidence.settled())) break;
    const MarkedText line{lines[i], literal.empty() ? nullptr : &literal[i], 0};
    const std::string_view s = line.bytes;
    // The whole body: tokens are never longer than their text.
    if (body.size() < s.size()) body.resize(s.size());
    BoundedWriter out(body);
    tokens.clear();
    std::optional<std::size_t> tokenisedFrom;
    std::size_t p = 0;
    while (p < s.size() && s[p] == ' ' && !line.isLiteral(p)) ++p;
    if (reading.failure.ok() && p < s.size()) {  // else empty, or blanks only
      std::uint32_t number = 0;
      const std::size_t digits = p;
      for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && !line.isLiteral(p); ++p)
        number = std::min<std::uint32_t>(number * 10 + static_cast<std::uint32_t>(s[p] - '0'), 0x10000);
      if (p == digits) {
        reading.failure = {ConvertResult::Status::NoLineNumber, i + 1};
      } else if (number > kMaxLineNumber) {
        reading.failure = {ConvertResult::Status::LineNumberTooLarge, i + 1};
      } else {
        if (previous && number <= *previous) reading.unordered.push_back(i + 1);
        previous = number;
        tokenisedFrom = p;
        for (int blanks = 0; blanks < 2 && p < s.size() && s[p] == ' ' && !line.isLiteral(p); ++blanks) ++p;
        tokenizeAc1Body(line.from(p), out, &tokens);
        if (2 + out.size() + 1 > kRecordLimit) {  // line number, body, terminator
          reading.failure = {ConvertResult::Status::LineTooLong, i + 1};
        } else {
          reading.add(i + 1, static_cast<std::uint16_t>(number), 0, std::span(body).first(out.size()));
        }
      }
    }
    if (evidence == EvidenceWanted::Yes && !reading.evidence.settled())
      keepFirst(reading.evidence,
                lineEvidence(kAc1Basic, line, tokenisedFrom, std::span(body).first(out.size()), tokens));
  }
  return reading;
}

ConvertResult writeAc1Reading(const ListingReading& reading, OutputImage& output) {
  ProgramWriter program(output);
  std::array<std::uint8_t, kRecordLimit> record{};
  for (const ListingReading::Record& r : reading.records) {
    const std::span<const std::uint8_t> body = reading.body(r);
    record[0] = static_cast<std::uint8_t>(r.number & 0xFF);
    record[1] = static_cast<std::uint8_t>(r.number >> 8);
    std::copy(body.begin(), body.end(), record.begin() + 2);
    record[2 + body.size()] = 0;
    if (!program.add(std::span(record).first(2 + body.size() + 1))) {
      output.byteCount = 0;
      return {ConvertResult::Status::DoesNotFit, r.line};
    }
  }
  if (!reading.failure.ok()) return reading.failure;
  program.finish();
  return {};
}

ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered) {
  const ListingReading reading = readAc1Listing(lines, literal, EvidenceWanted::No);
  const ConvertResult result = writeAc1Reading(reading, output);
  if (unordered && result.ok())
    unordered->insert(unordered->end(), reading.unordered.begin(), reading.unordered.end());
  return result;
}

}  // namespace korvatex
