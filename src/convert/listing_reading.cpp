/*
 * Turns listing lines into numbered records and writes these out as a program. Reading splits each
 * line into number and body, has the dialect's reader encode the body into a scratch buffer, and
 * appends the result to one shared byte store that the records point into by offset. Typed lines
 * pass through a sorted memory that replaces and deletes by number, while lines as stored keep
 * their order. Writing takes the finished reading and reports its first failure only after the
 * records have been tried for space.
 */
#include "convert/listing_reading.h"

#include <algorithm>
#include <array>

#include "convert/ac1_tokenizer.h"
#include "convert/bounded_writer.h"
#include "convert/gs_crunch.h"
#include "convert/marked_text.h"
#include "convert/program_writer.h"
#include "convert/token_converter.h"
#include "image/byte_reader.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

// An escaped blank is content of the body, so it is not skipped and keeps a line from being bare.
bool isTypedBlank(const MarkedText& text, std::size_t i) {
  return (text.bytes[i] == ' ' || text.bytes[i] == '\t') && !text.isLiteral(i);
}

}  // namespace

LineStart parseLineStart(const MarkedText& line) {
  const std::string_view s = line.bytes;
  LineStart start;
  std::size_t p = 0;
  while (p < s.size() && isBlankOrControl(static_cast<unsigned char>(s[p])) && !line.isLiteral(p)) ++p;
  const std::size_t digits = p;
  // The cap is applied at each digit, so a long run of digits cannot overflow and still compares
  // as too large.
  std::uint32_t number = 0;
  for (; p < s.size() && s[p] >= '0' && s[p] <= '9' && !line.isLiteral(p); ++p)
    number = std::min(number * 10 + static_cast<std::uint32_t>(s[p] - '0'), kMaxLineNumber + 1);
  start.bodyStart = p;
  if (p == digits) return start;
  start.number = number;
  while (p < s.size() && isTypedBlank(line, p)) ++p;
  start.bare = p == s.size();
  return start;
}

namespace {

// The BASIC's memory of typed lines: by number, each with its record. Lines
// mostly come in the order of their numbers, and are then only appended.
class TypedProgram {
 public:
  void store(const ListingReading::Record& r, bool bare, std::vector<StoredLineChange>& changes) {
    if (!bare && (lines_.empty() || r.number > lines_.back().number)) {
      lines_.push_back(r);
      return;
    }
    const auto at =
        std::lower_bound(lines_.begin(), lines_.end(), r.number,
                         [](const ListingReading::Record& line, std::uint16_t n) { return line.number < n; });
    const bool found = at != lines_.end() && at->number == r.number;
    if (bare) {
      // Deleting a number that is not there changes nothing and is not noted.
      if (!found) return;
      lines_.erase(at);
      changes.push_back({StoredLineChange::Kind::Deleted, r.line});
    } else if (found) {
      *at = r;
      changes.push_back({StoredLineChange::Kind::Replaced, r.line});
    } else {
      lines_.insert(at, r);
      changes.push_back({StoredLineChange::Kind::Moved, r.line});
    }
  }

  std::vector<ListingReading::Record> take() { return std::move(lines_); }

 private:
  std::vector<ListingReading::Record> lines_;
};

}  // namespace

