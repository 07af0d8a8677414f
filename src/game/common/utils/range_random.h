// A weighted random choice of a position in a list of weights (found-item drops, event drop
// quantities, wheel-of-fortune rewards).
//
// The draw r is a whole number from 0 to S inclusive (S the sum of the weights); the answer is the
// first position whose running sum is at least r, else 1. So the first entry has the chance
// (w1 + 1) / (S + 1), every later one wi / (S + 1), and a later weight of 0 is never chosen.
// Fractional weights: r is drawn from 0 to floor(S) and compared with the exact running sums.
#pragma once

#include <cstddef>
#include <vector>

#include "core/value.h"

namespace qm {

// Positions count from 1. No list, an empty list, a negative, non-finite or non-number weight, or
// a sum beyond 2^53 is an assertion.
std::size_t range_random(const std::vector<double>& weights);
std::size_t range_random(const TableRef& weights);

// The position a draw r gives for the weights (checked as above).
std::size_t range_random_position(const std::vector<double>& weights, double r);

}  // namespace qm
