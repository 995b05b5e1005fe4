// Every text that the program shows, in UTF-8: the German letters stand in
// the literals as themselves. The front ends pass the texts on unchanged; only
// the Win32 calls turn them into UTF-16 (src/win32/wide_text.h).
#pragma once

#include "korvatex_version.h"
#include "text/dialog_captions.h"

namespace korvatex::text {

// The compiler reads this file as UTF-8 and keeps its literals so: "ö" is the
// two bytes C3 B6 (GCC and Clang do both by default).
static_assert(sizeof("ö") == 3 && static_cast<unsigned char>("ö"[0]) == 0xC3 &&
                  static_cast<unsigned char>("ö"[1]) == 0xB6,
              "the sources must be compiled as UTF-8 (-finput-charset=UTF-8 -fexec-charset=UTF-8)");

// Captions
inline constexpr char kCaptionError[] = "Fehler!";
inline constexpr char kCaptionInfo[] = "Info";
inline constexpr char kCaptionDone[] = "Fertig";

// Loading
inline constexpr char kOpenFailed[] = "Dateiöffnen fehlgeschlagen!";
inline constexpr char kFileTooLong[] = "Datei zu lang (max. 64KB)!";
inline constexpr char kShortRead[] = "Datei nicht vollständig gelesen!";
// The line break is a line feed followed by a carriage return, as written.
inline constexpr char kNotRecognised[] = "Keine tokenisierte Basic-Datei,\n\rnicht geladen!";
// An empty file, or a tape header with nothing behind it.
inline constexpr char kFileEmpty[] = "Datei leer, nicht geladen!";

// Status fields
inline constexpr char kNoFileLoaded[] = "(keine Datei geladen)";
inline constexpr char kLoadedAscii[] = "geladen: ASCII";
inline constexpr char kLoadedToken[] = "geladen: TOKEN";
inline constexpr char kDialectAsciiGuess[] = "GS-Basic?";
inline constexpr char kDialectGs[] = "GS-Basic";
inline constexpr char kDialectAc1[] = "AC1-BASIC 5";
inline constexpr char kBlankField[] = " ";
// Field 3: a tab (centres the text), the count, then this word.
inline constexpr char kLineCountSuffix[] = " Zeilen";

// Listing and spacing
inline constexpr char kSpacingNotice[] =
    "Zur besseren Erkennung werden nun Leerzeichen\r"
    "zwischen den Schlüsselworten eingefügt...";

// Conversion limits (the program's own texts; the line is appended).
// The room is that of an AC1-BASIC program (kMaxOutputBytes, checked in
// convert/convert_result.cpp).
inline constexpr char kProgramTooLong[] =
    "Programm passt nicht in den Speicher von 0x6300 bis 0xFFFF (40192 Bytes), ab Zeile ";
// A typed line whose stored record would exceed the record's limit:
// "Zeile zu lang: gespeichert 300 Bytes, höchstens 255, Zeile 2".
inline constexpr char kRecordTooLongLead[] = "Zeile zu lang: gespeichert ";
inline constexpr char kRecordTooLongBytes[] = " Bytes, höchstens ";
inline constexpr char kLineTooLongTail[] = ", Zeile ";

// Line numbers of a plain-text listing (the line of the file is appended).
inline constexpr char kNoLineNumber[] = "Keine Zeilennummer, Zeile ";
inline constexpr char kLineNumberTooLarge[] = "Zeilennummer zu groß, Zeile ";

// Saving
inline constexpr char kAlreadyExists[] = "Datei schon vorhanden, überschreiben?";
inline constexpr char kSaveDone[] = "Speichern als BASIC.5-Datei erledigt:";
inline constexpr char kSaveFailed[] = "Speichern fehlgeschlagen, Datei nicht geschrieben:";
inline constexpr char kSaveDialogTitle[] = "Speichern BASIC-5-Programm";
inline constexpr char kSaveFilterName[] = "ABC-Dateien (*.ABC)";
inline constexpr char kSaveFilterPattern[] = "*.ABC";
inline constexpr char kOutputExtension[] = ".ABC";

// Command line (a line number or path is appended where the text ends in
// a blank or a colon)
inline constexpr char kNotConvertible[] = "Schon ein AC1-BASIC-Programm, wird nicht konvertiert!";
inline constexpr char kOutputExists[] = "Datei schon vorhanden, nicht überschrieben (--force erlaubt es):";
inline constexpr char kOutputTwice[] = "Ausgabe schon aus einer anderen Datei geschrieben:";
inline constexpr char kListingLineTooLong[] = "Fehler im ASCII-Listing? Zeile zu lang, Zeile ";
// A tokenised line that no text line can hold (the BASIC line number follows).
inline constexpr char kRecordTooLongForListing[] =
    "Zeile zu lang für das Listing (max. 4095 Zeichen), nicht gelistet, Zeile ";
inline constexpr char kOutputIncomplete[] = "Ausgabe unvollständig geschrieben!";
inline constexpr char kLineNotSpaced[] = "Zeile zu lang, keine Leerzeichen eingefügt, Zeile ";

// Listing text read back (the line of the file is appended)
// "Zeichen nicht darstellbar: é (U+00E9), Zeile 4".
inline constexpr char kUnrepresentableLead[] = "Zeichen nicht darstellbar: ";
inline constexpr char kUnrepresentableIn[] = ", Zeile ";
inline constexpr char kBadEscape[] = "Ungültige Escape-Folge (\\HH erwartet), Zeile ";
inline constexpr char kReadAsCp1252[] = "gelesen als Windows-Text (cp1252)";
// How a listing was read. Its first line names the dialect
// (text/listing_mark.h); one that names none is refused.
inline constexpr char kUnknownMark[] =
    "Erste Zeile nennt keinen bekannten Dialekt (#GS-Basic oder #AC1-BASIC 6), Zeile 1";
// --dialect against the first line: the option holds. "--dialect=ac1", the
// lead, the mark line and the tail.
inline constexpr char kOptionOverMarkLead[] = " gilt, nicht die erste Zeile ";
// A statement only AC1-BASIC 6 has, in text read as GS-Basic: the word, the
// line of the file and what the user can do follow.
inline constexpr char kForeignStatementLead[] = "AC1-BASIC-6-Befehl ";
inline constexpr char kForeignStatementIn[] = " in Zeile ";
inline constexpr char kForeignStatementTail[] = ", den GS-Basic nicht kennt";
inline constexpr char kForeignWaysOut[] =
    ": als AC1-BASIC 6 lesen mit --dialect=ac1 oder mit #AC1-BASIC 6 als erster Zeile";
inline constexpr char kAskReadAsAc1[] = "Als AC1-BASIC-6-Text lesen?";
// Behind the first finding of an AC1-BASIC keyword left as letters in text
// read as GS-Basic for want of a first line.
inline constexpr char kAc1TextHint[] =
    " (ein AC1-BASIC-6-Text? --dialect=ac1 oder #AC1-BASIC 6 als erste Zeile)";
// A text that is neither UTF-8 nor cp1252: "Byte 0xE9 in Zeile 3" between.
inline constexpr char kUndecidedLead[] = "Kodierung nicht erkennbar: Byte 0x";
inline constexpr char kUndecidedIn[] = " in Zeile ";
inline constexpr char kUndecidedTail[] =
    " ist weder UTF-8 noch ein deutscher Buchstabe in cp1252 (--text=raw oder --text=cp1252 sagt es)";
inline constexpr char kReadRawLead[] = "gelesen als Rohtext, Bytes unverändert: Byte 0x";
// Typed lines stored as the BASIC stores them; the line of the file follows.
inline constexpr char kLineMoved[] =
    "Zeilennummer nicht aufsteigend, Zeile nach ihrer Nummer einsortiert, Zeile ";
inline constexpr char kLineReplaced[] = "Zeilennummer wiederholt, frühere Zeile ersetzt, Zeile ";
inline constexpr char kLineDeleted[] = "Zeilennummer allein, Zeile gelöscht, Zeile ";
// The command line: convert and check no longer take --spacing.
inline constexpr char kSpacingOptionGone[] =
    "convert und check kennen --spacing nicht mehr: ein GS-Basic-Listing wird jetzt so gelesen, wie "
    "GS-Basic eine eingegebene Zeile liest, ohne Leerzeichen-Durchgang (list --spacing zeigt ihn weiter)";
inline constexpr char kDialectAutoGone[] =
    "--dialect=auto gibt es nicht mehr: die erste Zeile eines Listings nennt seinen Dialekt (#GS-Basic, "
    "#AC1-BASIC 6), ohne sie ist es GS-Basic; --dialect=gs oder --dialect=ac1 sagt ihn";

// Findings: where the converted program may not behave as it did. Each
// finding is shown behind "Zeile N: "; a name, token or number is put where
// a text ends in a blank or starts with one.
inline constexpr char kFindingsCaption[] = "Hinweise zur Konvertierung";
inline constexpr char kFindingLine[] = "Zeile ";
inline constexpr char kFindingNotice[] = "Hinweis: ";
// "... und N weitere": the ellipsis is one character.
inline constexpr char kFindingsMoreLead[] = "… und ";
inline constexpr char kFindingsMoreTail[] = " weitere";
inline constexpr char kFindingByteLead[] = "Byte ";
inline constexpr char kFindingByteTail[] = " ist kein GS-Basic-Befehl, unverändert übernommen";
inline constexpr char kFindingByteReadAs[] = " (AC1-BASIC liest ";
inline constexpr char kFindingNullToKey[] = "NULL wird zu KEY, einem anderen Befehl in AC1-BASIC";
inline constexpr char kFindingCloadToLoad[] = "CLOAD wird zu LOAD, in AC1-BASIC die Wirkung prüfen";
inline constexpr char kFindingCsaveToSave[] = "CSAVE wird zu SAVE, in AC1-BASIC die Wirkung prüfen";
inline constexpr char kFindingAddressLead[] = "-Adresse ";
inline constexpr char kFindingAddressIn[] = " liegt im Speicher von GS-Basic (";
inline constexpr char kFindingInterpreter[] = "Interpreter 4000-5FFF";
inline constexpr char kFindingWorkArea[] = "Arbeitsbereich 6000-60F6";
inline constexpr char kFindingAddressTail[] = "), AC1-BASIC belegt ihn anders";
inline constexpr char kFindingInName[] = " in ";
inline constexpr char kFindingAc1Keyword[] =
    " ist in AC1-BASIC ein Schlüsselwort: läuft wie gespeichert, wird bei neuer Eingabe der Zeile zum Befehl";
inline constexpr char kFindingNoArgumentList[] = " ohne Klammer-Liste, Argumente nicht umgesetzt";
inline constexpr char kFindingKeyToRemark[] = "KEY wird zur Bemerkung 'KEY";
inline constexpr char kFindingKeyHidesRest[] =
    "KEY wird zur Bemerkung 'KEY, der Rest der Zeile wird nicht mehr ausgeführt";
inline constexpr char kFindingTronToTrace[] = "TRON wird zu TRACE 1";
inline constexpr char kFindingTroffToTrace[] = "TROFF wird zu TRACE 0";

// Files that must never be replaced, and files that are no files (a path
// follows each).
inline constexpr char kOutputIsInput[] = "Ausgabe wäre die Eingabedatei, nicht geschrieben:";
inline constexpr char kTargetNotAFile[] = "Keine normale Datei, nicht überschrieben:";
inline constexpr char kInputNotAFile[] = "Keine normale Datei, nicht geladen!";
// The system's reasons for a failure, as the user meets them (the table in
// text/system_reasons.cpp picks one); any other as kSystemError and its
// number.
inline constexpr char kReasonNoSuchFile[] = "Datei oder Ordner nicht vorhanden";
inline constexpr char kReasonAccessDenied[] = "Keine Berechtigung";
inline constexpr char kReasonNotPermitted[] = "Vorgang nicht erlaubt";
inline constexpr char kReasonIsAFolder[] = "Ist ein Ordner";
inline constexpr char kReasonNotAFolder[] = "Ein Teil des Pfades ist kein Ordner";
inline constexpr char kReasonDiskFull[] = "Kein Platz mehr auf dem Datenträger";
inline constexpr char kReasonQuota[] = "Speicherplatz-Kontingent erschöpft";
inline constexpr char kReasonReadOnly[] = "Datenträger nur lesbar";
inline constexpr char kReasonExists[] = "Datei schon vorhanden";
inline constexpr char kReasonLinkLoop[] = "Zu viele symbolische Verknüpfungen hintereinander";
inline constexpr char kReasonNameTooLong[] = "Name zu lang";
inline constexpr char kReasonBusy[] = "Datei oder Gerät belegt";
inline constexpr char kReasonInUse[] = "Datei von einem anderen Programm geöffnet";
inline constexpr char kReasonInvalid[] = "Ungültiger Name oder Vorgang";
inline constexpr char kReasonBadDescriptor[] = "Datenstrom nicht geöffnet";
inline constexpr char kReasonIoError[] = "Ein-/Ausgabefehler";
inline constexpr char kReasonTooManyOpen[] = "Zu viele offene Dateien";
inline constexpr char kReasonFileTooLarge[] = "Datei zu groß";
// When the system's reason is none of those; its number follows.
inline constexpr char kSystemError[] = "Systemfehler ";

// Command line: batches, skipped files, tape headers
inline constexpr char kSummaryConverted[] = " konvertiert";
inline constexpr char kSummaryRefused[] = " abgelehnt";
inline constexpr char kSummaryNotRecognised[] = " nicht erkannt";
inline constexpr char kSummarySkipped[] = " übersprungen";
inline constexpr char kSkippedNotRecognised[] = "Übersprungen, keine tokenisierte Basic-Datei:";
inline constexpr char kHeaderLabel[] = "Kopf:";
inline constexpr char kHeaderName[] = "Name";
inline constexpr char kHeaderType[] = "Typ";
inline constexpr char kHeaderLoad[] = "Anfangsadresse";
inline constexpr char kHeaderEnd[] = "Endadresse";
inline constexpr char kHeaderStart[] = "Startadresse";
inline constexpr char kHeadersaveExtension[] = ".z80";
inline constexpr char kTapeNameShortened[] = "Name im Kopf auf 16 Zeichen gekürzt:";
// The characters follow, then the name as written.
inline constexpr char kTapeNameReplaced[] = "Zeichen, die der AC1 nicht hat, im Namen durch _ ersetzt:";
inline constexpr char kInputTwice[] = "Eingabe mehrfach angegeben, nur einmal konvertiert!";
inline constexpr char kNoMatchingFile[] = "Keine Datei passt zum Muster!";
inline constexpr char kProgramToTerminal[] =
    "Programm nicht auf das Terminal geschrieben (--force erlaubt es)!";

// Command line: usage errors (a word follows where the text ends in a
// colon)
inline constexpr char kUsageNoCommand[] = "kein Befehl angegeben, einer von:";
inline constexpr char kUsageUnknownCommand[] = "unbekannter Befehl:";
inline constexpr char kUsageUnknownOption[] = "unbekannte Option:";
inline constexpr char kUsageUnexpectedWord[] = "überzähliges Argument:";
inline constexpr char kUsageNoFile[] = "keine Datei angegeben";
inline constexpr char kUsageBadValue[] = "ungültiger Wert:";
inline constexpr char kUsageValueMissing[] = "Wert fehlt";
inline constexpr char kUsageTooManyValues[] = "zu viele Werte";
inline constexpr char kUsageBadCommandLine[] = "ungültige Befehlszeile:";
inline constexpr char kUsageOutputAndDirectory[] = "-o und -d schließen einander aus";
inline constexpr char kUsageEmptyPath[] = "ein leerer Pfad nennt keine Datei";
inline constexpr char kUsageNoFolder[] = "Ordner nicht vorhanden:";
inline constexpr char kUsageOutputTakesOne[] = "-o OUT nimmt nur eine Datei";
inline constexpr char kUsageStdinNeedsOutput[] = "ein Programm von stdin (-) braucht -o OUT";
inline constexpr char kUsageNameNeedsHeader[] = "--name braucht --header";
inline constexpr char kUsageNameEmpty[] = "--name: leerer Name";
inline constexpr char kUsageNameTooLong[] = "--name: mehr als 16 Zeichen:";
inline constexpr char kUsageNameNotOnAc1[] = "--name: Zeichen, die der AC1 nicht hat:";
inline constexpr char kUsageSeeHelp[] = "Mehr mit";

// detect -v: where each test failed for a file not recognised
inline constexpr char kWhyForeignHeader[] = "Kopf nicht vom Typ B, nichts weiter geprüft";
inline constexpr char kWhyGsWalk[] = "GS-Basic-Kette (0x60F7): ";
inline constexpr char kWhyAc1Walk[] = "AC1-BASIC-Kette (0x6300): ";
inline constexpr char kWhyRecord[] = "Satz ";
inline constexpr char kWhyLink[] = ", Verweis ";
inline constexpr char kWhyAtOffset[] = " bei Offset 0x";
inline constexpr char kWhyLinkBeforeCode[] = " liegt vor dem Programm";
inline constexpr char kWhyLinkPastFile[] = " zeigt hinter das Dateiende";
inline constexpr char kWhyCircle[] = " führt im Kreis";
inline constexpr char kWhyEndNotBehindLine[] = ": Endemarke ohne Zeilenende davor";
inline constexpr char kWhyDump[] = "Speicherabzug-Signatur: Offset 0x";
inline constexpr char kWhyDumpHolds[] = " enthält ";
inline constexpr char kWhyTextEmpty[] = "Text: Datei leer";
inline constexpr char kWhyTextZero[] = "Text: Nullbyte bei Offset 0x";

// Tape recordings (WAV files): reading them back, and writing them. A
// block's address follows where a text ends in a blank.
inline constexpr char kTapeNotWav[] = "Keine WAV-Datei (RIFF/WAVE fehlt)!";
inline constexpr char kTapeNotPcm[] = "WAV-Datei nicht lesbar: nur PCM-Aufnahmen!";
inline constexpr char kTapeSampleBits[] = "WAV-Datei nicht lesbar: nur 8 oder 16 Bit je Abtastwert!";
inline constexpr char kTapeSampleRate[] =
    "WAV-Datei nicht lesbar: Abtastrate nicht zwischen 11025 und 48000 Hz!";
inline constexpr char kTapeNoSamples[] = "WAV-Datei ohne Abtastwerte!";
inline constexpr char kTapeTooLong[] = "Aufnahme zu lang (max. 1 GB)!";
inline constexpr char kTapeNoLeadIn[] =
    "Kein Bandsignal gefunden (kein Vorton im AC1- oder Turbo-Tape-Format)!";
inline constexpr char kTapeWrongSpeed[] = "Vorton gefunden, aber Bandgeschwindigkeit mehr als 15 % daneben!";
inline constexpr char kTapeNoSync[] = "Kein Synchronzeichen hinter dem Vorton";
inline constexpr char kTapeNoName[] = "Kein Name hinter dem Synchronzeichen!";
inline constexpr char kTapeBadNameBlock[] = "Namensblock beschädigt (Prüfsumme oder Aufbau)!";
inline constexpr char kTapeNoBlocks[] = "Aufnahme ohne Datenblock!";
inline constexpr char kTapeBadChecksum[] = "Prüfsummenfehler in Block ";
inline constexpr char kTapeMissingBlock[] = "Block fehlt: ";
inline constexpr char kTapeCut[] = "Aufnahme bricht ab oder ist gestört";
inline constexpr char kTapeNoBlockMark[] = "Weder Block noch Endemarke hinter Block ";
inline constexpr char kTapePastMemoryEnd[] = "Block reicht über FFFF hinaus: ";
inline constexpr char kTapeInBlock[] = " in Block ";
inline constexpr char kTapeForceHint[] = " (--force übernimmt ihn wie gelesen)";
inline constexpr char kTapeNotAc1Program[] =
    "Kein AC1-BASIC-6-Programm, nicht als Band geschrieben (convert --wav konvertiert es zuerst)!";
inline constexpr char kWavExtension[] = ".wav";
inline constexpr char kSaveWavDone[] = "Speichern als WAV-Datei erledigt:";
inline constexpr char kUsageTapeNeedsWav[] = "--tape, --rate und --bits brauchen --wav";
inline constexpr char kUsageWavAndHeader[] = "--wav und --header schließen einander aus";
inline constexpr char kUsageNameNeedsHeaderOrWav[] = "--name braucht --header oder --wav";
inline constexpr char kUsageNameHasMarks[] =
    "--name: '<' und 'x' liest der AC1 im AC1-Format als Blockzeichen:";

// Main window
// The caption ends with the text: a carriage return there is drawn as a box.
inline constexpr char kWindowTitle[] = "KORVATEX - BASIC-Konverter V." KORVATEX_VERSION_SHORT;
// The controls' first captions stand in the dialog template
// (text/dialog_captions.h); the switch button's is named here for the tests.
inline constexpr char kShowListing[] = KORVATEX_CAPTION_SHOW_LISTING;
inline constexpr char kShowHexDump[] = "Zeige HEX-Dump";
inline constexpr char kShowListingAgain[] = "Zeige LISTING";
inline constexpr char kOpenDialogTitle[] = "Datei auswählen:";

inline constexpr char kTipInfo[] = "Info & Hilfe";
inline constexpr char kTipLoad[] = "BASIC-Datei laden";
inline constexpr char kTipSwitch[] = "Ansicht HEX oder Listing";
inline constexpr char kTipConvert[] = "Tokenisiert als BASIC 6 speichern";
inline constexpr char kTipExit[] = "Programm beenden";

// The open dialog's filters, in order: name, patterns.
struct FileFilter {
  const char* name;
  const char* patterns;
};
inline constexpr FileFilter kOpenFilters[] = {
    {"unterstützte Dateien", "*.TXT;*ABC;*.BAS;*.BIN;*.z80"},
    {"TXT: ASCII-Quelltexte", "*.TXT"},
    {"ABC: BASIC6-Dateien", "*.ABC"},
    {"BAS-Dateien", "*.BAS"},
    {"BIN-Dateien", "*.BIN"},
    {"z80-Dateien", "*.z80"},
    {"alle Dateien, (*.*)", "*.*"},
};

// The information box: lines separated by one carriage return each. (Left
// unformatted: the version macro would pull every line to the right.)
// clang-format off
inline constexpr char kInfoText[] =
    "KORVATEX - BASIC-Konverter V." KORVATEX_VERSION_SHORT "\r"
    "\r"
    "Konvertiert 'Grafik-Sound-Basic'-Programm in 'AC1-BASIC6'\r"
    "Quelle: tokenisiertes Programm oder ASCII-Listing\r"
    "\r"
    "Entwickelt von den KORVATEX-Entwicklern für die AC1-Gemeinde\r"
    "\r"
    "Keine Haftung für durch die Anwendung des Programmes\r"
    "eventuell entstehende unmittelbare oder mittelbare Schäden!";
// clang-format on

}  // namespace korvatex::text
