#include "output/headersave.h"

#include <algorithm>
#include <string>

#include "image/byte_reader.h"
#include "image/tape_header.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kUnknown = '_';

// The AC1's character set is ASCII with the German umlauts in place of
// [ \ ] (upper case) and { | } (lower case).
std::uint8_t toAc1Upper(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  if (c >= '{' && c <= '}') return static_cast<std::uint8_t>(c - '{' + '[');
  return c;
}

// The AC1's upper-case letter for a two-byte UTF-8 sequence C3 xx, or
// kUnknown when it has none.
std::uint8_t ac1UpperOfUtf8Latin(std::uint8_t second) {
  switch (second) {
    case 0x84:  // Ä
    case 0xA4:  // ä
      return '[';
    case 0x96:  // Ö
    case 0xB6:  // ö
      return '\\';
    case 0x9C:  // Ü
    case 0xBC:  // ü
      return ']';
    default:
      return kUnknown;
  }
}

bool isUtf8Continuation(std::uint8_t c) { return (c & 0xC0) == 0x80; }

}  // namespace

TapeName tapeNameFromPath(std::string_view path) {
  const std::string_view stem = withoutLastExtension(fileNameOfPath(path));
  TapeName name;
  name.fill(kBlank);
  std::size_t out = 0;
  for (std::size_t i = 0; i < stem.size() && out < name.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(stem[i]);
    if (c >= 0x20 && c < 0x7F) {
      name[out++] = toAc1Upper(c);
      continue;
    }
    if (c == 0xC3 && i + 1 < stem.size()) {
      name[out++] = ac1UpperOfUtf8Latin(static_cast<std::uint8_t>(stem[++i]));
      continue;
    }
    // Any other character is one placeholder, however many bytes it takes.
    name[out++] = kUnknown;
    while (i + 1 < stem.size() && isUtf8Continuation(static_cast<std::uint8_t>(stem[i + 1]))) ++i;
  }
  return name;
}

TapeName headersaveName(const SourceImage& source, const Detection& detection, std::string_view inputPath) {
  if (detection.hasTapeHeader) {
    if (const std::optional<TapeHeaderFields> header = readTapeHeader(source)) {
      const bool blank = std::all_of(header->name.begin(), header->name.end(),
                                     [](std::uint8_t b) { return b == kBlank || b == 0; });
      if (!blank) return header->name;
    }
  }
  return tapeNameFromPath(inputPath);
}

std::vector<std::uint8_t> headersaveFile(const OutputImage& output, const TapeName& name) {
  using namespace tape_header;
  const std::size_t count = std::min<std::size_t>(output.byteCount, output.bytes.size());
  const std::size_t dataSize = (count + kSize - 1) / kSize * kSize;
  std::vector<std::uint8_t> file(kSize + dataSize, 0);

  putU16le(&file[kLoadAddressOffset], kAc1ProgramAddress);
  putU16le(&file[kEndAddressOffset], static_cast<std::uint32_t>(kAc1ProgramAddress + count - 1));
  putU16le(&file[kStartAddressOffset], kAc1ProgramAddress);
  std::copy(kHeadersaveMachine.begin(), kHeadersaveMachine.end(), file.begin() + kFreeOffset);
  file[kTypeOffset] = kTypeBasic;
  std::fill_n(file.begin() + kMarkerOffset, kMarkerSize, kMarkerByte);
  std::copy(name.begin(), name.end(), file.begin() + kNameOffset);
  std::copy_n(output.bytes.begin(), count, file.begin() + kSize);
  return file;
}

}  // namespace korvatex
