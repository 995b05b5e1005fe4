// The byte formats shared by every part of the program: the loaded source
// image and its kind, the tape header, the line record, load addresses, and
// the converted output image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "keywords/dialect.h"
#include "text/listing_text.h"

namespace korvatex {

// The largest file the program takes, and the size of both image blocks.
inline constexpr std::size_t kImageCapacity = 65536;

// What a loaded file holds. The values are fixed; 2 and 3 are unused.
enum class SourceKind : std::uint8_t {
  None = 0,
  AsciiListing = 1,
  GsTokenized = 4,
  GsMemoryDump = 5,
  Ac1Tokenized = 6,
};

// "None", "AsciiListing", ... as written above.
std::string_view sourceKindName(SourceKind kind);

// The loaded file. Positions between the file's end and the block's end
// always read as zero: the block is cleared before every load.
struct SourceImage {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kImageCapacity);
  std::uint32_t size = 0;  // as the file system reported it, header included
  bool fileLoaded = false;

  std::span<const std::uint8_t> block() const { return bytes; }
};

// How a link walk over the records ended.
struct LinkWalk {
  enum class Stop : std::uint8_t {
    NotTried,
    EndMarker,         // a zero link directly behind a record's terminator
    LinkBeforeCode,    // a link at or below the load address (a zero first link too)
    LinkPastFile,      // a link to a record beyond the file
    Circle,            // a link to a record already passed
    EndNotBehindLine,  // a zero link behind a byte that ends no record
  };
  Stop stop = Stop::NotTried;
  std::size_t records = 0;    // links followed before the stop
  std::size_t offset = 0;     // file offset of the link the walk stopped at
  std::uint16_t link = 0;     // its value
  bool endAtFileEnd = false;  // the end marker's bytes are the file's last (or run past it)
  bool ascending = true;      // every record's line number greater than the one before

  bool reachesEnd() const { return stop == Stop::EndMarker; }
};

// Why the memory-dump signature did not match: the first byte that differs.
struct DumpSignatureCheck {
  bool tried = false;
  bool matches = false;
  std::size_t offset = 0;  // file offset of the byte
  std::uint8_t found = 0;
};

// Why the text test failed: the file is empty, or holds a zero byte.
struct TextCheck {
  bool tried = false;
  bool plain = false;
  bool empty = false;
  std::size_t zeroOffset = 0;  // file offset of the first zero byte
};

// The result of kind detection, with what each test found: for a file not
// recognised, where each of them failed.
struct Detection {
  Detection() = default;
  Detection(SourceKind kind, bool header) : sourceKind(kind), hasTapeHeader(header) {}

  SourceKind sourceKind = SourceKind::None;
  bool hasTapeHeader = false;
  // For an AsciiListing: what its bytes are read as (Auto: decided when
  // they are read), and whether that was decided from them rather than asked
  // for.
  TextEncoding textEncoding = TextEncoding::Auto;
  bool textEncodingGuessed = false;
  // A tape header of a type other than BASIC: no test was tried.
  bool foreignHeader = false;
  LinkWalk gsWalk;
  LinkWalk ac1Walk;
  DumpSignatureCheck dump;
  TextCheck text;
};

// The 32-byte tape header that may stand in front of a tokenised program.
namespace tape_header {
inline constexpr std::size_t kSize = 32;
inline constexpr std::size_t kLoadAddressOffset = 0;   // u16 LE: where the data is loaded
inline constexpr std::size_t kEndAddressOffset = 2;    // u16 LE: the address of its last byte
inline constexpr std::size_t kStartAddressOffset = 4;  // u16 LE: where a program is started
inline constexpr std::size_t kFreeOffset = 6;          // 6 bytes the loaders leave alone
inline constexpr std::size_t kFreeSize = 6;
inline constexpr std::size_t kTypeOffset = 12;
inline constexpr std::size_t kMarkerOffset = 13;  // three bytes 0xD3
inline constexpr std::size_t kMarkerSize = 3;
inline constexpr std::uint8_t kMarkerByte = 0xD3;
inline constexpr std::uint8_t kTypeBasic = 0x42;  // 'B'
inline constexpr std::size_t kNameOffset = 16;    // blank-padded
inline constexpr std::size_t kNameSize = 16;
}  // namespace tape_header

// Load addresses of the first record.
inline constexpr std::uint16_t kGsProgramAddress = kGsBasic.loadAddress;    // 0x60F7
inline constexpr std::uint16_t kGsMemoryDumpAddress = 0x6000;               // address of a dump's first byte
inline constexpr std::uint16_t kAc1ProgramAddress = kAc1Basic.loadAddress;  // 0x6300

// The dialect of a tokenised image's records.
constexpr const Dialect& dialectOf(SourceKind kind) {
  return kind == SourceKind::Ac1Tokenized ? kAc1Basic : kGsBasic;
}
inline constexpr std::size_t kMemoryDumpProgramOffset = kGsProgramAddress - kGsMemoryDumpAddress;  // 247

// A line record: link (u16 LE), lineNumber (u16 LE), body, terminator 0.
inline constexpr std::size_t kRecordHeaderSize = 4;

// H: 32 behind a tape header, else 0.
constexpr std::size_t headerOffset(const Detection& d) { return d.hasTapeHeader ? tape_header::kSize : 0; }

// The file offset of the first record; 0 for the kinds that have none.
std::size_t programStartOffset(const Detection& d);

// The address that the first byte of the program (at programStartOffset)
// has in the target machine's memory, minus that offset's distance from H:
// the file offset of the record at address A is H + A - base.
std::uint16_t linkBaseAddress(SourceKind kind);

// The most bytes a converted program may have. Links are 16-bit addresses,
// so the whole image, end marker included, must lie below address 0x10000;
// a longer one would carry wrapped links that the machine cannot load.
inline constexpr std::size_t kMaxOutputBytes = 0x10000 - kAc1ProgramAddress;  // 40,192

// The converted AC1-BASIC program: records from offset 0, the first at
// address 0x6300, ended by two zero bytes; byteCount counts through them.
struct OutputImage {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kImageCapacity);
  std::uint32_t byteCount = 0;

  std::span<const std::uint8_t> program() const { return {bytes.data(), byteCount}; }
};

}  // namespace korvatex
