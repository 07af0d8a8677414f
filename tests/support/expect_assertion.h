// Checking that a call fails a check of the game with the message it must give.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/error.h"

namespace qm::testing {

// Expects the call to raise a GameAssertion with exactly that message; the test goes on either way.
template <class Fn>
void ExpectAssertion(Fn&& fn, const std::string& message) {
  try {
    fn();
    ADD_FAILURE() << "no assertion; expected: " << message;
  } catch (const GameAssertion& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
}

}  // namespace qm::testing
