/*
 * Maps a detected source kind to its name, the file offset of its first record and the base
 * address that turns links into file offsets.
 */
#include "image/program_image.h"

namespace korvatex {

std::string_view sourceKindName(SourceKind kind) {
  switch (kind) {
    case SourceKind::None:
      return "None";
    case SourceKind::AsciiListing:
      return "AsciiListing";
    case SourceKind::GsTokenized:
      return "GsTokenized";
    case SourceKind::GsMemoryDump:
      return "GsMemoryDump";
    case SourceKind::Ac1Tokenized:
      return "Ac1Tokenized";
  }
  return "None";
}

std::size_t programStartOffset(const Detection& d) {
  const std::size_t h = headerOffset(d);
  switch (d.sourceKind) {
    case SourceKind::GsMemoryDump:
      // A dump begins at address 0x6000 and its program at 0x60F7, so the first record is at 247,
      // or 279 behind a tape header.
      return h + kMemoryDumpProgramOffset;
    case SourceKind::GsTokenized:
    case SourceKind::Ac1Tokenized:
      return h;
    default:
      return 0;
  }
}

std::uint16_t linkBaseAddress(SourceKind kind) {
  switch (kind) {
    case SourceKind::GsTokenized:
      return kGsProgramAddress;
    case SourceKind::GsMemoryDump:
      // The dump's own start, not its first record's address: a link to 0x60F7 then gives H + 247,
      // as programStartOffset does.
      return kGsMemoryDumpAddress;
    case SourceKind::Ac1Tokenized:
      return kAc1ProgramAddress;
    default:
      return 0;
  }
}

}  // namespace korvatex
