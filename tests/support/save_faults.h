// The ways a save can fail, one a row: each injects its fault into a memory
// file system and names the status writeOutputFile must give. The save tests
// of every layer run through the same table.
#pragma once

#include "output/save_output.h"
#include "support/memory_file_system.h"

namespace korvatex::testing {

struct SaveFault {
  const char* name;
  void (*inject)(MemoryFileSystem&);
  WriteStatus status;
};

inline constexpr SaveFault kSaveFaults[] = {
    {"creation fails", [](MemoryFileSystem& fs) { fs.failCreate = true; }, WriteStatus::CreateFailed},
    {"the write stops half-way", [](MemoryFileSystem& fs) { fs.failWriteAfter = 3; },
     WriteStatus::WriteFailed},
    {"nothing is written", [](MemoryFileSystem& fs) { fs.failWriteAfter = 0; }, WriteStatus::WriteFailed},
    {"the data cannot be committed", [](MemoryFileSystem& fs) { fs.failClose = true; },
     WriteStatus::WriteFailed},
    {"the rename fails", [](MemoryFileSystem& fs) { fs.failReplace = true; }, WriteStatus::ReplaceFailed},
};

}  // namespace korvatex::testing
