// Where the tutorial's hint overlay puts its parts for one hint settings record: the lit spot, the
// dark layer's aperture, the text box, the pointer and the forwarding button, and when the step's
// callback runs. Widget-free, so the overlay only applies what this computes.
#pragma once

#include <optional>
#include <string>

#include "core/value.h"

namespace qm::Tutorial {

struct HintRect {
  double x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const HintRect&, const HintRect&) = default;
};

enum class HintDirection { Up, Down, Left, Right, Center };

// When the step's callback runs: on the tap, once the overlay has closed, or never.
enum class CallbackTiming { OnTap, AfterClose, Never };

struct HintPlacement {
  double centre_x = 0, centre_y = 0;  // the lit centre
  double lit_w = 0, lit_h = 0;        // the lit square or rectangle
  HintDirection direction = HintDirection::Down;
  HintRect box;                            // the text box
  std::optional<HintRect> pointer_target;  // what the pointer points at; none for "center"
  HintRect aperture;                       // the dark layer's see-through spot
  HintRect button;                         // the forwarding button
  bool show_dark = false;                  // the dark layer shows
  std::optional<std::string> sprite;       // the sprite layer shows this sprite instead
  bool show_text = false;                  // the text box shows
  bool show_pointer = true;
};

// The pointer's size, which sets the box's distance from the spot.
struct PointerSize {
  double w = 0, h = 0;
};

// Places the record. `control` is the lit control's screen rectangle (its position is the top
// left), none when the record names no widget. With `fit` (the part of the screen a text box may
// cover), a box that would stand past its top or bottom (left or right for a sideways hint) goes
// to the spot's other side, the pointer turning with it, and what still stands out is moved in.
// A bad record raises a GameError with the game's message.
HintPlacement PlaceHint(const Table& record, const std::optional<HintRect>& control, double box_w,
                        double box_h, PointerSize pointer,
                        const std::optional<HintRect>& fit = std::nullopt);

// The direction's name in a hint settings record.
const char* DirectionName(HintDirection direction);

CallbackTiming CallbackTimingOf(const Table& record);

}  // namespace qm::Tutorial
