// A message as every front end writes it on one line: the command line on
// stderr, the page in its message list. The words are in text/messages.h.
#pragma once

#include <string>
#include <string_view>

namespace korvatex {

// A message text on one line: every run of carriage returns and line feeds
// becomes a single blank ("...Basic-Datei,\n\rnicht geladen!" reads
// "...Basic-Datei, nicht geladen!").
std::string onOneLine(std::string_view message);

// Bytes as given, but every control character escaped (\n, \r, \t, else
// \xHH), so that a file name cannot break or forge a message line.
std::string escapeControls(std::string_view bytes);

// "FILE: message": the file's name escaped, the message on one line.
std::string fileMessage(std::string_view file, std::string_view message);

}  // namespace korvatex
