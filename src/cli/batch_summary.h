// What became of the files of one `convert` run: the counts for its closing
// line and its exit status.
#pragma once

#include <cstddef>
#include <string>

namespace korvatex::cli {

enum class FileOutcome {
  Converted,      // written
  Refused,        // could not be read, converted or written
  NotRecognised,  // of no kind the program knows
};

class BatchSummary {
 public:
  // skipUnrecognised: files not recognised are skipped, not failures.
  explicit BatchSummary(bool skipUnrecognised) : skipUnrecognised_(skipUnrecognised) {}

  void count(FileOutcome outcome);

  // 0 when every file was converted (or skipped), else 1.
  int exitCode() const;

  // "3 konvertiert, 1 abgelehnt, 2 nicht erkannt"; the last
  // count reads "übersprungen" when such files are skipped.
  std::string line() const;

 private:
  bool skipUnrecognised_;
  std::size_t converted_ = 0;
  std::size_t refused_ = 0;
  std::size_t notRecognised_ = 0;
};

}  // namespace korvatex::cli
