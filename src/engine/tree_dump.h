// The text form of a widget tree for the text view: one widget a line, indented by depth, with
// kind, id, rectangle, flags and the kind's details. Deterministic.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace qm::engine {

class Widget;

// A note a host adds at the end of a widget's line (the runner's tap paths); empty for none.
using DumpNote = std::function<std::string(const Widget&)>;

// Lines such as `  button "ok_btn" (412,500 200x60) text="OK" state=up`. Hidden widgets are
// listed (flagged "hidden") with their subtree unless `skip_hidden` is set.
std::string DumpTree(const Widget& root, bool skip_hidden = false, const DumpNote& note = {});
// A number as the dump prints it: whole numbers without a fraction, else up to two decimals.
std::string DumpNumber(double value);
// A text in double quotes, escaped (QuoteText), so that it stays on its line.
std::string DumpText(std::string_view text);

}  // namespace qm::engine
