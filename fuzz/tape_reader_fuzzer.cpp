// A recording read back: any bytes as a WAV file, and the same bytes as the
// samples of an 8-bit recording at 11,025 Hz, so that the readers of both
// formats see signals, not only headers.
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "tape/tape_fault_text.h"
#include "tape/tape_program.h"
#include "tape/tape_reader.h"
#include "tape/wav_file.h"

using namespace korvatex;

namespace {

// A program read holds its blocks inside memory, names every bad block once,
// and a reading that failed says why; every fault has its text.
void checkReading(const tape::TapeReading& r) {
  FUZZ_REQUIRE(r.tape || r.problems.size() == 1, "a failed reading names %zu faults", r.problems.size());
  for (const tape::TapeProblem& p : r.problems)
    FUZZ_REQUIRE(!tape::tapeProblemText(p).empty(), "a fault has no text");
  if (!r.tape) return;
  const tape::DecodedTape& t = *r.tape;
  FUZZ_REQUIRE(!t.bytes.empty() && t.loadAddress + t.bytes.size() <= 0x10000,
               "%zu bytes from %04X run past FFFF", t.bytes.size(), t.loadAddress);
  FUZZ_REQUIRE(t.endAddress >= t.loadAddress && t.endAddress < t.loadAddress + t.bytes.size(),
               "end %04X outside the bytes read from %04X", t.endAddress, t.loadAddress);
  FUZZ_REQUIRE(t.badBlocks.size() == r.problems.size(), "%zu bad blocks, %zu faults named",
               t.badBlocks.size(), r.problems.size());
  FUZZ_REQUIRE(tape::headersaveOf(t).size() == t.bytes.size() + 32, "the tape file is not header and bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  checkReading(tape::readTapeWav(bytes));
  std::vector<std::uint8_t> wav =
      tape::wavHeader(tape::AudioForm{11025, 8, 1}, static_cast<std::uint32_t>(size));
  wav.insert(wav.end(), bytes.begin(), bytes.end());
  checkReading(tape::readTapeWav(wav));
  return 0;
}
