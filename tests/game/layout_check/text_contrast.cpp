// The contrast of a text against the pixels behind it.
#include "game/layout_check/text_contrast.h"

#include <algorithm>
#include <cmath>

namespace qm::testing::LayoutCheck {

namespace {

// Undoes the sRGB curve for a channel of 0 to 255, giving 0 to 1. Channel 10 (0.039) takes the
// straight part, 11 (0.043) the power.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(engine::Color color) {
  return 0.2126 * Linear(engine::RedOf(color)) + 0.7152 * Linear(engine::GreenOf(color)) +
         0.0722 * Linear(engine::BlueOf(color));
}

double ContrastRatio(engine::Color a, engine::Color b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Black and white give 1.05 / 0.05 = 21, equal colours 1; the order of the arguments doesn't
  // matter.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color Blend(engine::Color over, double alpha, engine::Color under) {
  // The colour's own alpha times the extra one; the clamp keeps the mixed channels within 0 to
  // 255.
  const double a = std::clamp(engine::AlphaOf(over) / 255.0 * alpha, 0.0, 1.0);
  auto mix = [a](int top, int bottom) {
    return static_cast<int>(std::lround(top * a + bottom * (1 - a)));
  };
  return engine::MakeColor(mix(engine::RedOf(over), engine::RedOf(under)),
                           mix(engine::GreenOf(over), engine::GreenOf(under)),
                           mix(engine::BlueOf(over), engine::BlueOf(under)));
}

double TextContrast(engine::Color text, double alpha, const std::vector<engine::Color>& behind,
                    double share) {
  // With no pixels behind it the text gets the highest possible ratio.
  if (behind.empty()) return 21;
  std::vector<double> ratios;
  ratios.reserve(behind.size());
  for (engine::Color pixel : behind)
    ratios.push_back(ContrastRatio(Blend(text, alpha, pixel), pixel));
  // The ratio that `share` of the pixels reach: as many fall short of it as 1 - share allows.
  const double short_of_it = std::floor((1 - share) * static_cast<double>(ratios.size()) + 1e-9);
  // Ten pixels and a share of 0.9 give index 1, so one pixel may fall short; without the 1e-9,
  // rounding would make it 0. A share of 0 gives 10, clamped to 9.
  const auto at = static_cast<std::size_t>(
      std::clamp(short_of_it, 0.0, static_cast<double>(ratios.size() - 1)));
  // Puts in place just the ratio a full ascending sort would have there.
  std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
  return ratios[at];
}

}  // namespace qm::testing::LayoutCheck
