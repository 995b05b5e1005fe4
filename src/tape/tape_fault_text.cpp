/*
 * Turns a TapeProblem into one line for the user: the fault selects a fixed text, and the block
 * address, if there is one, is added as four hex digits. The last character of the text decides
 * whether linking words go between the two, so a trailing blank in a message matters.
 */
#include "tape/tape_fault_text.h"

#include "text/messages.h"
#include "text/text_helpers.h"

namespace korvatex::tape {
namespace {

const char* faultText(TapeFault fault) {
  switch (fault) {
    case TapeFault::NotWav:
      return text::kTapeNotWav;
    case TapeFault::NotPcm:
      return text::kTapeNotPcm;
    case TapeFault::SampleBits:
      return text::kTapeSampleBits;
    case TapeFault::SampleRate:
      return text::kTapeSampleRate;
    case TapeFault::NoSamples:
      return text::kTapeNoSamples;
    case TapeFault::NoLeadIn:
      return text::kTapeNoLeadIn;
    case TapeFault::WrongSpeed:
      return text::kTapeWrongSpeed;
    case TapeFault::NoSync:
      return text::kTapeNoSync;
    case TapeFault::NoName:
      return text::kTapeNoName;
    case TapeFault::BadNameBlock:
      return text::kTapeBadNameBlock;
    case TapeFault::NoBlocks:
      return text::kTapeNoBlocks;
    case TapeFault::BadChecksum:
      return text::kTapeBadChecksum;
    case TapeFault::MissingBlock:
      return text::kTapeMissingBlock;
    case TapeFault::Cut:
      return text::kTapeCut;
    case TapeFault::NoBlockMark:
      return text::kTapeNoBlockMark;
    case TapeFault::PastMemoryEnd:
      return text::kTapePastMemoryEnd;
  }
  // Reached only by a value that is none of the enumerators, as each case above returns.
  return text::kTapeNoLeadIn;
}

}  // namespace

std::string tapeProblemText(const TapeProblem& problem) {
  std::string line = faultText(problem.fault);
  // Tests whether an address is present, not its value, so a block at 0000h is still named.
  if (!problem.at) return line;
  // Texts that end in a blank take the address directly; the others say
  // which block they mean.
  if (!line.empty() && line.back() != ' ') line += text::kTapeInBlock;
  return line + toHex(*problem.at, 4);
}

}  // namespace korvatex::tape
