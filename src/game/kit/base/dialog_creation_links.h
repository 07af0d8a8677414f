// The registry that rebuilds dialogs from their saved ids: dialog id to the creator that makes
// that dialog's single instance on a screen when it is missing, and to the dialog's sample opening
// for the support mode's list of dialogs (which the runner's `open` shares). Beside it, every
// dialog that a player can meet registers its showcase: how to show it as a player meets it, on a
// screen of its kind, which the layout check opens. The game's dialog modules register at
// start-up; the registry lives for the whole run.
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
// Opens the dialog on the screen it is handed (the current one) the way the support mode's list
// of dialogs does.
using SampleOpening = std::function<void(engine::Screen& screen)>;
// Opens a dialog on the screen it is handed, as a player meets it there.
using ShowcaseOpening = std::function<void(engine::Screen& screen)>;

struct Link {
  Creator creator;
  SampleOpening sample;
};

// The kind of screen a showcase opens its dialog on (it must be current), in the order the layout
// check visits them.
enum class ShowcaseScreen { TownMap, Credits, Scene, Puzzle, FriendTown };

struct Showcase {
  ShowcaseScreen screen = ShowcaseScreen::TownMap;
  // Opens the dialog on the screen of its kind that it is handed.
  ShowcaseOpening open;
};

struct State {
  std::map<std::string, Link, std::less<>> links;
  // The ids in the order they were first registered.
  std::vector<std::string> order;
  std::map<std::string, Showcase, std::less<>> showcases;
  std::vector<std::string> showcase_order;
};

// Stores the creator and the sample opening (none: the id has no sample) unless the id has a link
// already: the first registration stays.
void AddLink(std::string_view dialog_id, Creator creator, SampleOpening sample = {});
// The creator of the id, or an empty function. An empty id is refused ("\n\nnil value passed.").
Creator GetLink(std::string_view dialog_id);
// The sample opening of the id, or an empty function; the same refusal.
SampleOpening GetSampleOpening(std::string_view dialog_id);
// Every registered id, in registration order.
const std::vector<std::string>& LinkedIds();

// Stores the dialog's showcase unless the id has one already (the first registration stays). An
// empty id or opening is refused ("\n\nnil value passed.").
void AddShowcase(std::string_view dialog_id, ShowcaseScreen screen, ShowcaseOpening open);
// The showcase of the id, or none.
const Showcase* GetShowcase(std::string_view dialog_id);
// The ids with a showcase, in registration order.
const std::vector<std::string>& ShowcaseIds();

}  // namespace qm::DialogCreationLinks
