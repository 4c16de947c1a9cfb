// The calculator's variable table (empty when the library is loaded).
#pragma once
#include <string>
#include <vector>

namespace plan {

struct CalcVariable {
  std::string name;
  double value;
};

std::vector<CalcVariable>& CalcVariables();

}  // namespace plan
