/*
 * Builds the file in one zero-filled buffer sized for header and program: the header is written in
 * place, then the bytes are copied behind it.
 */
#include "tape/tape_program.h"

#include <algorithm>

#include "image/tape_header.h"

namespace korvatex::tape {

std::vector<std::uint8_t> headersaveOf(const DecodedTape& tape) {
  using namespace tape_header;
  std::vector<std::uint8_t> file(kSize + tape.bytes.size(), 0);
  writeTapeHeader(
      {tape.loadAddress, tape.endAddress, tape.startAddress, kHeadersaveMachine, tape.type, tape.name}, file);
  std::copy(tape.bytes.begin(), tape.bytes.end(), file.begin() + kSize);
  return file;
}

}  // namespace korvatex::tape
