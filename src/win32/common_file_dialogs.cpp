#include "win32/common_file_dialogs.h"

#include <commdlg.h>

#include "text/messages.h"
#include "win32/wide_text.h"

namespace korvatex::win32 {
namespace {

void appendTerminated(std::wstring& list, const char* text) {
  list += fromUtf8(text);
  list += L'\0';
}

}  // namespace

CommonFileDialogs::CommonFileDialogs(HWND owner) {
  record_.lStructSize = sizeof(record_);
  record_.hwndOwner = owner;
}

std::wstring CommonFileDialogs::openFilterList() {
  std::wstring list;
  for (const text::FileFilter& filter : text::kOpenFilters) {
    appendTerminated(list, filter.name);
    appendTerminated(list, filter.patterns);
  }
  list += L'\0';
  return list;
}

std::wstring CommonFileDialogs::saveFilterList() {
  std::wstring list;
  appendTerminated(list, text::kSaveFilterName);
  appendTerminated(list, text::kSaveFilterPattern);
  list += L'\0';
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

bool CommonFileDialogs::run(std::string& path, const std::wstring& filters, const char* title, DWORD flags,
                            bool save) {
  // A start path that does not fit the buffer is not cut into another name:
  // the dialog then starts with an empty one.
  pathBuffer_.fill(L'\0');
  const std::wstring start = fromUtf8(path);
  if (start.size() < pathBuffer_.size()) start.copy(pathBuffer_.data(), start.size());
  const std::wstring caption = fromUtf8(title);

  record_.lpstrFilter = filters.c_str();
  record_.nFilterIndex = filterIndex_;
  record_.lpstrFile = pathBuffer_.data();
  record_.nMaxFile = static_cast<DWORD>(pathBuffer_.size());
  record_.lpstrTitle = caption.c_str();
  record_.lpstrDefExt = nullptr;
  record_.Flags = flags;

  const BOOL confirmed = save ? GetSaveFileNameW(&record_) : GetOpenFileNameW(&record_);
  record_.lpstrFilter = nullptr;  // the list and the title die with this call
  record_.lpstrTitle = nullptr;
  if (!confirmed) return false;
  filterIndex_ = record_.nFilterIndex;
  path = toUtf8(pathBuffer_.data());
  return true;
}

}  // namespace korvatex::win32
