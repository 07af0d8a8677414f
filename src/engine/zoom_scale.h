// The linear zoom scale that zoom views, layouts and the game share: a real scale r is stored as
// 1 - 1/r when r < 1 and as r - 1 otherwise, so that zooming in and out by the same factor moves
// the linear value by the same amount (0 is the art at its own size).
#pragma once

namespace qm::engine {

// Linear zoom value to real scale: 1 / (1 - l) below 0, 1 + l otherwise.
double l2r(double l);
// Real scale to linear zoom value: 1 - 1 / r below 1, r - 1 otherwise.
double r2l(double r);

}  // namespace qm::engine
