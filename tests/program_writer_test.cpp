// The record layout every converter shares (convert/program_writer.h), at its
// limit: a program ends at address 0xFFFF at most, its end marker included.
// Each path (a GS-Basic image, GS-Basic text, AC1-BASIC 6 text) is driven to
// a program of exactly limit - 2, limit - 1 and limit bytes, which are
// written byte for byte, and to limit + 1, which is refused.
#include "convert/program_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/ac1_tokenizer.h"
#include "convert/token_converter.h"
#include "image/detect_kind.h"
#include "support/hex.h"
#include "support/output_image_check.h"
#include "support/program_files.h"
#include "support/stored_listing.h"

namespace korvatex {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A program of remarks: each line "N REM" and m letters A becomes the record
// link, N, the REM token, the letters and the terminator, m + 6 bytes.
struct Remark {
  std::uint16_t number;
  std::size_t letters;
};

constexpr std::size_t kLettersPerLine = 200;

// The lines whose program, end marker included, holds exactly total bytes.
std::vector<Remark> remarksFilling(std::size_t total) {
  std::vector<Remark> lines;
  std::size_t left = total - 2;  // the end marker
  std::uint16_t number = 1;
  while (left > kLettersPerLine + 6 + 6) {
    lines.push_back({number++, kLettersPerLine});
    left -= kLettersPerLine + 6;
  }
  lines.push_back({number, left - 6});
  return lines;
}

// The AC1-BASIC program these lines must give, built here byte by byte.
Bytes expectedProgram(const std::vector<Remark>& lines) {
  Bytes program;
  for (const Remark& r : lines) {
    const std::size_t next = kAc1ProgramAddress + program.size() + r.letters + 6;
    program.push_back(static_cast<std::uint8_t>(next & 0xFF));
    program.push_back(static_cast<std::uint8_t>(next >> 8));
    program.push_back(static_cast<std::uint8_t>(r.number & 0xFF));
    program.push_back(static_cast<std::uint8_t>(r.number >> 8));
    program.push_back(0x90);  // REM
    program.insert(program.end(), r.letters, 'A');
    program.push_back(0);
  }
  program.push_back(0);
  program.push_back(0);
  return program;
}

std::vector<std::string> textLines(const std::vector<Remark>& lines) {
  std::vector<std::string> text;
  for (const Remark& r : lines)
    text.push_back(std::to_string(r.number) + " REM" + std::string(r.letters, 'A'));
  return text;
}

using Path = std::function<ConvertResult(const std::vector<Remark>&, OutputImage&)>;

ConvertResult fromImage(const std::vector<Remark>& lines, OutputImage& output) {
  std::vector<testing::ProgramLine> records;
  for (const Remark& r : lines) {
    Bytes body = {0x8E};  // GS REM
    body.insert(body.end(), r.letters, 'A');
    records.push_back({r.number, body});
  }
  const SourceImage image = testing::imageOf(testing::gsProgram(records));
  return convertTokens(image, detectSourceKind(image), output);
}

ConvertResult fromGsText(const std::vector<Remark>& lines, OutputImage& output) {
  return testing::convertStoredListing(textLines(lines), TextDialect::Gs, output);
}

ConvertResult fromAc1Text(const std::vector<Remark>& lines, OutputImage& output) {
  return testing::convertStoredListing(textLines(lines), TextDialect::Ac1, output);
}

TEST(ProgramWriter, EveryPathFillsTheLimitExactlyAndNotOneByteMore) {
  const struct {
    const char* name;
    Path convert;
  } paths[] = {
      {"GS-Basic image", fromImage}, {"GS-Basic text", fromGsText}, {"AC1-BASIC 6 text", fromAc1Text}};
  for (const auto& path : paths) {
    for (const std::size_t total : {kMaxOutputBytes - 2, kMaxOutputBytes - 1, kMaxOutputBytes}) {
      SCOPED_TRACE(std::string(path.name) + ", " + std::to_string(total) + " bytes");
      const std::vector<Remark> lines = remarksFilling(total);
      OutputImage out = testing::usedOutput();
      ASSERT_TRUE(path.convert(lines, out).ok());
      EXPECT_EQ(out.byteCount, total);
      const Bytes expected = expectedProgram(lines);
      ASSERT_EQ(expected.size(), total);
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.bytes.begin()))
          << "not the expected bytes";
      EXPECT_TRUE(testing::untouchedFrom(out, total));
    }
    SCOPED_TRACE(std::string(path.name) + ", one byte more");
    const std::vector<Remark> lines = remarksFilling(kMaxOutputBytes + 1);
    OutputImage out = testing::usedOutput();
    const ConvertResult r = path.convert(lines, out);
    EXPECT_EQ(r.status, ConvertResult::Status::DoesNotFit);
    EXPECT_EQ(out.byteCount, 0u);
    EXPECT_TRUE(testing::untouchedFrom(out, kMaxOutputBytes));
  }
}

}  // namespace
}  // namespace korvatex
