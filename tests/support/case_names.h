// Readable, stable names for parameterised cases: the name generators that INSTANTIATE_TEST_SUITE_P
// takes as its fourth argument, so that a case is known by what it tries, not by its position or
// the bytes of its parameter.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace qm::testing {

// A test name from a case's text: its letters, digits and underscores.
inline std::string NameOf(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(),
                            [](char ch) {
                              return ch != '_' && !std::isalnum(static_cast<unsigned char>(ch));
                            }),
             text.end());
  return text;
}

// A number as a name part: "12", "2_5", "minus1".
inline std::string NumberName(double value) {
  char buffer[32];
  std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  if (!text.empty() && text.front() == '-') text = "minus" + text.substr(1);
  std::replace(text.begin(), text.end(), '.', '_');
  return NameOf(text);
}

// Names a parameterised case after its `name`.
struct ByName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return NameOf(info.param.name);
  }
};

// Names a parameterised case by `CaseName(param)`, found beside the case's type; the same function
// serves the case's printer, so a failure names the case as the test name does.
struct ByCaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return NameOf(CaseName(info.param));
  }
};

}  // namespace qm::testing
