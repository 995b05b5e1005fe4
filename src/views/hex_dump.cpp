#include "views/hex_dump.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "image/byte_reader.h"
#include "text/text_helpers.h"

namespace korvatex {
namespace {

constexpr std::size_t kRowBytes = 16;
constexpr std::size_t kLeadCells = 7;  // 0x60F7 stands in cell 07 of its row
constexpr std::size_t kFullRowLength = 73;
// Address and colon, 16 cells, the bar, 16 characters; a row with lead cells
// holds fewer bytes and is shorter.
static_assert(kFullRowLength == 7 + 16 * 3 + 2 + 16);

struct DumpStart {
  std::uint32_t address;
  std::size_t leadCells;
};

// A tape header is never shown and does not move the program: the bytes
// behind it lie where those of the same kind without a header lie.
DumpStart dumpStart(const Detection& d) {
  switch (d.sourceKind) {
    case SourceKind::GsTokenized:
      return {kGsProgramAddress - kLeadCells, kLeadCells};
    case SourceKind::GsMemoryDump:
      return {kGsMemoryDumpAddress, 0};
    default:
      return {kAc1ProgramAddress, 0};
  }
}

// Writes b as two hexadecimal digits at out.
char* putHexByte(char* out, std::uint8_t b) {
  out[0] = hexDigit(b >> 4);
  out[1] = hexDigit(b);
  return out + 2;
}

// "AAAA:  ", the blank-filled lead cells when there are any, count cells of
// the bytes from pos, "| " and the same bytes as characters. The row is put
// together in place and becomes a string in one step.
std::string buildRow(ByteReader& r, std::uint32_t address, std::size_t pos, std::size_t leadCells,
                     std::size_t count) {
  std::array<char, kFullRowLength> row;
  char* out = putHexByte(row.data(), static_cast<std::uint8_t>(address >> 8));
  out = putHexByte(out, static_cast<std::uint8_t>(address));
  out = std::copy_n(":  ", 3, out);
  if (leadCells > 0) {
    out = std::fill_n(out, leadCells * 3 - 1, '*');
    *out++ = ' ';
  }
  std::array<std::uint8_t, kRowBytes> bytes;
  for (std::size_t i = 0; i < count; ++i) bytes[i] = r.u8(pos + i);
  for (std::size_t i = 0; i < count; ++i) {
    out = putHexByte(out, bytes[i]);
    *out++ = ' ';
  }
  out = std::copy_n("| ", 2, out);
  for (std::size_t i = 0; i < count; ++i)
    *out++ = (bytes[i] >= 0x20 && bytes[i] <= 0x7F) ? static_cast<char>(bytes[i]) : '.';
  return std::string(row.data(), static_cast<std::size_t>(out - row.data()));
}

}  // namespace

std::vector<std::string> buildHexDump(const SourceImage& image, const Detection& detection) {
  ByteReader r(image.block());  // cells past the block read as zero
  const DumpStart start = dumpStart(detection);
  std::size_t pos = std::min<std::size_t>(headerOffset(detection), image.size);
  // The rows count the bytes behind the header only.
  const std::size_t fullRows = (image.size - pos + kRowBytes - 1) / kRowBytes;

  std::vector<std::string> rows;
  rows.reserve(fullRows + (start.leadCells > 0 ? 1 : 0));
  std::uint32_t address = start.address;
  if (start.leadCells > 0) {
    const std::size_t count = kRowBytes - start.leadCells;
    rows.push_back(buildRow(r, address, pos, start.leadCells, count));
    pos += count;
    address += kRowBytes;
  }
  for (std::size_t n = 0; n < fullRows; ++n) {
    rows.push_back(buildRow(r, address, pos, 0, kRowBytes));
    pos += kRowBytes;
    address += kRowBytes;
  }
  return rows;
}

}  // namespace korvatex
