#include "cli/hexdump_command.h"

#include "cli/loaded_file.h"
#include "views/hex_dump.h"

namespace korvatex::cli {

int runHexdump(const std::string& file, FileSystem& fs, Terminal& terminal) {
  LoadedFile loaded;
  if (!loadRecognisedFile(fs, file, terminal, loaded)) return 1;
  for (const std::string& row : buildHexDump(loaded.image, loaded.detection)) terminal.line(row);
  return 0;
}

}  // namespace korvatex::cli
