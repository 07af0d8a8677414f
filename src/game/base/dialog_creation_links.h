// The registry that rebuilds dialogs from their saved ids: dialog id to the creator that makes
// that dialog's single instance on a screen when it is missing, and to the dialog's sample opening
// for the support mode's list of dialogs (which the runner's `open` and the layout check share),
// with the kind of screen the sample opens on. The game's dialog modules register at start-up; the
// registry lives for the whole run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qm::engine {
class Screen;
}

namespace qm::DialogCreationLinks {

using Creator = std::function<void(engine::Screen* screen)>;
// Opens the dialog on the current screen the way the support mode's list of dialogs does.
using SampleOpening = std::function<void()>;

// The screen a sample opening needs to be current: the town map, a hidden-object scene or the
// credits; None for a module without a sample of its own, whose sample opens no dialog.
enum class SampleScreen { TownMap, Scene, Credits, None };

struct Link {
  Creator creator;
  SampleOpening sample;
  SampleScreen screen = SampleScreen::TownMap;
};

struct State {
  std::map<std::string, Link, std::less<>> links;
  // The ids in the order they were first registered.
  std::vector<std::string> order;
};

// Stores the creator and the sample opening (none: the id has no sample) unless the id has a link
// already: the first registration stays. A dialog that no saved queue holds may register its
// sample alone (no creator); a link with neither is refused.
void AddLink(std::string_view dialog_id, Creator creator, SampleOpening sample = {},
             SampleScreen screen = SampleScreen::TownMap);
// The creator of the id, or an empty function. An empty id is refused ("\n\nnil value passed.").
Creator GetLink(std::string_view dialog_id);
// The sample opening of the id, or an empty function; the same refusal.
SampleOpening GetSampleOpening(std::string_view dialog_id);
// The screen the id's sample opening needs (the town map for an id without a link); the same
// refusal.
SampleScreen GetSampleScreen(std::string_view dialog_id);
// Every registered id, in registration order.
const std::vector<std::string>& LinkedIds();

}  // namespace qm::DialogCreationLinks
