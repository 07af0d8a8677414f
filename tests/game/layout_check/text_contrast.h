// How well a text reads against what is drawn behind it: the WCAG 2 contrast ratio of two colours
// (from 1:1, the same light, to 21:1, black on white), and the contrast a text keeps against the
// pixels behind it.
#pragma once

#include <vector>

#include "engine/color.h"

namespace qm::testing::LayoutCheck {

// The relative luminance of an opaque sRGB colour (0 black .. 1 white), as WCAG 2 defines it.
double RelativeLuminance(engine::Color color);
// The WCAG 2 contrast ratio of two opaque colours: (lighter + 0.05) / (darker + 0.05).
double ContrastRatio(engine::Color a, engine::Color b);
// The colour seen where `over` lies at its alpha (times `alpha`) on the opaque `under`.
engine::Color Blend(engine::Color over, double alpha, engine::Color under);

// The contrast a text of the colour (at its alpha times `alpha`) keeps against the pixels behind
// it: the ratio that the share `share` of them reach or pass (0.8: four pixels in five). 21 for no
// pixels.
double TextContrast(engine::Color text, double alpha, const std::vector<engine::Color>& behind,
                    double share);

}  // namespace qm::testing::LayoutCheck
