#include "convert/ascii_tokenizer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "convert/ac1_forms.h"
#include "convert/bounded_writer.h"
#include "convert/program_writer.h"
#include "image/byte_reader.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// A '!' this near the start of the line is the AC1 statement "!".
constexpr std::size_t kBangColumns = 5;

struct LineStart {
  std::optional<std::uint32_t> number;  // nothing without digits
  std::size_t bodyStart;                // the first character behind the digits
};

// The digits behind leading blanks and control characters. A value over
// kMaxLineNumber is kept at kMaxLineNumber + 1.
LineStart lineNumberOf(std::string_view text) {
  std::size_t p = skipBlanks(text, 0);
  if (p >= text.size() || text[p] < '0' || text[p] > '9') return {std::nullopt, p};
  std::uint32_t number = 0;
  for (; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p)
    number = std::min(number * 10 + static_cast<std::uint32_t>(text[p] - '0'), kMaxLineNumber + 1);
  return {number, p};
}

constexpr bool stopsWord(char c) { return c == ' ' || c == ';' || c == '"'; }

// Cuts one pane line into words and writes its record body.
class LineTokenizer {
 public:
  LineTokenizer(std::string_view text, BoundedWriter& out) : text_(text), out_(out) {}

  // The body of a line: the word scan behind the line number.
  void tokenizeBody() { scanWords(lineNumberOf(text_).bodyStart, text_.size(), Mode::Statements); }

 private:
  // Inside an argument list keywords only get their AC1 form.
  enum class Mode { Statements, PlainTokens };
  static constexpr std::size_t kLineComplete = std::string_view::npos;

  // The word scan over text_[p, end).
  void scanWords(std::size_t p, std::size_t end, Mode mode) {
    for (;;) {
      p = skipBlanks(text_, p, end);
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

  // A string runs up to and including the next quote, or to the end as it
  // stands: the interpreter reads an unclosed string to the line's end.
  std::size_t stringEnd(std::size_t p, std::size_t end) const {
    const std::size_t close = text_.substr(0, end).find('"', p + 1);
    return close == std::string_view::npos ? end : close + 1;
  }

  std::size_t copyString(std::size_t p, std::size_t end) {
    const std::size_t close = stringEnd(p, end);
    out_.put(text_.substr(p, close - p));
    return close;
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
    if (ac1 != ac1::kRem && ac1 != ac1::kData) return q;
    // A blank that ended the keyword is dropped; a quote begins the copy.
    const std::size_t from = (q < text_.size() && text_[q] == ' ') ? q + 1 : q;
    if (ac1 == ac1::kRem) {
      out_.put(text_.substr(from));
      return kLineComplete;
    }
    std::size_t end = from;
    while (end < text_.size() && text_[end] != ':')
      end = text_[end] == '"' ? stringEnd(end, text_.size()) : end + 1;
    out_.put(text_.substr(from, end - from));
    return end;  // the ':' begins the next word
  }

  // CALL *1234 becomes CALL &1234.
  std::size_t rewriteCall(std::size_t q) {
    const std::size_t p = skipSpaces(text_, q);
    if (p < text_.size() && text_[p] == '*') {
      out_.put('&');
      return p + 1;
    }
    return p;
  }

  // INKEY A$ becomes A$=INKEY$; the ':' behind the variable begins the next word.
  std::size_t rewriteInkey(std::size_t q) {
    const std::size_t from = skipSpaces(text_, q);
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
    const std::size_t open = skipSpaces(text_, q);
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
  ProgramWriter program(output);
  if (!program.hasRoom()) return {ConvertResult::Status::DoesNotFit, 0};
  std::array<std::uint8_t, kMaxTokenizerRecord> record{};
  std::optional<std::uint32_t> previous;

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!givesRecord(line)) continue;  // empty, or blanks only
    // The line buffer holds zero-terminated text.
    const std::string_view text = std::string_view(line).substr(0, line.find('\0'));
    if (line.size() > kMaxTokenizerLine) return failure(ConvertResult::Status::LineTooLong, i, output);
    const LineStart start = lineNumberOf(text);
    if (!start.number) return failure(ConvertResult::Status::NoLineNumber, i, output);
    if (*start.number > kMaxLineNumber) return failure(ConvertResult::Status::LineNumberTooLarge, i, output);
    if (previous && *start.number <= *previous)
      return failure(ConvertResult::Status::LineNumberNotAscending, i, output);
    previous = start.number;

    BoundedWriter recordOut(record);
    recordOut.put(static_cast<std::uint8_t>(*start.number & 0xFF));
    recordOut.put(static_cast<std::uint8_t>(*start.number >> 8));
    LineTokenizer(text, recordOut).tokenizeBody();
    recordOut.put(0);
    if (recordOut.overflowed()) return failure(ConvertResult::Status::LineTooLong, i, output);

    // The link, the record and still the end marker must fit.
    if (!program.add(std::span(record).first(recordOut.size())))
      return failure(ConvertResult::Status::DoesNotFit, i, output);
  }
  program.finish();
  return {};
}

bool givesRecord(std::string_view line) {
  const std::string_view text = line.substr(0, line.find('\0'));
  return skipBlanks(text, 0) < text.size();
}

void tokenizeLineBody(std::string_view line, BoundedWriter& out) {
  LineTokenizer(line.substr(0, line.find('\0')), out).tokenizeBody();
}

}  // namespace korvatex
