#include "convert/ascii_tokenizer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "convert/argument_list.h"
#include "convert/bounded_writer.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/byte_reader.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// A '!' this near the start of the line is the AC1 statement "!".
constexpr std::size_t kBangColumns = 5;

// After these statements the rest of the line is copied unchanged.
constexpr bool isCopyKeyword(std::uint8_t ac1Token) {
  switch (ac1Token) {
    case 0x80:  // END
    case 0x83:  // DATA
    case 0x8F:  // RETURN
    case 0x90:  // REM
    case 0x91:  // STOP
    case 0xB0:  // NEW
    case 0xCC:  // BYE
      return true;
    default:
      return false;
  }
}

constexpr bool stopsWord(char c) { return c == ' ' || c == ';' || c == '"'; }

// Cuts one pane line into words and writes its record body.
class LineTokenizer {
 public:
  LineTokenizer(std::string_view text, BoundedWriter& out) : text_(text), out_(out) {}

  // Line number (digits behind leading blanks, modulo 65536) and body.
  void tokenize() {
    std::size_t p = skipBlanks(text_, 0);
    std::uint32_t lineNumber = 0;
    for (; p < text_.size() && text_[p] >= '0' && text_[p] <= '9'; ++p)
      lineNumber = (lineNumber * 10 + static_cast<std::uint32_t>(text_[p] - '0')) & 0xFFFF;
    out_.put(static_cast<std::uint8_t>(lineNumber & 0xFF));
    out_.put(static_cast<std::uint8_t>(lineNumber >> 8));
    scanWords(p, text_.size(), Mode::Statements);
  }

 private:
  // Inside an argument list keywords only get their AC1 form.
  enum class Mode { Statements, PlainTokens };
  static constexpr std::size_t kLineComplete = std::string_view::npos;

  // The word scan over text_[p, end).
  void scanWords(std::size_t p, std::size_t end, Mode mode) {
    for (;;) {
      while (p < end && isBlankOrControl(static_cast<unsigned char>(text_[p]))) ++p;
      if (p >= end) return;
      const std::string_view rest = text_.substr(p, end - p);
      const char c = text_[p];
      if (c == '!' && p < kBangColumns) {
        out_.put(ac1::kBang);
        ++p;
      } else if (rest.starts_with("TAB(")) {
        out_.put(ac1::kTab);
        p += 4;
      } else if (rest.starts_with("SPC(")) {
        out_.put(ac1::kSpc);
        p += 4;
      } else if (c == '"') {
        p = copyString(p, end);
      } else if (c == ';') {
        out_.put(';');
        ++p;
      } else {
        std::size_t q = p;
        while (q < end && !stopsWord(text_[q])) ++q;
        const std::string_view word = text_.substr(p, q - p);
        const std::optional<Token> token = (q < end && text_[q] == ';') ? std::nullopt : findGsKeyword(word);
        if (!token) {
          // A ';' that stops a word belongs to it.
          out_.put(word);
          p = q;
          if (p < end && text_[p] == ';') out_.put(text_[p++]);
        } else if (mode == Mode::PlainTokens) {
          writePlainAc1Form(out_, *token);
          p = q;
        } else {
          p = writeKeyword(*token, q);
          if (p == kLineComplete) return;
        }
      }
    }
  }

  // A string runs up to and including the next quote; one that the end
  // reaches first is closed with a quote of its own.
  std::size_t copyString(std::size_t p, std::size_t end) {
    const std::size_t close = text_.substr(0, end).find('"', p + 1);
    if (close == std::string_view::npos) {
      out_.put(text_.substr(p, end - p));
      out_.put('"');
      return end;
    }
    out_.put(text_.substr(p, close + 1 - p));
    return close + 1;
  }

  std::size_t skipSpaces(std::size_t p) const {
    while (p < text_.size() && text_[p] == ' ') ++p;
    return p;
  }

