#include "image/load_source.h"

#include <algorithm>

#include "text/messages.h"

namespace korvatex {
namespace {

// Leaves the image as a failed load must: all zero, nothing loaded.
LoadError failLoad(SourceImage& image, LoadError error) {
  std::fill(image.bytes.begin(), image.bytes.end(), std::uint8_t{0});
  image.size = 0;
  image.fileLoaded = false;
  return error;
}

}  // namespace

std::string_view loadErrorMessage(LoadError error) {
  switch (error) {
    case LoadError::None:
      return {};
    case LoadError::OpenFailed:
      return text::kOpenFailed;
    case LoadError::TooLong:
      return text::kFileTooLong;
    case LoadError::ShortRead:
      return text::kShortRead;
    case LoadError::NotAFile:
      return text::kInputNotAFile;
  }
  return {};
}

LoadError loadSourceFile(FileSystem& fs, const std::string& path, SourceImage& image, LoadDetails* details) {
  image.fileLoaded = false;
  std::fill(image.bytes.begin(), image.bytes.end(), std::uint8_t{0});

  const FileRead read = fs.readFile(path, image.bytes);
  if (details) *details = LoadDetails{read.id, read.reason};
  switch (read.status) {
    case FileRead::Status::OpenFailed:
      return failLoad(image, LoadError::OpenFailed);
    case FileRead::Status::NotAFile:
      return failLoad(image, LoadError::NotAFile);
    case FileRead::Status::TooLong:
      return failLoad(image, LoadError::TooLong);
    case FileRead::Status::Ok:
      break;
  }
  if (read.reportedSize > image.bytes.size()) return failLoad(image, LoadError::TooLong);

  // A partial image would be detected and converted as if it were the whole
  // program, so a read that falls short fails the load.
  if (read.bytesRead < read.reportedSize) return failLoad(image, LoadError::ShortRead);

  // A file that grew between taking its size and reading it: the bytes past
  // the reported size must still read as zero, as everywhere behind the file.
  if (read.bytesRead > read.reportedSize)
    std::fill(image.bytes.begin() + static_cast<std::ptrdiff_t>(read.reportedSize), image.bytes.end(),
              std::uint8_t{0});

  image.size = static_cast<std::uint32_t>(read.reportedSize);
  image.fileLoaded = true;
  return LoadError::None;
}

LoadError loadSourceBytes(std::span<const std::uint8_t> bytes, SourceImage& image) {
  image.fileLoaded = false;
  if (bytes.size() > image.bytes.size()) return failLoad(image, LoadError::TooLong);
  std::fill(std::copy(bytes.begin(), bytes.end(), image.bytes.begin()), image.bytes.end(), std::uint8_t{0});
  image.size = static_cast<std::uint32_t>(bytes.size());
  image.fileLoaded = true;
  return LoadError::None;
}

}  // namespace korvatex
