#include "win32/listbox_listing_pane.h"

#include <string>
#include <vector>

#include "win32/wide_text.h"

namespace korvatex::win32 {

void ListBoxListingPane::clear() { SendMessageW(listBox_, LB_RESETCONTENT, 0, 0); }

void ListBoxListingPane::appendLine(std::string_view text) {
  const std::wstring line = fromCp1252(text);  // terminated, as the list box wants it
  SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void ListBoxListingPane::appendLines(std::span<const std::string> lines) {
  if (lines.empty()) return;
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += (line.size() + 1) * sizeof(wchar_t);
  SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(listBox_, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(bytes));
  for (const std::string& line : lines)
    SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fromCp1252(line).c_str()));
  SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(listBox_, nullptr, TRUE);
}

int ListBoxListingPane::lineCount() const {
  return static_cast<int>(SendMessageW(listBox_, LB_GETCOUNT, 0, 0));
}

// A list box cannot change an item's text: the item is deleted and the new
// text inserted at the same index. Whether the list box carries the
// selection across that pair is not something to rely on, so it is set
// again explicitly: kept on another line, lost on the replaced one.
void ListBoxListingPane::replaceLine(int index, std::string_view text) {
  const int selected = selection();
  const std::wstring line = fromCp1252(text);
  SendMessageW(listBox_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageW(listBox_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.c_str()));
  SendMessageW(listBox_, LB_SETCURSEL, static_cast<WPARAM>(selected == index ? -1 : selected), 0);
}

int ListBoxListingPane::selection() const {
  const LRESULT selected = SendMessageW(listBox_, LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void ListBoxListingPane::select(int index) {
  if (index < 0 || index >= lineCount()) index = -1;
  SendMessageW(listBox_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBoxListingPane::setVisible(bool visible) { ShowWindow(listBox_, visible ? SW_SHOW : SW_HIDE); }

}  // namespace korvatex::win32
