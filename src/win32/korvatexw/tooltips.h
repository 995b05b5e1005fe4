// The main window's balloon tooltips: one topmost tooltip window whose texts
// are shown literally (an ampersand stays an ampersand), and each of the five
// buttons a tool of it, identified by its window, whose mouse messages the
// tooltip watches by itself.
#pragma once

#include <windows.h>

namespace korvatex::app {

class ButtonTooltips {
 public:
  ButtonTooltips(HWND dialog, HINSTANCE instance);
  ~ButtonTooltips();
  ButtonTooltips(const ButtonTooltips&) = delete;
  ButtonTooltips& operator=(const ButtonTooltips&) = delete;

 private:
  void addTool(int button, const char* text);

  HWND dialog_;
  HWND window_;
};

}  // namespace korvatex::app
