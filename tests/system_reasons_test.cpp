#include "text/system_reasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "text/messages.h"

namespace korvatex {
namespace {

struct ErrnoCase {
  int error;
  const char* name;
  const char* text;  // UTF-8
};

// The reasons a user meets are told in German, whatever the locale; a
// number the table does not hold is named by its number.
TEST(SystemReasons, EachErrnoAUserMeetsHasItsGermanText) {
  const ErrnoCase cases[] = {
      {ENOENT, "ENOENT", "Datei oder Ordner nicht vorhanden"},
      {EACCES, "EACCES", "Keine Berechtigung"},
      {EPERM, "EPERM", "Vorgang nicht erlaubt"},
      {EISDIR, "EISDIR", "Ist ein Ordner"},
      {ENOTDIR, "ENOTDIR", "Ein Teil des Pfades ist kein Ordner"},
      {ENOSPC, "ENOSPC", "Kein Platz mehr auf dem Datentr\xC3\xA4ger"},
      {EROFS, "EROFS", "Datentr\xC3\xA4ger nur lesbar"},
      {EEXIST, "EEXIST", "Datei schon vorhanden"},
      {ELOOP, "ELOOP", "Zu viele symbolische Verkn\xC3\xBCpfungen hintereinander"},
      {ENAMETOOLONG, "ENAMETOOLONG", "Name zu lang"},
      {EBUSY, "EBUSY", "Datei oder Ger\xC3\xA4t belegt"},
      {EINVAL, "EINVAL", "Ung\xC3\xBCltiger Name oder Vorgang"},
      {EBADF, "EBADF",
       "Datenstrom nicht ge\xC3\xB6"
       "ffnet"},
      {EIO, "EIO", "Ein-/Ausgabefehler"},
      {0, "0 (no error has a reason)", "Systemfehler 0"},
      {EDOM, "EDOM (no file operation meets it)", "Systemfehler "},
  };
  for (const ErrnoCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string wanted = c.text;
    if (wanted == "Systemfehler ") wanted += std::to_string(c.error);
    EXPECT_EQ(errnoReasonText(c.error), wanted);
  }
}

// A platform's code without a kind is told with that platform's own number,
// not an errno's.
TEST(SystemReasons, ACodeWithoutAKindIsNamedByItsNumber) {
  EXPECT_EQ(reasonText(std::nullopt, 1392), std::string(text::kSystemError) + "1392");
  EXPECT_EQ(reasonText(SystemReason::InUse, 32),
            "Datei von einem anderen Programm ge\xC3\xB6"
            "ffnet");
}

// Every kind has a text of its own: none falls back to the number, no two
// say the same.
TEST(SystemReasons, EveryKindHasADistinctText) {
  std::set<std::string> texts;
  for (int i = 0; i <= static_cast<int>(SystemReason::FileTooLarge); ++i) {
    const std::string text = reasonText(static_cast<SystemReason>(i));
    SCOPED_TRACE(i);
    EXPECT_NE(text, text::kSystemError);
    EXPECT_TRUE(texts.insert(text).second) << text;
  }
}

}  // namespace
}  // namespace korvatex
