// The tutorial's lines of `show`: the stage cursor by its stage's name, whether that stage runs
// and how the tutorial stands (skipped, first run over), and an open hint with the control it
// lights and the tap path that closes it (a run that holds the map's stages shows none); and the
// adviser's pointer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/widget_paths.h"

namespace qm::engine {
class Widget;
}

namespace qm::app {

// The name of a numbered stage of the stage table; empty for a number where no stage stands.
std::string_view TutorialStageName(int64_t stage);

// One line for the cursor, and one for the current screen's open hint.
std::vector<std::string> TutorialLines(const std::map<const engine::Widget*, WidgetPath>& paths);

// The adviser's current advice: the control its pointer points at, by the path `tap` takes, or the
// hint it waits to show; nothing while no advice is current.
std::vector<std::string> AdviserLines(const std::map<const engine::Widget*, WidgetPath>& paths);

}  // namespace qm::app
