#include "image/tape_header.h"

#include "image/byte_reader.h"

namespace korvatex {
namespace {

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
  copyBytes(r, kNameOffset, h.name);
  return h;
}

}  // namespace korvatex
