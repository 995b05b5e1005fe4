#include "image/detect_kind.h"

#include <vector>

#include "image/byte_reader.h"
#include "image/tape_header.h"

namespace korvatex {
namespace {

// A dump starts with the jump table at cell 0x6000; the byte at h + 248 is
// the high byte of the first record's link, for a program at 0x60F7.
bool hasMemoryDumpSignature(ByteReader& r, std::size_t h) {
  const std::uint8_t linkHigh = r.u8(h + kMemoryDumpProgramOffset + 1);
  return r.u8(h) == 0xC3 && r.u8(h + 1) == 0x5C && r.u8(h + 2) == 0x40 && r.u8(h + 3) == 0xC3 &&
         (linkHigh == 0x60 || linkHigh == 0x61);
}

// No zero byte from h to the file's end. The byte at h counts even when the
// file ends before it, so an empty text is no listing.
bool isPlainText(ByteReader& r, std::size_t h, std::size_t size) {
  if (r.u8(h) == 0) return false;
  for (std::size_t i = h + 1; i < size; ++i)
    if (r.u8(i) == 0) return false;
  return true;
}

}  // namespace

std::optional<std::size_t> linkChainEnd(const SourceImage& image, std::size_t h, std::uint16_t base) {
  ByteReader r(image.block());
  const std::size_t size = image.size;
  // Offsets from h of the records reached so far: a link to one of them
  // closes a circle that would never reach an end marker.
  std::vector<bool> visited(size, false);
  std::size_t pos = h;
  bool first = true;
  for (;;) {
    const std::uint16_t value = r.u16le(pos);
    // An end marker counts only directly behind a record's terminator.
    if (value == 0 && !first) return r.u8(pos - 1) == 0 ? std::optional<std::size_t>(pos) : std::nullopt;
    if (value <= base) return std::nullopt;
    const std::size_t distance = value - base;
    if (distance >= size) return std::nullopt;
    if (visited[distance]) return std::nullopt;
    visited[distance] = true;
    pos = h + distance;
    first = false;
  }
}

bool linkChainReachesEnd(const SourceImage& image, std::size_t h, std::uint16_t base) {
  return linkChainEnd(image, h, base).has_value();
}

Detection detectSourceKind(const SourceImage& image) {
  Detection d;
  ByteReader r(image.block());
  bool loadsAsAc1Program = false;
  if (const std::optional<TapeHeaderFields> header = readTapeHeader(image)) {
    if (header->type != tape_header::kTypeBasic) return d;
    d.hasTapeHeader = true;
    loadsAsAc1Program = header->loadAddress == kAc1ProgramAddress;
  }
  const std::size_t h = headerOffset(d);

  // Behind a header the GS walk may end in the zeros past the file's end, so
  // an AC1 program can pass it too, and would then be converted as GS-Basic
  // into garbage. A header that loads the program at 0x6300 says which it
  // is: there the AC1 walk goes first.
  if (loadsAsAc1Program && linkChainReachesEnd(image, h, kAc1ProgramAddress))
    d.sourceKind = SourceKind::Ac1Tokenized;
  else if (linkChainReachesEnd(image, h, kGsProgramAddress))
    d.sourceKind = SourceKind::GsTokenized;
  else if (linkChainReachesEnd(image, h, kAc1ProgramAddress))
    d.sourceKind = SourceKind::Ac1Tokenized;
  else if (hasMemoryDumpSignature(r, h))
    d.sourceKind = SourceKind::GsMemoryDump;
  else if (isPlainText(r, h, image.size))
    d.sourceKind = SourceKind::AsciiListing;
  return d;
}

}  // namespace korvatex
