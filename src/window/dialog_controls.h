// The main dialog's own window and controls, as the main-window controller
// drives them: buttons enabled or disabled, captions, the hex dump's
// column header, the window's place on the screen and its end.
#pragma once

#include <string_view>

namespace korvatex {

// The dialog's buttons (their resource numbers are the Win32 program's; their
// captions and tooltips are in text/dialog_captions.h and text/messages.h).
enum class Button {
  Exit,     // a picture: ends the program
  Convert,  // converts the loaded program and saves it
  Load,     // loads a program file
  Switch,   // shows the listing or the hex dump
  Info,     // a picture: the information box
};

// A window's outer rectangle on the screen, in pixels.
struct WindowRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Where the main window's parts lie, measured from the controls themselves,
// so that it holds for any font and any DPI: pixels, in the coordinates of
// the main window's client area.
struct WindowLayout {
  int clientHeight = 0;     // the client area's height
  int buttonRowTop = 0;     // the highest top edge of the five buttons
  int buttonRowBottom = 0;  // their lowest bottom edge
  int paneBottom = 0;       // the list box's bottom edge
  int statusBarHeight = 0;  // the status bar docked along the bottom
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual void setEnabled(Button button, bool enabled) = 0;
  // Texts are UTF-8.
  virtual void setCaption(Button button, std::string_view text) = 0;
  virtual void setHexHeaderVisible(bool visible) = 0;
  virtual void setTitle(std::string_view text) = 0;
  // The main window's outer rectangle.
  virtual WindowRect windowRect() const = 0;
  // The window's parts as they lie now.
  virtual WindowLayout layout() const = 0;
  // Moves and resizes the main window and repaints it.
  virtual void moveWindow(const WindowRect& rect) = 0;
  // The primary screen's size.
  virtual ScreenSize screenSize() const = 0;
  // Asks the main window to close, as its close box does; the request is
  // handled after the current command has returned.
  virtual void requestClose() = 0;
  // Ends the modal dialog with this result.
  virtual void endDialog(int result) = 0;
};

}  // namespace korvatex
