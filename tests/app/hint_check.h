// The hints of a played tutorial as the runner's `show` lists them, and the check that holds
// each on its screen: the text box inside the screen, and the lit spot on the control it names,
// inside the safe area and under no panel or dialog that would take the player's tap there.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace qm::app::testing {

// How far a lit spot may stand off the control it names.
constexpr double kSpotSlack = 4;
// How far a text box may reach past the screen's edge.
constexpr double kBoxSlack = 0.5;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// One hint as `show` listed it.
struct ShownHint {
  std::string stage;  // the cursor's line
  std::optional<Box> box;
  double spot_x = 0, spot_y = 0;
  std::string named;  // the control it names, with where it shows; "nothing" for none
  std::optional<Box> named_at;
  // What a tap at the spot reaches once the hint has gone, and where that stands to the named
  // control ("on it", "behind it", "a part of its container", "in front of it").
  std::string lands_on;
};

inline std::optional<Box> BoxIn(const std::string& text) {
  static const std::regex kBox(R"((-?[0-9.e+-]+),(-?[0-9.e+-]+) ([0-9.e+-]+)x([0-9.e+-]+))");
  std::smatch m;
  if (!std::regex_search(text, m, kBox)) return std::nullopt;
  return Box{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// The hints of a transcript, one for each `show` that found one open.
inline std::vector<ShownHint> HintsOf(const std::string& out) {
  std::vector<ShownHint> hints;
  std::istringstream lines(out);
  std::string line, cursor;
  std::optional<ShownHint> hint;
  auto flush = [&] {
    if (hint) hints.push_back(*hint);
    hint.reset();
  };
  while (std::getline(lines, line)) {
    if (line.rfind("> ", 0) == 0) flush();
    if (line.rfind("tutorial cursor ", 0) == 0) cursor = line;
    if (line.rfind("tutorial hint lights ", 0) == 0) {
      flush();
      hint = ShownHint{cursor + " / " + line, std::nullopt, 0, 0, "", std::nullopt, ""};
    }
    if (!hint) continue;
    if (line.rfind("tutorial hint box ", 0) == 0) hint->box = BoxIn(line.substr(18));
    if (line.rfind("tutorial hint spot ", 0) == 0) {
      const std::string at = line.substr(19);
      const std::size_t comma = at.find(',');
      hint->spot_x = std::stod(at.substr(0, comma));
      hint->spot_y = std::stod(at.substr(comma + 1));
    }
    if (line.rfind("tutorial hint tap at the spot reaches ", 0) == 0)
      hint->lands_on = line.substr(38);
    if (line.rfind("tutorial hint names ", 0) == 0) {
      hint->named = line.substr(20);
      const std::size_t at = hint->named.rfind(" at ");
      if (at != std::string::npos) hint->named_at = BoxIn(hint->named.substr(at + 4));
    }
  }
  flush();
  return hints;
}

// A device as the runner's options name it.
struct Screen {
  const char* device;
  const char* safe_area;  // empty: the whole screen
  const char* logical;    // the logical screen, as the start line gives it
  double width, height;
};

// The safe area of the logical screen as the session's start line gives it ("safe X,Y WxH").
inline std::optional<Box> SafeAreaOf(const std::string& out) {
  const std::size_t at = out.find(" safe ");
  if (at == std::string::npos) return std::nullopt;
  return BoxIn(out.substr(at + 6, out.find('\n', at) - at - 6));
}

// What the check found of a session's hints: how many lit spots it checked, how many of them
// stand inside the screen's safe area and how many under no panel.
struct HintFigures {
  int spots = 0;
  int inside_safe_area = 0;
  int under_no_panel = 0;
};

// Whether what a tap at the spot reaches leaves the named control uncovered: the tap lands on the
// control, on a part of the control's own container (a house's touch button over its name plate),
// or behind a control that lets taps through; not on a panel or a dialog drawn over it, nor on
// nothing.
inline bool UnderNoPanel(const ShownHint& hint) {
  for (const char* uncovered : {", on it", ", behind it", ", a part of its container"})
    if (hint.lands_on.ends_with(uncovered)) return true;
  return false;
}

// Checks every hint of a session's transcript on its screen: the text box on the screen, the lit
// spot on the control it names, inside the safe area, where a notch or a rounded corner hides
// nothing, and under no panel or dialog, so that the player sees what the hint lights and a tap
// there reaches it.
inline HintFigures CheckHints(const std::string& out, const Screen& screen, int expected) {
  HintFigures figures;
  const std::vector<ShownHint> hints = HintsOf(out);
  EXPECT_EQ(static_cast<int>(hints.size()), expected);
  const std::optional<Box> safe = SafeAreaOf(out);
  EXPECT_TRUE(safe.has_value()) << "the start line gives no safe area";
  for (const ShownHint& hint : hints) {
    ++figures.spots;
    if (safe && hint.spot_x >= safe->x - kBoxSlack &&
        hint.spot_x <= safe->x + safe->w + kBoxSlack && hint.spot_y >= safe->y - kBoxSlack &&
        hint.spot_y <= safe->y + safe->h + kBoxSlack)
      ++figures.inside_safe_area;
    else
      ADD_FAILURE() << hint.stage << ": the spot " << hint.spot_x << "," << hint.spot_y
                    << " stands outside the safe area";
    if (UnderNoPanel(hint))
      ++figures.under_no_panel;
    else
      ADD_FAILURE() << hint.stage << ": a tap at the spot " << hint.spot_x << "," << hint.spot_y
                    << " lands on "
                    << (hint.lands_on.empty() ? "what show does not say" : hint.lands_on)
                    << ", not on " << hint.named;
    SCOPED_TRACE(hint.stage);
    if (hint.box) {
      EXPECT_GE(hint.box->x, -kBoxSlack) << "the text box stands off the left edge";
      EXPECT_GE(hint.box->y, -kBoxSlack) << "the text box stands off the top";
      EXPECT_LE(hint.box->x + hint.box->w, screen.width + kBoxSlack)
          << "the text box stands off the right edge";
      EXPECT_LE(hint.box->y + hint.box->h, screen.height + kBoxSlack)
          << "the text box stands off the bottom";
    }
    if (!hint.named_at) {
      ADD_FAILURE() << "the hint names no control: " << hint.named;
      continue;
    }
    const Box& at = *hint.named_at;
    EXPECT_TRUE(hint.spot_x >= at.x - kSpotSlack && hint.spot_x <= at.x + at.w + kSpotSlack &&
                hint.spot_y >= at.y - kSpotSlack && hint.spot_y <= at.y + at.h + kSpotSlack)
        << "the spot " << hint.spot_x << "," << hint.spot_y << " is off " << hint.named;
  }
  return figures;
}

}  // namespace qm::app::testing
