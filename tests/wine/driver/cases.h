// The end-to-end cases: each starts its own instance of korvatexw.exe.
#pragma once

#include <string>
#include <vector>

namespace driver {

struct Setup {
  std::string exe;          // korvatexw.exe, in the folder that receives the outputs
  std::string cli;          // korvatex.exe, in a folder of its own, or empty
  std::string appDir;       // that folder, with its trailing backslash
  std::string fixtures;     // the fixture files and their expectations
  std::string sample;       // a real program file beside the fixtures, or empty
  std::string shots;        // where screenshots are requested, or empty
  std::string shotProgram;  // the program the screenshots show, or empty
  int templateHeight = 0;   // the outer height of TOKENIZER as the template makes it
  int dpi = 0;              // the screen's DPI the prefix was set up with, or 0
};

// What a case found wrong; empty when it passed.
using Failures = std::vector<std::string>;

struct Case {
  const char* name;
  void (*run)(const Setup&, Failures&);
  bool onlyWhenNamed = false;  // checks the prefix rather than the program
};

const std::vector<Case>& allCases();

}  // namespace driver
