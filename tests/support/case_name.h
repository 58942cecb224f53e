// Names the cases of a parameterised test in words, so that ctest lists them readably
// and the same from build to build.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

// `text` as a test name: its words capitalised and run together ("a 30 ms press" is
// A30MsPress), numbers kept apart by _, a minus sign as Minus, bytes beyond ASCII in
// hex; at most 48 characters, Empty for no words.
std::string CaseName(std::string_view text);

// Names each case by one of its fields: NameBy(&Case::name).
template <typename Param, typename Field> auto NameBy(Field Param::*field) {
  return [field](const testing::TestParamInfo<Param> &info) { return CaseName(info.param.*field); };
}

// Names each case by what its PrintTo says of it.
struct PrintedName {
  template <typename Param>
  std::string operator()(const testing::TestParamInfo<Param> &info) const {
    return CaseName(testing::PrintToString(info.param));
  }
};

// Bytes as a test name: each in hex ("\x81 " is 8120), at most 48 characters.
std::string HexName(std::string_view bytes);
