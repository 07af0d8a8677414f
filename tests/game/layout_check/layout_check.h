// The layout check: what a person would find wrong with a screen or a dialog as it stands on the
// stage. A layer is a screen without its dialogs, or one open dialog. In a layer every text must
// fit its box in its font, no two texts may overlap, every label names a font of the font table
// (and so does every caption); a text must lie inside the screen and its safe area and never
// across the edge of its dialog's frame, and no other widget that draws may stand with its centre
// off the screen, or with its centre outside the frame while it reaches into it (a season's
// decorations, made to hang over the frame's edge, excepted). A clipping view that cannot scroll
// to what it hides may cut neither a text nor a widget that draws. What a zoom view shows is in
// its picture's space and only its texts are checked; what a clipping scroll view hides is not
// checked at all.
// The pictures of a layer (the sprites' art, as the picture view draws them) are checked too, at
// every text's letters: no sprite or control drawn after the text may hide a part of them, they
// may not reach the edge of the screen (where the list or map that holds them cannot scroll them
// in), the text may not run across the edge of a picture drawn below it that it only partly lies
// on (an icon beside it, a plate it runs off; a bar's fill and the pieces of one plate meet
// without an edge), and its colour must keep the contrast kLeastContrast against the pixels
// drawn behind them. A text on a map that pans is read where the player pans it out from under
// the screen's bars.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/dialog.h"
#include "engine/geometry.h"
#include "engine/widget.h"

namespace qm::testing::LayoutCheck {

// How far a rectangle may pass an edge, or two texts reach into each other, before it counts.
inline constexpr double kTolerance = 1;
// The share of a text's letters (the pixels they take and those beside them) that a sprite or a
// control drawn over it may hide.
inline constexpr double kMostCovered = 0.03;
// The share of a text's letters that must lie on a picture below it, and off it, for the text to
// cross the picture's edge.
inline constexpr double kLeastCrossing = 0.05;
// How well a text must read against the pixels drawn behind it: the WCAG 2 contrast ratio of its
// colour to them, 3:1 (WCAG's least for large text; the game's texts are display type), reached
// by four in five of the pixels its letters take and those beside them.
inline constexpr double kLeastContrast = 3;
inline constexpr double kContrastShare = 0.8;

struct Layer {
  const engine::Widget* root = nullptr;
  std::string name;
  engine::Rect screen;
  // The dialog's frame; none for a screen and for a dialog without a layered back.
  std::optional<engine::Rect> frame;
  // The part of the screen no notch or rounded corner takes: texts stay inside it.
  engine::Rect safe = screen;
};

// What is wrong with the layer, one line each, naming the layer and the widget's path in it.
std::vector<std::string> CheckLayer(const Layer& layer);

// What of a dialog's texts outside its frame lies on a text of the layers below it (the screen
// and the dialogs under it), which it would hide: one line each, naming both. The same text in
// the same place (a copy of a panel over its own) hides nothing.
std::vector<std::string> CheckOverLayers(const Layer& layer, const std::vector<Layer>& below);

// What counter of the player's stock (coins, stamps, energy, experience, an event's item) that a
// layer below the dialog shows beside or under the dialog's own counters: one line each, naming
// both. A dialog that shows a counter lays it over the one below it, plate on plate (its copy
// hides it), or its frame covers that one; a counter of a kind the dialog does not show may stand
// beside the dialog's (the town map's experience beside a house's coins) but not under them.
std::vector<std::string> CheckCounters(const Layer& layer, const std::vector<Layer>& below);

// What control of the layer (an enabled button with a handler, a widget that listens for taps,
// an entity of a holder) lies under another widget where a player taps it, at the centre of what
// the screen shows of it: one line each, naming both. The layer is tested alone, the other open
// dialogs set aside while it is. A widget inside the control or standing on it, the holder of an
// entity, and a tap area their owner lays over the control take its tap; a control on a map
// that pans may pass under the screen's bars. A control that no pan or scroll moves must let a
// finger reach its middle (engine::PlayerTapReach: on the screen, inside the safe area, inside
// every clipping view around it).
std::vector<std::string> CheckTaps(const Layer& layer);

// Whether a tap on the widget does something: an enabled button with a handler, a widget that
// listens for taps; an entity holder is a surface, not a control.
bool IsControl(const engine::Widget& w);

// The bounds of what the dialog's first layered back draws; none without one.
std::optional<engine::Rect> DialogFrame(const engine::Dialog& dialog);

// The layers of the stage: the current screen without its dialogs, then each open dialog,
// top-most first.
std::vector<Layer> StageLayers();

// What CheckLayer and CheckTaps find in the layer of the open dialog (or other root) as it stands
// on the stage; one line saying so when it is not on the stage.
std::vector<std::string> CheckOnStage(const engine::Widget& root);

}  // namespace qm::testing::LayoutCheck
