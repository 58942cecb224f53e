// Names the cases of a parameterised test by their place in its table, so that ctest
// lists them readably.
#pragma once

#include <string>

#include <gtest/gtest.h>

struct NumberedCase {
  template <typename Param>
  std::string operator()(const testing::TestParamInfo<Param> &info) const {
    return "case" + std::to_string(info.index);
  }
};
