// Small number helpers of the game, in their own namespace (`qm::gmath`) so that they stay apart
// from the C library's floorf and ceilf: oddness, the linear zoom scale and rounding to steps.
#pragma once

#include "engine/zoom_scale.h"

namespace qm::gmath {

// True when value modulo 2 (the remainder taken non-negative) is 1: -3 is odd, 4 and 1.5 are not.
bool isodd(double value);

// The linear zoom scale of the zoom views (engine/zoom_scale.h).
using engine::l2r;
using engine::r2l;

// Rounds down / up to a multiple of 1 / d with d = 10 * digits (1 when that is 0 or less); the
// whole part and the fraction keep the value's sign. With 4 digits the step is 1 / 40.
double floorf(double value, double digits);
double ceilf(double value, double digits);

}  // namespace qm::gmath
