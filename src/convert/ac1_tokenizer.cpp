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

void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out) {
  // The scan never starts a keyword at a line's first character, which here
  // is the neutral byte in front of the body.
  std::string scanned(1, kNeutral);
  scanned.reserve(text.bytes.size() + 1);
  for (std::size_t i = 0; i < text.bytes.size(); ++i) scanned += text.isLiteral(i) ? kNeutral : text.bytes[i];
  const KeywordScanner& scanner = ac1Scanner();
  std::size_t remarkFrom = std::string_view::npos;  // behind a ', the rest as written
  scanner.scan(scanned, [&](const LinePiece& piece) {
    if (remarkFrom != std::string_view::npos) return;
    const std::size_t begin = std::max<std::size_t>(piece.begin, 1) - 1;
    if (piece.part != LinePart::Keyword) {
      out.put(text.bytes.substr(begin, piece.end - 1 - begin));
      return;
    }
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

ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered) {
  ProgramWriter program(output);
  const auto failure = [&](ConvertResult::Status status, std::size_t index) {
    output.byteCount = 0;
    return ConvertResult{status, index + 1};
  };
  std::optional<std::uint32_t> previous;
  std::array<std::uint8_t, kRecordLimit> record{};

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const MarkedText line{lines[i], literal.empty() ? nullptr : &literal[i], 0};
    const std::string_view s = line.bytes;
    std::size_t p = 0;
    while (p < s.size() && s[p] == ' ' && !line.isLiteral(p)) ++p;
    if (p == s.size()) continue;  // empty, or blanks only

    std::uint32_t number = 0;
    const std::size_t digits = p;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && !line.isLiteral(p); ++p)
      number = std::min<std::uint32_t>(number * 10 + static_cast<std::uint32_t>(s[p] - '0'), 0x10000);
    if (p == digits) return failure(ConvertResult::Status::NoLineNumber, i);
    if (number > kMaxLineNumber) return failure(ConvertResult::Status::LineNumberTooLarge, i);
    if (previous && number <= *previous && unordered) unordered->push_back(i + 1);
    previous = number;
    for (int blanks = 0; blanks < 2 && p < s.size() && s[p] == ' ' && !line.isLiteral(p); ++blanks) ++p;

    BoundedWriter out(record);
    out.put(static_cast<std::uint8_t>(number & 0xFF));
    out.put(static_cast<std::uint8_t>(number >> 8));
    tokenizeAc1Body(line.from(p), out);
    out.put(0);
    if (out.overflowed()) return failure(ConvertResult::Status::LineTooLong, i);

    if (!program.add(std::span(record).first(out.size())))
      return failure(ConvertResult::Status::DoesNotFit, i);
  }
  program.finish();
  return {};
}

}  // namespace korvatex
