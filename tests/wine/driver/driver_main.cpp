// korvatexw-driver: runs the end-to-end cases against korvatexw.exe.
//
//   korvatexw-driver --write-fixtures FOLDER
//   korvatexw-driver --exe PATH --fixtures FOLDER [--cli PATH] [--sample NAME] [--shots FOLDER]
//                    [--shot-program NAME] [--dpi N] [--case NAME]...
//
// Paths are Windows paths; folders end in a backslash. Each --case runs the
// case of that name (without one: every case but those that check the
// prefix). Prints each case's name with its result and at the end
// "N passed, N skipped, N failed"; a skipped case never counts as passed.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cases.h"
#include "fixtures.h"
#include "remote.h"

namespace {

INT_PTR CALLBACK silentDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The outer height of the dialog built from the program's own template,
// before the program changes it: built here, hidden, from the exe's
// resources.
int templateHeight(const std::string& exe) {
  HMODULE resources = LoadLibraryExW(driver::toWide(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!resources) return 0;
  HWND dialog = CreateDialogParamW(resources, L"TOKENIZER", nullptr, silentDialog, 0);
  int height = 0;
  if (dialog) {
    RECT r{};
    GetWindowRect(dialog, &r);
    height = r.bottom - r.top;
    DestroyWindow(dialog);
  }
  FreeLibrary(resources);
  return height;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);

  driver::Setup setup;
  std::vector<std::string> only;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const std::string value = argv[i + 1];
    if (option == "--write-fixtures") return driver::writeFixtures(value) ? 0 : 1;
    if (option == "--exe")
      setup.exe = value;
    else if (option == "--fixtures")
      setup.fixtures = value;
    else if (option == "--cli")
      setup.cli = value;
    else if (option == "--sample")
      setup.sample = value;
    else if (option == "--shots")
      setup.shots = value;
    else if (option == "--shot-program")
      setup.shotProgram = value;
    else if (option == "--dpi")
      setup.dpi = std::atoi(value.c_str());
    else if (option == "--case")
      only.push_back(value);
    else {
      std::printf("unknown option %s\n", option.c_str());
      return 2;
    }
  }
  if (setup.exe.empty() || setup.fixtures.empty()) {
    std::printf("usage: korvatexw-driver --exe PATH --fixtures DIR\\ [--sample NAME] [--shots DIR\\]\n");
    return 2;
  }
  setup.appDir = folderOf(setup.exe);
  setup.templateHeight = templateHeight(setup.exe);

  int passed = 0;
  int skipped = 0;
  int failed = 0;
  for (const std::string& name : only)
    if (std::none_of(driver::allCases().begin(), driver::allCases().end(),
                     [&](const driver::Case& c) { return name == c.name; })) {
      std::printf("FAILED no case named \"%s\"\n", name.c_str());
      ++failed;
    }
  for (const driver::Case& c : driver::allCases()) {
    const bool named = std::find(only.begin(), only.end(), c.name) != only.end();
    if (only.empty() ? c.onlyWhenNamed : !named) continue;
    driver::Failures failures;
    try {
      c.run(setup, failures);
    } catch (const driver::CaseFailure& e) {
      failures.push_back(e.what());
    } catch (const driver::CaseSkipped& e) {
      ++skipped;
      std::printf("skip   %s (%s)\n", c.name, e.what());
      continue;
    }
    if (failures.empty()) {
      ++passed;
      std::printf("ok     %s\n", c.name);
    } else {
      ++failed;
      std::printf("FAILED %s\n", c.name);
      for (const std::string& f : failures) std::printf("         %s\n", f.c_str());
    }
  }
  std::printf("%d passed, %d skipped, %d failed\n", passed, skipped, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
