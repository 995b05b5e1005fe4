#include "cli_cases.h"

#include <windows.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "remote.h"

namespace driver {
namespace {

struct CliRun {
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};

std::string readWhole(const std::string& path) {
  HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
  CloseHandle(file);
  return text;
}

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  return CreateFileW(toWide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Stdout appended to an existing file, as cmd's ">>" opens it.
HANDLE inheritableAppend(const std::string& path) {
  HANDLE file = inheritableFile(path, GENERIC_WRITE, OPEN_EXISTING);
  if (file != INVALID_HANDLE_VALUE) SetFilePointer(file, 0, nullptr, FILE_END);
  return file;
}

// Runs korvatex.exe with the command line's words after its name, as cmd
// passes them (no wildcard expanded), in folder; stdout and stderr
// captured, stdin read from stdinFile in folder (null: none); with
// appendFile, stdout is appended to that file in folder instead.
CliRun runCli(const Setup& s, const std::string& folder, const std::string& words, const char* stdinFile,
              const char* appendFile = nullptr) {
  const std::string& exe = s.cli;
  const std::string outPath = folder + "..\\cli.out", errPath = folder + "..\\cli.err";
  HANDLE in = inheritableFile(stdinFile ? folder + stdinFile : "NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = appendFile ? inheritableAppend(folder + appendFile)
                          : inheritableFile(outPath, GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = inheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring commandLine = L"\"" + toWide(exe) + L"\" " + toWide(words);
  PROCESS_INFORMATION info{};
  const BOOL started = CreateProcessW(toWide(exe).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, toWide(folder).c_str(), &startup, &info);
  CloseHandle(in);
  CloseHandle(out);
  CloseHandle(err);
  if (!started) throw CaseFailure("cannot start " + exe + ", error " + std::to_string(GetLastError()));
  CliRun run;
  if (WaitForSingleObject(info.hProcess, kWaitMs) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 99);
    WaitForSingleObject(info.hProcess, kWaitMs);
  }
  GetExitCodeProcess(info.hProcess, &run.exitCode);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  if (!appendFile) run.out = readWhole(outPath);  // binary: the program's bytes
  // stderr is in text mode, as a console shows it: its lines end in CR LF.
  for (const char c : readWhole(errPath))
    if (c != '\r') run.err += c;
  return run;
}

bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

bool exists(const std::string& path) {
  return GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::uint8_t> fixture(const char* name) {
  for (const FixtureFile& file : fixtureFiles())
    if (std::string(file.name) == name) return file.bytes;
  throw CaseFailure(std::string("no fixture ") + name);
}

struct PatternCase {
  const char* words;      // behind korvatex.exe, as cmd passes them
  const char* stdinFile;  // what stdin is redirected from, or nullptr
  const char* appendTo;   // what stdout is appended to (>>), or nullptr
  DWORD exitCode;
  const char* out;
  const char* err;
  const char* written;  // a file the run must have made, or nullptr
};

}  // namespace

// korvatex.exe expands * and ? in the file name of each FILE (in name
// order, folders left out, the folder kept as written); a pattern that
// matches nothing is named. The paths it builds take the separator of the
// folder given, else a backslash. Standard input redirected from a file is
// that file, by its identity.
void commandLinePatterns(const Setup& s, Failures& f) {
  if (s.cli.empty()) throw CaseSkipped("no korvatex.exe given (--cli)");
  const std::string root = s.fixtures + "cli\\";
  const std::string folder = root + "work\\";
  CreateDirectoryW(toWide(root).c_str(), nullptr);
  CreateDirectoryW(toWide(folder).c_str(), nullptr);
  CreateDirectoryW(toWide(folder + "out").c_str(), nullptr);
  CreateDirectoryW(toWide(folder + "sub").c_str(), nullptr);
  CreateDirectoryW(toWide(folder + "dir.z80").c_str(), nullptr);  // a folder the pattern matches
  const std::vector<std::uint8_t> gs = fixture("gsimage.bas");
  for (const char* name : {"b.z80", "a.z80", "sub\\c.z80", "x.txt"})
    if (!writeWhole(folder + name, gs)) throw CaseFailure(std::string("cannot write ") + name);

  const std::vector<std::uint8_t> self = fixture("gstape.z80");
  if (!writeWhole(folder + "self.tap", self)) throw CaseFailure("cannot write self.tap");
  const PatternCase cases[] = {
      // stdin redirected from the output's file is an input by its identity.
      {"convert -f --header -o self.tap -", "self.tap", nullptr, 1, "",
       "korvatex: -: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: self.tap\n", nullptr},
      {"detect *.z80 x.txt", nullptr, nullptr, 0,
       "a.z80: GsTokenized\nb.z80: GsTokenized\nx.txt: GsTokenized\n", "", nullptr},
      {"detect ?.z80", nullptr, nullptr, 0, "a.z80: GsTokenized\nb.z80: GsTokenized\n", "", nullptr},
      {"detect sub\\*.z80", nullptr, nullptr, 0, "sub\\c.z80: GsTokenized\n", "", nullptr},
      {"detect sub/*.z80", nullptr, nullptr, 0, "sub/c.z80: GsTokenized\n", "", nullptr},
      {"detect *.none a.z80", nullptr, nullptr, 1, "a.z80: GsTokenized\n",
       "korvatex: *.none: Keine Datei passt zum Muster!\n", nullptr},
      {"convert -d out *.z80", nullptr, nullptr, 0,
       "Speichern als BASIC.5-Datei erledigt: out\\a.ABC\n"
       "Speichern als BASIC.5-Datei erledigt: out\\b.ABC\n"
       "2 konvertiert, 0 abgelehnt, 0 nicht erkannt\n",
       "", "out\\b.ABC"},
      {"convert -f -d out/ a.z80", nullptr, nullptr, 0, "Speichern als BASIC.5-Datei erledigt: out/a.ABC\n",
       "", "out\\a.ABC"},
      {"convert -f -d .\\out a.z80", nullptr, nullptr, 0,
       "Speichern als BASIC.5-Datei erledigt: .\\out\\a.ABC\n", "", "out\\a.ABC"},
      {"convert -f -d sub/ sub\\c.z80", nullptr, nullptr, 0,
       "Speichern als BASIC.5-Datei erledigt: sub/c.ABC\n", "", "sub\\c.ABC"},
      {"convert --header sub\\c.z80", nullptr, nullptr, 1, "",
       "korvatex: sub\\c.z80: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: sub\\c.z80\n",
       nullptr},
      // The system's reason in German, as on Linux.
      {"detect gone.z80", nullptr, nullptr, 1, "",
       "korvatex: gone.z80: Datei\xC3\xB6"
       "ffnen fehlgeschlagen!: Datei oder Ordner nicht vorhanden\n",
       nullptr},
      // The usage checks see the files a pattern stands for, as on Linux.
      {"convert -o - *.z80", nullptr, nullptr, 2, "",
       "korvatex: -o OUT nimmt nur eine Datei\nMehr mit 'korvatex convert --help'\n", nullptr},
      {"convert -o X.ABC ?.z80", nullptr, nullptr, 2, "",
       "korvatex: -o OUT nimmt nur eine Datei\nMehr mit 'korvatex convert --help'\n", nullptr},
      // stdout appended to an input is that input, by its identity.
      {"convert -o - self.tap", nullptr, "self.tap", 1, "",
       "korvatex: self.tap: Ausgabe w\xC3\xA4re die Eingabedatei, nicht geschrieben: -\n", nullptr},
  };
  for (const PatternCase& c : cases) {
    const CliRun run = runCli(s, folder, c.words, c.stdinFile, c.appendTo);
    const std::string what = std::string("korvatex.exe ") + c.words + ": ";
    if (run.exitCode != c.exitCode)
      f.push_back(what + "exit code " + std::to_string(run.exitCode) + ", wanted " +
                  std::to_string(c.exitCode));
    if (run.out != c.out) f.push_back(what + "stdout [" + run.out + "], wanted [" + c.out + "]");
    if (run.err != c.err) f.push_back(what + "stderr [" + run.err + "], wanted [" + c.err + "]");
    if (c.written && !exists(folder + c.written)) f.push_back(what + c.written + " was not written");
  }
  if (readWhole(folder + "self.tap") != std::string(self.begin(), self.end()))
    f.push_back("self.tap, stdin's own file, was replaced or appended to");
  if (exists(folder + "X.ABC")) f.push_back("convert -o X.ABC ?.z80 wrote X.ABC");

  // -o - writes the program's bytes as they are (no LF made CR LF), the
  // report on stderr; the suite made the expected bytes with korvatex.
  const CliRun toStdout = runCli(s, folder, "convert -o - a.z80", nullptr);
  const std::string wanted = readWhole(s.fixtures + "gsimage.bas.abc");
  if (wanted.empty() || toStdout.out != wanted)
    f.push_back("convert -o -: not the converted program's bytes");
  if (toStdout.exitCode != 0 || !toStdout.err.empty()) f.push_back("convert -o -: [" + toStdout.err + "]");
}

}  // namespace driver
