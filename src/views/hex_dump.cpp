#include "views/hex_dump.h"

#include <cstdint>

#include "text/byte_reader.h"

namespace korvatex {
namespace {

constexpr std::size_t kRowBytes = 16;
constexpr std::size_t kLeadCells = 7;  // 0x60F7 stands in cell 07 of its row
constexpr std::size_t kFullRowLength = 73;
constexpr char kHexDigits[] = "0123456789ABCDEF";

struct DumpStart {
  std::uint32_t address;
  std::size_t leadCells;
};

DumpStart dumpStart(const Detection& d) {
  const bool gs = d.sourceKind == SourceKind::GsTokenized;
  if (d.hasTapeHeader) return {kGsMemoryDumpAddress, gs ? kLeadCells : 0};
  switch (d.sourceKind) {
    case SourceKind::GsTokenized:
      return {kGsProgramAddress - kLeadCells, kLeadCells};
    case SourceKind::GsMemoryDump:
      return {kGsMemoryDumpAddress, 0};
    default:
      return {kAc1ProgramAddress, 0};
  }
}

void appendHexByte(std::string& row, std::uint8_t b) {
  row += kHexDigits[b >> 4];
  row += kHexDigits[b & 15];
}

// "AAAA:  ", the blank-filled lead cells when there are any, count cells of
// the bytes from pos, "| " and the same bytes as characters.
std::string buildRow(ByteReader& r, std::uint32_t address, std::size_t pos, std::size_t leadCells,
                     std::size_t count) {
  std::string row;
  row.reserve(kFullRowLength);
  appendHexByte(row, static_cast<std::uint8_t>(address >> 8));
  appendHexByte(row, static_cast<std::uint8_t>(address));
  row += ":  ";
  if (leadCells > 0) {
    row.append(leadCells * 3 - 1, '*');
    row += ' ';
  }
  for (std::size_t i = 0; i < count; ++i) {
    appendHexByte(row, r.u8(pos + i));
    row += ' ';
  }
  row += "| ";
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = r.u8(pos + i);
    row += (b >= 0x20 && b <= 0x7F) ? static_cast<char>(b) : '.';
  }
  return row;
}

}  // namespace

std::vector<std::string> buildHexDump(const SourceImage& image, const Detection& detection) {
  ByteReader r(image.block());  // cells past the block read as zero
  const DumpStart start = dumpStart(detection);
  const std::size_t fullRows = (static_cast<std::size_t>(image.size) + kRowBytes - 1) / kRowBytes;

  std::vector<std::string> rows;
  rows.reserve(fullRows + (start.leadCells > 0 ? 1 : 0));
  std::uint32_t address = start.address;
  std::size_t pos = headerOffset(detection);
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
