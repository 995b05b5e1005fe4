#include "window/win32/common_file_dialogs.h"

#include <commdlg.h>

#include "text/messages.h"

namespace korvatex::win32 {
namespace {

void appendTerminated(std::string& list, const char* text) {
  list += text;
  list += '\0';
}

}  // namespace

CommonFileDialogs::CommonFileDialogs(HWND owner) {
  record_.lStructSize = sizeof(record_);
  record_.hwndOwner = owner;
}

std::string CommonFileDialogs::openFilterList() {
  std::string list;
  for (const text::FileFilter& filter : text::kOpenFilters) {
    appendTerminated(list, filter.name);
    appendTerminated(list, filter.patterns);
  }
  list += '\0';
  return list;
}

std::string CommonFileDialogs::saveFilterList() {
  std::string list;
  appendTerminated(list, text::kSaveFilterName);
  appendTerminated(list, text::kSaveFilterPattern);
  list += '\0';
  return list;
}

bool CommonFileDialogs::askInputFile(std::string& path) {
  return run(path, openFilterList(), text::kOpenDialogTitle, OFN_EXPLORER | OFN_LONGNAMES | OFN_FILEMUSTEXIST,
             false);
}

// No default extension and no overwrite prompt: the save flow appends ".ABC"
// and asks about an existing file itself.
bool CommonFileDialogs::askSaveFile(std::string& path) {
  return run(path, saveFilterList(), text::kSaveDialogTitle, OFN_EXPLORER | OFN_LONGNAMES, true);
}

bool CommonFileDialogs::run(std::string& path, const std::string& filters, const char* title, DWORD flags,
                            bool save) {
  // A start path that does not fit the buffer is not cut into another name:
  // the dialog then starts with an empty one.
  pathBuffer_.fill('\0');
  if (path.size() < pathBuffer_.size()) path.copy(pathBuffer_.data(), path.size());

  record_.lpstrFilter = filters.c_str();
  record_.nFilterIndex = filterIndex_;
  record_.lpstrFile = pathBuffer_.data();
  record_.nMaxFile = static_cast<DWORD>(pathBuffer_.size());
  record_.lpstrTitle = title;
  record_.lpstrDefExt = nullptr;
  record_.Flags = flags;

  const BOOL confirmed = save ? GetSaveFileNameA(&record_) : GetOpenFileNameA(&record_);
  record_.lpstrFilter = nullptr;  // the list dies with this call
  if (!confirmed) return false;
  filterIndex_ = record_.nFilterIndex;
  path.assign(pathBuffer_.data());
  return true;
}

}  // namespace korvatex::win32
