// Findings in a tokenised GS-Basic image: what the token converter copies or
// rewrites so that AC1-BASIC no longer does what GS-Basic did. The walk
// follows the converter's rules: records in file order, strings, the INKEY
// stretch and the argument lists of SET, RESET and LOCATE.
#include <cstdint>

#include "check/finding_scans.h"
#include "image/byte_reader.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/messages.h"

namespace korvatex::findings {
namespace {

constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kOpenParenthesis = 0x28;

class RecordScan {
 public:
  RecordScan(ByteReader& reader, std::size_t pos, std::size_t record, std::uint16_t lineNumber,
             std::vector<Found>& found)
      : reader_(reader), pos_(pos), record_(record), lineNumber_(lineNumber), found_(found) {}

  // Scans the body; returns the position of its terminator.
  std::size_t run() {
    bool insideString = false;
    for (std::uint8_t b = peek(); b != 0; b = peek()) {
      ++pos_;
      if (b == kQuote) insideString = !insideString;
      if (insideString || b < kFirstToken) continue;
      if (!isGsToken(b)) {
        add(FindingKind::UnknownByte, unknownByteText(b));
        continue;
      }
      switch (b) {
        case gs::kRem:  // nothing behind it runs
          skipToTerminator();
          break;
        case gs::kData:  // items are read as characters, in both BASICs
          skipData();
          break;
        case gs::kNull:
          add(FindingKind::ChangedMeaning, text::kFindingNullToKey);
          break;
        case gs::kCload:
          add(FindingKind::ChangedMeaning, text::kFindingCloadToLoad);
          break;
        case gs::kCsave:
          add(FindingKind::ChangedMeaning, text::kFindingCsaveToSave);
          break;
        case gs::kKey:  // the remark sign hides the rest of the line
          add(FindingKind::Rewritten, restIsBlank() ? text::kFindingKeyToRemark : text::kFindingKeyHidesRest);
          skipToTerminator();
          break;
        case gs::kTron:
          add(FindingKind::Rewritten, text::kFindingTronToTrace);
          break;
        case gs::kTroff:
          add(FindingKind::Rewritten, text::kFindingTroffToTrace);
          break;
        case gs::kInkey:  // the variable is copied as it stands
          scanCopiedStretch();
          break;
        case gs::kSet:
        case gs::kReset:
        case gs::kLocate:
          scanArgumentList(b);
          break;
        default:
          break;
      }
    }
    return pos_;
  }

 private:
  std::uint8_t peek(std::size_t ahead = 0) { return reader_.u8(pos_ + ahead); }
  bool atStatementEnd() { return peek() == 0 || peek() == kColon; }

  void add(FindingKind kind, std::string text) {
    found_.push_back({record_, Finding{lineNumber_, 0, kind, std::move(text)}});
  }

  bool restIsBlank() {
    std::size_t ahead = 0;
    while (peek(ahead) == kBlank) ++ahead;
    return peek(ahead) == 0;
  }

  void skipToTerminator() {
    while (peek() != 0) ++pos_;
  }

  void skipData() {
    bool insideString = false;
    for (std::uint8_t b = peek(); b != 0 && (insideString || b != kColon); b = peek()) {
      if (b == kQuote) insideString = !insideString;
      ++pos_;
    }
  }

  // Up to the statement's end every byte is copied or mapped without a
  // rewrite; the bytes that are no tokens stay what they were.
  void scanCopiedStretch() {
    while (!atStatementEnd()) {
      const std::uint8_t b = peek();
      ++pos_;
      if (b >= kFirstToken && !isGsToken(b)) add(FindingKind::UnknownByte, unknownByteText(b));
    }
  }

  void scanArgumentList(Token keyword) {
    std::size_t ahead = 0;
    while (peek(ahead) == kBlank) ++ahead;
    if (peek(ahead) != kOpenParenthesis) {
      add(FindingKind::MissingArgumentList,
          std::string(*gsKeywordText(keyword)) + text::kFindingNoArgumentList);
      return;
    }
    pos_ += ahead + 1;
    scanCopiedStretch();
  }

  ByteReader& reader_;
  std::size_t pos_;
  std::size_t record_;
  std::uint16_t lineNumber_;
  std::vector<Found>& found_;
};

}  // namespace

void scanGsRecords(const SourceImage& image, const Detection& detection, std::vector<Found>& found) {
  ByteReader reader(image.block());
  std::size_t pos = programStartOffset(detection);
  for (std::size_t record = 0; pos + kRecordHeaderSize <= reader.size(); ++record) {
    const std::uint16_t lineNumber = reader.u16le(pos + 2);
    pos = RecordScan(reader, pos + kRecordHeaderSize, record, lineNumber, found).run() + 1;
    if (reader.u16le(pos) == 0) break;
  }
}

}  // namespace korvatex::findings