  // Writes a keyword that the stop character at q ended; returns where the
  // scan goes on, or kLineComplete.
  std::size_t writeKeyword(Token token, std::size_t q) {
    const Ac1Form form = ac1FormOf(token);
    if (form.length == 2) {  // a function: nothing further
      writePlainAc1Form(out_, token);
      return q;
    }
    const std::uint8_t ac1 = form.bytes[0];
    switch (ac1) {
      case kSpecialInkey:
        return rewriteInkey(q);
      case kSpecialTron:
      case kSpecialTroff:
        writePlainAc1Form(out_, token);
        return q;
      case ac1::kCall:
        out_.put(ac1);
        return rewriteCall(q);
      case ac1::kCursor:
      case ac1::kSet:
      case ac1::kReset:
        out_.put(ac1);
        return rewriteArguments(q);
      default:
        break;
    }
    out_.put(ac1);
    if (isCopyKeyword(ac1)) {
      const std::size_t from = (q < text_.size() && text_[q] == ' ') ? q + 1 : q;
      out_.put(text_.substr(from));
      return kLineComplete;
    }
    return q;
  }

  // CALL *1234 becomes CALL &1234.
  std::size_t rewriteCall(std::size_t q) {
    const std::size_t p = skipSpaces(q);
    if (p < text_.size() && text_[p] == '*') {
      out_.put('&');
      return p + 1;
    }
    return p;
  }

  // INKEY A$ becomes A$=INKEY$; the ':' behind the variable begins the next word.
  std::size_t rewriteInkey(std::size_t q) {
    const std::size_t from = skipSpaces(q);
    const std::size_t colon = std::min(text_.find(':', from), text_.size());
    out_.put(text_.substr(from, colon - from));
    out_.put(ac1::kEquals);
    out_.put(kAc1FunctionPrefix);
    out_.put(ac1::kInkeyFunction);
    return colon;
  }

  // SET (X,Y) becomes SET X,Y. The list opens only with a '(' behind the
  // keyword, blanks between them at most, and its text up to the next ':' is
  // tokenised by the word scan; without a '(' the scan goes on at q.
  std::size_t rewriteArguments(std::size_t q) {
    const std::size_t open = skipSpaces(q);
    if (open >= text_.size() || text_[open] != '(') return q;
    const std::size_t colon = std::min(text_.find(':', open + 1), text_.size());
    const std::size_t listStart = out_.size();
    scanWords(open + 1, colon, Mode::PlainTokens);
    dropClosingParenthesis(out_, listStart);
    return colon;
  }

  std::string_view text_;
  BoundedWriter& out_;
};

ConvertResult failure(ConvertResult::Status status, std::size_t index, OutputImage& output) {
  output.byteCount = 0;
  return {status, index + 1};
}

}  // namespace

ConvertResult tokenizeListing(std::span<const std::string> lines, OutputImage& output) {
  output.byteCount = 0;
  const std::size_t limit = std::min(output.bytes.size(), kMaxOutputBytes);
  if (limit < 2) return {ConvertResult::Status::DoesNotFit, 0};
  std::size_t outPos = 0;
  std::array<std::uint8_t, kMaxTokenizerRecord> record{};

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.size() > kMaxTokenizerLine) return failure(ConvertResult::Status::LineTooLong, i, output);
    // The line buffer holds zero-terminated text.
    const std::string_view text = std::string_view(line).substr(0, line.find('\0'));
    if (text.empty()) continue;

    BoundedWriter recordOut(record);
    LineTokenizer(text, recordOut).tokenize();
    recordOut.put(0);
    if (recordOut.overflowed()) return failure(ConvertResult::Status::LineTooLong, i, output);

    // The link, the record and still the end marker must fit.
    const std::size_t n = recordOut.size();
    if (outPos + 2 + n + 2 > limit) return failure(ConvertResult::Status::DoesNotFit, i, output);
    putU16le(&output.bytes[outPos], static_cast<std::uint32_t>(kAc1ProgramAddress + outPos + 2 + n));
    std::copy_n(record.begin(), n, output.bytes.begin() + static_cast<std::ptrdiff_t>(outPos + 2));
    outPos += 2 + n;
  }

  output.bytes[outPos] = 0;
  output.bytes[outPos + 1] = 0;
  output.byteCount = static_cast<std::uint32_t>(outPos + 2);
  return {};
}

}  // namespace korvatex
