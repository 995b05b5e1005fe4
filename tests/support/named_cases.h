// Tables of parameterised cases whose structs begin with a member `name`:
// the test takes the case's name, e.g. Table/MainWindowStates.X/AfterStart.
// Each struct also needs a PrintTo beside it (see below), or a failure prints
// the case as a dump of its bytes, pointers included.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace korvatex::testing {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

// Found by argument-dependent lookup only in the case's own namespace, so
// each table declares its own:
//   void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

}  // namespace korvatex::testing
