/*
 * Converts between a tape header's raw bytes and TapeHeaderFields, with the same offsets in both
 * directions. The marker is no field: reading checks it and writing puts it in.
 */
#include "image/tape_header.h"

#include <algorithm>

#include "image/byte_reader.h"

namespace korvatex {
namespace {

// N is deduced from the destination array, so the field's declared size sets how many bytes are
// read.
template <std::size_t N>
void copyBytes(ByteReader& r, std::size_t offset, std::array<std::uint8_t, N>& out) {
  for (std::size_t i = 0; i < N; ++i) out[i] = r.u8(offset + i);
}

}  // namespace

std::optional<TapeHeaderFields> readTapeHeader(const SourceImage& image) {
  using namespace tape_header;
  // Bytes behind the file's end read as zero, so a file shorter than the
  // marker never shows one.
  ByteReader r(image.block());
  for (std::size_t i = 0; i < kMarkerSize; ++i)
    if (r.u8(kMarkerOffset + i) != kMarkerByte) return std::nullopt;
  TapeHeaderFields h;
  h.loadAddress = r.u16le(kLoadAddressOffset);
  h.endAddress = r.u16le(kEndAddressOffset);
  h.startAddress = r.u16le(kStartAddressOffset);
  copyBytes(r, kFreeOffset, h.free);
  h.type = r.u8(kTypeOffset);
  // A file of just 16 bytes can still pass the marker test; its name is then all zeros, not
  // blanks.
  copyBytes(r, kNameOffset, h.name);
  return h;
}

void writeTapeHeader(const TapeHeaderFields& header, std::span<std::uint8_t> out) {
  using namespace tape_header;
  // The writes below cover bytes 0 to 31 without a gap (addresses 0-5, free 6-11, type 12, marker
  // 13-15, name 16-31), so nothing that out held before remains in the header.
  putU16le(&out[kLoadAddressOffset], header.loadAddress);
  putU16le(&out[kEndAddressOffset], header.endAddress);
  putU16le(&out[kStartAddressOffset], header.startAddress);
  std::copy(header.free.begin(), header.free.end(), out.begin() + kFreeOffset);
  out[kTypeOffset] = header.type;
  std::fill_n(out.begin() + kMarkerOffset, kMarkerSize, kMarkerByte);
  std::copy(header.name.begin(), header.name.end(), out.begin() + kNameOffset);
}

}  // namespace korvatex
