/*
 * Keeps one counter per outcome and derives the exit status and the closing line from them, so
 * both are read after the last file was counted.
 */
#include "cli/batch_summary.h"

#include "text/messages.h"

namespace korvatex::cli {

void BatchSummary::count(FileOutcome outcome) {
  switch (outcome) {
    case FileOutcome::Converted:
      ++converted_;
      break;
    case FileOutcome::Refused:
      ++refused_;
      break;
    case FileOutcome::NotRecognised:
      ++notRecognised_;
      break;
  }
}

int BatchSummary::exitCode() const {
  // Two unrecognised files alone give 1, or 0 when skipping; one refused file gives 1 either way.
  const bool failed = refused_ > 0 || (notRecognised_ > 0 && !skipUnrecognised_);
  return failed ? 1 : 0;
}

std::string BatchSummary::line() const {
  return std::to_string(converted_) + text::kSummaryConverted + ", " + std::to_string(refused_) +
         text::kSummaryRefused + ", " + std::to_string(notRecognised_) +
         (skipUnrecognised_ ? text::kSummarySkipped : text::kSummaryNotRecognised);
}

}  // namespace korvatex::cli