// literal is either empty or holds an entry for each line, as both are indexed together. A line
// that fails does not end the loop, so one call gathers the failures of the whole listing.
ListingReading readListing(std::span<const std::string> lines, std::span<const std::vector<bool>> literal,
                           TextDialect dialect, bool asStored) {
  ListingReading reading;
  std::size_t text = 0;
  for (const std::string& line : lines) text += line.size();
  reading.bytes.reserve(text);
  TypedProgram typed;
  std::vector<std::uint8_t> body;
  std::optional<std::uint32_t> previous;

  const auto fail = [&](ConvertResult result) { reading.failures.push_back(result); };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t lineNo = i + 1;
    const std::string& whole = lines[i];
    if (!givesRecord(whole)) continue;  // empty, or blanks only
    // The line buffer holds zero-terminated text.
    const MarkedText line{std::string_view(whole).substr(0, whole.find('\0')),
                          literal.empty() ? nullptr : &literal[i], 0};
    const LineStart start = parseLineStart(line);
    if (!start.number) {
      fail({ConvertResult::Status::NoLineNumber, lineNo});
      continue;
    }
    if (*start.number > kMaxLineNumber) {
      fail({ConvertResult::Status::LineNumberTooLarge, lineNo});
      continue;
    }
    // Tokens are never longer than their text.
    body.resize(std::max(body.size(), line.bytes.size()));
    BoundedWriter out(body);
    ListingReading::Record record{lineNo, static_cast<std::uint16_t>(*start.number)};
    if (dialect == TextDialect::Gs) {
      const GsBody read = crunchGsBody(line.from(start.bodyStart), start.bodyStart, out);
      record.bangs = read.bangs;
      // Noted before the length check, so a line that then proves too long can still supply it.
      if (read.foreign && !reading.foreign) reading.foreign = {lineNo, read.foreign->keyword};
    } else {
      // Up to two blanks behind the number belong to it, as the listing
      // writes them.
      std::size_t p = start.bodyStart;
      // With three blanks behind the number, the third stays in the body.
      for (int blanks = 0; blanks < 2 && p < line.bytes.size() && isTypedBlank(line, p); ++blanks) ++p;
      tokenizeAc1Body(line.from(p), out);
    }
    // Two bytes of line number, the body and a closing zero: a body of 252 bytes makes 255 and
    // passes, one of 253 makes 256 and fails.
    if (2 + out.size() + 1 > kMaxTokenizerRecord) {
      fail({ConvertResult::Status::LineTooLong, lineNo, 2 + out.size() + 1});
      continue;
    }
    if (!reading.failures.empty()) continue;  // no program: the lines are only checked
    // An offset stays valid when bytes grows. The body of a line later replaced or deleted remains
    // in bytes, with no record pointing to it.
    record.begin = reading.bytes.size();
    record.size = out.size();
    reading.bytes.insert(reading.bytes.end(), body.begin(),
                         body.begin() + static_cast<std::ptrdiff_t>(out.size()));
    if (asStored) {
      // Compared with the record directly before, not the highest so far: of 10, 30, 20, 25 only
      // 20 is listed.
      if (previous && *start.number <= *previous) reading.unordered.push_back(lineNo);
      previous = start.number;
      reading.records.push_back(record);
    } else {
      typed.store(record, start.bare, reading.changes);
    }
  }
  if (!asStored) reading.records = typed.take();
  return reading;
}

ConvertResult writeReading(const ListingReading& reading, TextDialect dialect, OutputImage& output,
                           ConversionObserver* observer) {
  ProgramWriter program(output);
  // Lines count from 1, so 0 names none.
  if (!program.hasRoom()) return {ConvertResult::Status::DoesNotFit, 0};
  std::array<std::uint8_t, kMaxTokenizerRecord> record{};
  for (const ListingReading::Record& r : reading.records) {
    const std::span<const std::uint8_t> body = reading.body(r);
    bool added = false;
    if (dialect == TextDialect::Gs) {
      // Converted as a record of an image is.
      added = appendGsRecord(program, r.number, body, r.bangs, r.line, observer);
    } else {
      // readListing admits only bodies that fit kMaxTokenizerRecord together with number and
      // terminator, so the copy stays inside the buffer.
      putU16le(record.data(), r.number);
      std::copy(body.begin(), body.end(), record.begin() + 2);
      record[2 + body.size()] = 0;
      added = program.add(std::span(record).first(2 + body.size() + 1));
    }
    if (!added) {
      // Earlier records may have been added by now; the zero count drops them.
      output.byteCount = 0;
      return {ConvertResult::Status::DoesNotFit, r.line};
    }
  }
  // Reached when every record read before the failure fits, so a lack of space among those is
  // reported first.
  if (!reading.failures.empty()) return reading.failures.front();
  program.finish();
  return {};
}

bool givesRecord(std::string_view line) {
  // Without a zero byte, find gives npos and substr keeps the whole line.
  const std::string_view text = line.substr(0, line.find('\0'));
  return skipBlanks(text, 0) < text.size();
}

}  // namespace korvatex
