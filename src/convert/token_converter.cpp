#include "convert/token_converter.h"

#include <algorithm>

#include "convert/ac1_forms.h"
#include "convert/bounded_writer.h"
#include "image/byte_reader.h"
#include "keywords/gs_to_ac1_token_map.h"
#include "keywords/keywords.h"
#include "keywords/named_tokens.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kQuote = 0x22;
constexpr std::uint8_t kColon = 0x3A;
constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kOpenParenthesis = 0x28;

// The source bytes of one record body. Every position past the image reads
// as zero, so a body that runs into the image's end ends there.
class BodySource {
 public:
  BodySource(ByteReader& reader, std::size_t pos) : reader_(reader), pos_(pos) {}

  std::uint8_t peek(std::size_t ahead = 0) { return reader_.u8(pos_ + ahead); }
  std::uint8_t take() { return reader_.u8(pos_++); }
  void skip(std::size_t count) { pos_ += count; }
  std::size_t pos() const { return pos_; }
  bool atStatementEnd() { return peek() == 0 || peek() == kColon; }

 private:
  ByteReader& reader_;
  std::size_t pos_;
};

// GS INKEY A$ becomes A$=INKEY$. The variable is copied as it stands, tokens
// and quotes included; the ':' that ends it is left for the main rules.
void rewriteInkey(BodySource& src, BoundedWriter& out) {
  while (!src.atStatementEnd()) out.put(src.take());
  out.put(ac1::kEquals);
  out.put(kAc1FunctionPrefix);
  out.put(ac1::kInkeyFunction);
}

// SET(X,Y), RESET(X,Y) and LOCATE(X,Y) lose their parentheses. A list opens
// only with a '(' right behind the keyword, blanks between them at most;
// without one the keyword's token is all that is written here.
void rewriteArguments(Token keyword, BodySource& src, BoundedWriter& out) {
  out.put(mapGsToken(keyword));
  std::size_t ahead = 0;
  while (src.peek(ahead) == kBlank) ++ahead;
  if (src.peek(ahead) != kOpenParenthesis) return;
  src.skip(ahead + 1);

  const std::size_t listStart = out.size();
  while (!src.atStatementEnd()) {
    const std::uint8_t b = src.take();
    if (isGsToken(b))
      writePlainAc1Form(out, b);
    else
      out.put(b);  // characters, and bytes 0xDD..0xFF, which are no tokens
  }
  dropClosingParenthesis(out, listStart);
}

// Converts one body up to its terminator; the source is left on it.
void convertBody(BodySource& src, BoundedWriter& out) {
  bool insideString = false;
  for (std::uint8_t b = src.peek(); b != 0; b = src.peek()) {
    src.skip(1);
    if (b == kQuote) insideString = !insideString;
    if (insideString || b == kQuote || !isGsToken(b)) {
      out.put(b);
      continue;
    }
    switch (b) {
      case gs::kCall:
        out.put(ac1::kCall);
        if (src.peek() == gs::kTimes) {  // CALL* marks a hexadecimal address
          out.put('&');
          src.skip(1);
        }
        break;
      case gs::kKey:  // AC1-BASIC has no KEY statement: keep it as a remark
        out.put(ac1::kRemark);
        out.put("KEY");
        break;
      case gs::kInkey:
        rewriteInkey(src, out);
        break;
      case gs::kTron:
      case gs::kTroff:
        writePlainAc1Form(out, b);
        break;
      case gs::kSet:
      case gs::kReset:
      case gs::kLocate:
        rewriteArguments(b, src, out);
        break;
      default:
        writePlainAc1Form(out, b);  // functions gain the 0xFF prefix
    }
  }
}

}  // namespace

ConvertResult convertTokens(const SourceImage& image, const Detection& detection, OutputImage& output) {
  output.byteCount = 0;
  ByteReader reader(image.block());
  const std::size_t imageEnd = reader.size();

  // Records may use everything up to the two bytes of the end marker.
  const std::size_t limit = std::min(output.bytes.size(), kMaxOutputBytes);
  if (limit < 2) return {ConvertResult::Status::DoesNotFit, 0};
  BoundedWriter out(std::span<std::uint8_t>(output.bytes.data(), limit - 2));

  std::size_t pos = programStartOffset(detection);
  // The records are taken as they lie in the file; the source links are only
  // tested for 0. The image's end serves as the end marker of a memory dump
  // that has none: a body cut by it ends there, and bytes too few to hold a
  // record header are left out.
  while (pos + kRecordHeaderSize <= imageEnd) {
    const std::size_t recordStart = out.size();
    const std::uint16_t lineNumber = reader.u16le(pos + 2);
    for (std::size_t i = 0; i < kRecordHeaderSize; ++i) out.put(reader.u8(pos + i));

    BodySource src(reader, pos + kRecordHeaderSize);
    convertBody(src, out);
    out.put(0);
    if (out.overflowed()) return {ConvertResult::Status::DoesNotFit, lineNumber};

    // The link names the next record, or the end marker behind the last one.
    putU16le(&output.bytes[recordStart], static_cast<std::uint32_t>(kAc1ProgramAddress + out.size()));

    pos = src.pos() + 1;
    if (reader.u16le(pos) == 0) break;
  }

  // The end marker, and the spare zero byte that follows it uncounted.
  const std::size_t end = out.size();
  for (std::size_t i = end; i < end + 3 && i < output.bytes.size(); ++i) output.bytes[i] = 0;
  output.byteCount = static_cast<std::uint32_t>(end + 2);
  return {};
}

}  // namespace korvatex
