#include "tape/tape_program.h"

#include <algorithm>

#include "image/byte_reader.h"

namespace korvatex::tape {

std::vector<std::uint8_t> headersaveOf(const DecodedTape& tape) {
  using namespace tape_header;
  std::vector<std::uint8_t> file(kSize + tape.bytes.size(), 0);
  putU16le(&file[kLoadAddressOffset], tape.loadAddress);
  putU16le(&file[kEndAddressOffset], tape.endAddress);
  putU16le(&file[kStartAddressOffset], tape.startAddress);
  constexpr std::uint8_t kMachine[kFreeSize] = {'A', 'C', '1', ' ', ' ', ' '};
  std::copy(std::begin(kMachine), std::end(kMachine), file.begin() + kFreeOffset);
  file[kTypeOffset] = tape.type;
  std::fill_n(file.begin() + kMarkerOffset, kMarkerSize, kMarkerByte);
  std::copy(tape.name.begin(), tape.name.end(), file.begin() + kNameOffset);
  std::copy(tape.bytes.begin(), tape.bytes.end(), file.begin() + kSize);
  return file;
}

}  // namespace korvatex::tape
