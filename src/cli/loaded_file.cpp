#include "cli/loaded_file.h"

#include "image/detect_kind.h"
#include "image/load_source.h"
#include "text/messages.h"

namespace korvatex::cli {

bool loadFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedFile& loaded) {
  LoadDetails details;
  const LoadError error = loadSourceFile(fs, path, loaded.image, &details);
  loaded.id = details.id;
  if (error != LoadError::None) {
    terminal.error(path, loadErrorMessage(error), {}, error == LoadError::OpenFailed ? details.reason : "");
    return false;
  }
  loaded.detection = detectSourceKind(loaded.image);
  return true;
}

bool loadRecognisedFile(FileSystem& fs, const std::string& path, Terminal& terminal, LoadedFile& loaded) {
  if (!loadFile(fs, path, terminal, loaded)) return false;
  if (loaded.detection.sourceKind == SourceKind::None) {
    terminal.error(path, text::kNotRecognised);
    return false;
  }
  return true;
}

}  // namespace korvatex::cli
