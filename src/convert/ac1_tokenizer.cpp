#include "convert/ac1_tokenizer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "keywords/ac1_keyword_table.h"
#include "keywords/keywords.h"
#include "text/byte_reader.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kRem = 0x90;
constexpr std::uint8_t kApostrophe = 0xA8;  // the remark sign '
constexpr std::uint8_t kData = 0x83;
constexpr std::size_t kRecordLimit = 255;  // line number, body and terminator

constexpr std::size_t kKeywords = std::size(Ac1KeywordTable);
constexpr std::size_t kFunctions = std::size(Ac1FunctionTable);

// Entry i < kKeywords is keyword token 0x80 + i, the others function
// 0xFF, 0x80 + (i - kKeywords): the scan's table order.
constexpr std::string_view entryText(std::size_t i) {
  return i < kKeywords ? Ac1KeywordTable[i] : Ac1FunctionTable[i - kKeywords];
}

struct Bucket {
  std::uint8_t count = 0;
  std::array<std::uint8_t, 24> entries{};
};

constexpr std::array<Bucket, 128> kByFirst = [] {
  std::array<Bucket, 128> buckets{};
  for (std::size_t i = 0; i < kKeywords + kFunctions; ++i) {
    Bucket& b = buckets[static_cast<unsigned char>(entryText(i)[0])];
    b.entries[b.count++] = static_cast<std::uint8_t>(i);
  }
  return buckets;
}();

std::optional<std::size_t> entryAt(const MarkedText& t, std::size_t p) {
  const auto first = static_cast<unsigned char>(toUpperAscii(t.bytes[p]));
  if (first >= kByFirst.size()) return std::nullopt;
  const Bucket& bucket = kByFirst[first];
  for (std::size_t n = 0; n < bucket.count; ++n) {
    const std::size_t i = bucket.entries[n];
    const std::string_view keyword = entryText(i);
    if (p + keyword.size() > t.bytes.size()) continue;
    if (!equalsIgnoringAsciiCase(t.bytes.substr(p, keyword.size()), keyword)) continue;
    bool marked = false;
    for (std::size_t k = 0; k < keyword.size() && !marked; ++k) marked = t.isLiteral(p + k);
    if (!marked) return i;
  }
  return std::nullopt;
}

bool isUnmarked(const MarkedText& t, std::size_t p, char c) { return t.bytes[p] == c && !t.isLiteral(p); }

// From an opening quote at p: the position behind the closing one, or the end.
std::size_t stringEnd(const MarkedText& t, std::size_t p) {
  for (std::size_t q = p + 1; q < t.bytes.size(); ++q)
    if (isUnmarked(t, q, '"')) return q + 1;
  return t.bytes.size();
}

}  // namespace

void tokenizeAc1Body(const MarkedText& text, BoundedWriter& out) {
  const std::string_view s = text.bytes;
  std::size_t p = 0;
  while (p < s.size()) {
    if (text.isLiteral(p)) {
      out.put(static_cast<std::uint8_t>(s[p++]));
      continue;
    }
    if (s[p] == '"') {
      const std::size_t end = stringEnd(text, p);
      out.put(s.substr(p, end - p));
      p = end;
      continue;
    }
    const std::optional<std::size_t> entry = entryAt(text, p);
    if (!entry) {
      out.put(static_cast<std::uint8_t>(s[p++]));
      continue;
    }
    p += entryText(*entry).size();
    if (*entry >= kKeywords) {
      out.put(kAc1FunctionPrefix);
      out.put(static_cast<std::uint8_t>(kFirstToken + *entry - kKeywords));
      continue;
    }
    const auto token = static_cast<std::uint8_t>(kFirstToken + *entry);
    out.put(token);
    if (token == kRem || token == kApostrophe) {
      out.put(s.substr(p));
      return;
    }
    if (token == kData) {
      // The items up to the next ':' outside strings, as written.
      while (p < s.size() && !isUnmarked(text, p, ':')) {
        const std::size_t next = isUnmarked(text, p, '"') ? stringEnd(text, p) : p + 1;
        out.put(s.substr(p, next - p));
        p = next;
      }
    }
  }
}

ConvertResult tokenizeAc1Listing(std::span<const std::string> lines,
                                 std::span<const std::vector<bool>> literal, OutputImage& output,
                                 std::vector<std::size_t>* unordered) {
  output.byteCount = 0;
  const std::size_t limit = std::min(output.bytes.size(), kMaxOutputBytes);
  const auto failure = [&](ConvertResult::Status status, std::size_t index) {
    output.byteCount = 0;
    return ConvertResult{status, index + 1};
  };
  std::size_t outPos = 0;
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

    const std::size_t n = out.size();
    if (outPos + 2 + n + 2 > limit) return failure(ConvertResult::Status::DoesNotFit, i);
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
