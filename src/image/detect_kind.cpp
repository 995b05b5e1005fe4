#include "image/detect_kind.h"

#include <array>
#include <vector>

#include "image/byte_reader.h"
#include "image/tape_header.h"

namespace korvatex {
namespace {

// A dump starts with the jump table at cell 0x6000; the byte at h + 248 is
// the high byte of the first record's link, for a program at 0x60F7.
DumpSignatureCheck checkMemoryDumpSignature(ByteReader& r, std::size_t h) {
  constexpr std::array<std::uint8_t, 4> kJumps = {0xC3, 0x5C, 0x40, 0xC3};
  DumpSignatureCheck check{.tried = true};
  for (std::size_t i = 0; i < kJumps.size(); ++i) {
    if (r.u8(h + i) != kJumps[i]) {
      check.offset = h + i;
      check.found = r.u8(h + i);
      return check;
    }
  }
  const std::size_t highAt = h + kMemoryDumpProgramOffset + 1;
  const std::uint8_t linkHigh = r.u8(highAt);
  check.matches = linkHigh == 0x60 || linkHigh == 0x61;
  if (!check.matches) {
    check.offset = highAt;
    check.found = linkHigh;
  }
  return check;
}

// No zero byte from h to the file's end. The byte at h counts even when the
// file ends before it, so an empty text is no listing.
TextCheck checkPlainText(ByteReader& r, std::size_t h, std::size_t size) {
  TextCheck check{.tried = true};
  if (h >= size) {
    check.empty = true;
    return check;
  }
  for (std::size_t i = h; i < size; ++i) {
    if (r.u8(i) == 0) {
      check.zeroOffset = i;
      return check;
    }
  }
  check.plain = true;
  return check;
}

}  // namespace

LinkWalk walkLinks(const SourceImage& image, std::size_t h, std::uint16_t base) {
  ByteReader r(image.block());
  const std::size_t size = image.size;
  LinkWalk walk;
  // Offsets from h of the records reached so far: a link to one of them
  // closes a circle that would never reach an end marker.
  std::vector<bool> visited(size, false);
  std::size_t pos = h;
  std::uint16_t previousLine = 0;
  const auto stop = [&](LinkWalk::Stop why, std::uint16_t value) {
    walk.stop = why;
    walk.offset = pos;
    walk.link = value;
    return walk;
  };
  for (;;) {
    const std::uint16_t value = r.u16le(pos);
    // An end marker counts only directly behind a record's terminator.
    if (value == 0 && walk.records > 0) {
      if (r.u8(pos - 1) != 0) return stop(LinkWalk::Stop::EndNotBehindLine, value);
      walk.endAtFileEnd = pos + 2 >= size;
      return stop(LinkWalk::Stop::EndMarker, value);
    }
    if (value <= base) return stop(LinkWalk::Stop::LinkBeforeCode, value);
    const std::size_t distance = value - base;
    if (distance >= size) return stop(LinkWalk::Stop::LinkPastFile, value);
    if (visited[distance]) return stop(LinkWalk::Stop::Circle, value);
    visited[distance] = true;
    const std::uint16_t line = r.u16le(pos + 2);
    if (walk.records > 0 && line <= previousLine) walk.ascending = false;
    previousLine = line;
    ++walk.records;
    pos = h + distance;
  }
}

bool betterWalk(const LinkWalk& a, const LinkWalk& b) {
  if (a.records != b.records) return b.records > a.records;
  if (a.endAtFileEnd != b.endAtFileEnd) return b.endAtFileEnd;
  return b.ascending && !a.ascending;
}

Detection detectSourceKind(const SourceImage& image, TextEncoding text) {
  Detection d;
  ByteReader r(image.block());
  bool loadsAsAc1Program = false;
  if (const std::optional<TapeHeaderFields> header = readTapeHeader(image)) {
    if (header->type != tape_header::kTypeBasic) {
      d.foreignHeader = true;
      return d;
    }
    d.hasTapeHeader = true;
    loadsAsAc1Program = header->loadAddress == kAc1ProgramAddress;
  }
  const std::size_t h = headerOffset(d);

  d.gsWalk = walkLinks(image, h, kGsProgramAddress);
  d.ac1Walk = walkLinks(image, h, kAc1ProgramAddress);
  const bool gs = d.gsWalk.reachesEnd();
  const bool ac1 = d.ac1Walk.reachesEnd();
  // Behind a header the GS walk may end in the zeros past the file's end, so
  // an AC1 program can pass it too, and would then be converted as GS-Basic
  // into garbage. A header that loads the program at 0x6300 says which it
  // is: there the AC1 walk goes first. Without a header, a short AC1 program
  // can pass the GS walk as well (its first link leads the GS walk onto its
  // end marker): the walk that accounts for the file better wins.
  if (ac1 && (loadsAsAc1Program || !gs || (!d.hasTapeHeader && betterWalk(d.gsWalk, d.ac1Walk)))) {
    d.sourceKind = SourceKind::Ac1Tokenized;
    return d;
  }
  if (gs) {
    d.sourceKind = SourceKind::GsTokenized;
    return d;
  }
  d.dump = checkMemoryDumpSignature(r, h);
  if (d.dump.matches) {
    d.sourceKind = SourceKind::GsMemoryDump;
    return d;
  }
  const std::span<const std::uint8_t> rest = image.block().subspan(h, image.size > h ? image.size - h : 0);
  d.textEncodingGuessed = text == TextEncoding::Auto;
  // UTF-16 text holds zero bytes; its byte order mark says what it is.
  const TextEncoding decided = decideTextEncoding(rest);
  if (d.textEncodingGuessed && (decided == TextEncoding::Utf16Le || decided == TextEncoding::Utf16Be) &&
      rest.size() % 2 == 0) {
    d.sourceKind = SourceKind::AsciiListing;
    d.textEncoding = decided;
    return d;
  }
  d.text = checkPlainText(r, h, image.size);
  if (!d.text.plain) return d;
  d.sourceKind = SourceKind::AsciiListing;
  d.textEncoding = d.textEncodingGuessed ? decided : text;
  return d;
}

}  // namespace korvatex
