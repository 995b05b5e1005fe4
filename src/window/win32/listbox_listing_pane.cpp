#include "window/win32/listbox_listing_pane.h"

#include <string>
#include <vector>

namespace korvatex::win32 {

void ListBoxListingPane::clear() { SendMessageA(listBox_, LB_RESETCONTENT, 0, 0); }

void ListBoxListingPane::appendLine(std::string_view text) {
  const std::string line(text);  // the list box wants a terminated text
  SendMessageA(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void ListBoxListingPane::appendLines(std::span<const std::string> lines) {
  if (lines.empty()) return;
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 1;
  SendMessageA(listBox_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(listBox_, LB_INITSTORAGE, lines.size(), static_cast<LPARAM>(bytes));
  for (const std::string& line : lines)
    SendMessageA(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  SendMessageA(listBox_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(listBox_, nullptr, TRUE);
}

int ListBoxListingPane::lineCount() const {
  return static_cast<int>(SendMessageA(listBox_, LB_GETCOUNT, 0, 0));
}

std::string ListBoxListingPane::lineText(int index) const {
  const LRESULT length = SendMessageA(listBox_, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == LB_ERR) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(listBox_, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
  if (copied == LB_ERR) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(copied));
}

// A list box cannot change an item's text: the item is deleted and the new
// text inserted at the same index. Whether the list box carries the
// selection across that pair is not something to rely on, so it is set
// again explicitly: kept on another line, lost on the replaced one.
void ListBoxListingPane::replaceLine(int index, std::string_view text) {
  const int selected = selection();
  const std::string line(text);
  SendMessageA(listBox_, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
  SendMessageA(listBox_, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line.c_str()));
  SendMessageA(listBox_, LB_SETCURSEL, static_cast<WPARAM>(selected == index ? -1 : selected), 0);
}

int ListBoxListingPane::selection() const {
  const LRESULT selected = SendMessageA(listBox_, LB_GETCURSEL, 0, 0);
  return selected == LB_ERR ? -1 : static_cast<int>(selected);
}

void ListBoxListingPane::select(int index) {
  if (index < 0 || index >= lineCount()) index = -1;
  SendMessageA(listBox_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void ListBoxListingPane::setVisible(bool visible) { ShowWindow(listBox_, visible ? SW_SHOW : SW_HIDE); }

}  // namespace korvatex::win32
