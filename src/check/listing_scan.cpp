// Findings in a plain-text listing: the words that the tokenizer turns into
// tokens of another meaning, and bytes from 0x80 up that it copies into the
// program, where AC1-BASIC reads them as tokens. The words are cut as the
// tokenizer cuts them: at blanks, ';' and '"'.
#include <optional>
#include <string_view>

#include "check/finding_scans.h"
#include "convert/ascii_tokenizer.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::findings {
namespace {

// A '!' this near the start of the line is the AC1 statement "!".
constexpr std::size_t kBangColumns = 5;

constexpr bool stopsWord(char c) { return c == ' ' || c == ';' || c == '"'; }

class LineScan {
 public:
  LineScan(std::string_view text, std::size_t record, std::size_t listingLine, std::vector<Found>& found)
      : text_(text), record_(record), listingLine_(listingLine), found_(found) {}

  void run() {
    std::size_t p = skipBlanks(text_, 0);
    std::uint32_t number = 0;
    for (; p < text_.size() && text_[p] >= '0' && text_[p] <= '9'; ++p)
      number = (number * 10 + static_cast<std::uint32_t>(text_[p] - '0')) & 0xFFFF;
    lineNumber_ = static_cast<std::uint16_t>(number);
    scanWords(p, text_.size(), true);
  }

 private:
  static constexpr std::size_t kLineComplete = std::string_view::npos;

  void add(FindingKind kind, std::string text) {
    found_.push_back({record_, Finding{lineNumber_, listingLine_, kind, std::move(text)}});
  }

  void copied(std::string_view bytes) {
    for (char c : bytes)
      if (static_cast<unsigned char>(c) >= kFirstToken)
        add(FindingKind::UnknownByte, unknownByteText(static_cast<std::uint8_t>(c)));
  }

  // statements: false inside an argument list, where keywords get no rewrite.
  void scanWords(std::size_t p, std::size_t end, bool statements) {
    for (;;) {
      p = skipBlanks(text_, p, end);
      if (p >= end) return;
      const std::string_view rest = text_.substr(p, end - p);
      const char c = text_[p];
      if ((c == '!' && p < kBangColumns) || c == ';') {
        ++p;
      } else if (rest.starts_with("TAB(") || rest.starts_with("SPC(")) {
        p += 4;
      } else if (c == '"') {
        const std::size_t close = text_.substr(0, end).find('"', p + 1);
        p = close == std::string_view::npos ? end : close + 1;
      } else {
        std::size_t q = p;
        while (q < end && !stopsWord(text_[q])) ++q;
        const std::string_view word = text_.substr(p, q - p);
        const std::optional<Token> token = (q < end && text_[q] == ';') ? std::nullopt : findGsKeyword(word);
        if (!token) {
          copied(word);
          p = q;
        } else {
          p = statements ? keyword(*token, q) : q;
          if (p == kLineComplete) return;
        }
      }
    }
  }

  // A keyword that the stop character at q ended; returns where the scan
  // goes on, or kLineComplete.
  std::size_t keyword(Token token, std::size_t q) {
    switch (token) {
      case gs::kNull:
        add(FindingKind::ChangedMeaning, text::kFindingNullToKey);
        return q;
      case gs::kKey:
        add(FindingKind::ChangedMeaning, text::kFindingKeyStaysKey);
        return q;
      case gs::kCload:
        add(FindingKind::ChangedMeaning, text::kFindingCloadToLoad);
        return q;
      case gs::kCsave:
        add(FindingKind::ChangedMeaning, text::kFindingCsaveToSave);
        return q;
      case gs::kTron:
        add(FindingKind::Rewritten, text::kFindingTronToTrace);
        return q;
      case gs::kTroff:
        add(FindingKind::Rewritten, text::kFindingTroffToTrace);
        return q;
      case gs::kCall: {
        const std::size_t p = skipSpaces(text_, q);
        return p < text_.size() && text_[p] == '*' ? p + 1 : p;
      }
      case gs::kInkey: {  // the variable is copied as it stands
        const std::size_t from = skipSpaces(text_, q);
        const std::size_t colon = std::min(text_.find(':', from), text_.size());
        copied(text_.substr(from, colon - from));
        return colon;
      }
      case gs::kSet:
      case gs::kReset:
      case gs::kLocate: {
        const std::size_t open = skipSpaces(text_, q);
        if (open >= text_.size() || text_[open] != '(') {
          add(FindingKind::MissingArgumentList,
              std::string(*gsKeywordText(token)) + text::kFindingNoArgumentList);
          return q;
        }
        const std::size_t colon = std::min(text_.find(':', open + 1), text_.size());
        scanWords(open + 1, colon, false);
        return colon;
      }
      case gs::kRem:  // the tokenizer copies the rest of the line
        return kLineComplete;
      case gs::kData: {  // and the items up to the next ':' outside strings
        std::size_t end = q;
        while (end < text_.size() && text_[end] != ':') {
          const std::size_t close = text_[end] == '"' ? text_.find('"', end + 1) : end;
          end = close == std::string_view::npos ? text_.size() : close + 1;
        }
        return end;
      }
      default:
        return q;
    }
  }

  std::string_view text_;
  std::size_t record_;
  std::size_t listingLine_;
  std::uint16_t lineNumber_ = 0;
  std::vector<Found>& found_;
};

}  // namespace

void scanListingLines(std::span<const std::string> paneLines, std::vector<Found>& found) {
  std::size_t record = 0;
  for (std::size_t i = 0; i < paneLines.size(); ++i) {
    if (!givesRecord(paneLines[i])) continue;
    const std::string_view text = std::string_view(paneLines[i]).substr(0, paneLines[i].find('\0'));
    LineScan(text, record++, i + 1, found).run();
  }
}

}  // namespace korvatex::findings
