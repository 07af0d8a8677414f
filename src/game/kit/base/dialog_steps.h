// What one feature does to another feature's dialog, by the dialog's id: open it, ask whether it
// is open, or a step of its own, with the arguments the step takes. A step names the dialog's id
// and its arguments' types, never the dialog's class: the registry on the top floor tells each
// step at start-up how the dialog's module does it (`Add`), and the caller asks for it (`Do`).
// A step that no module was given is an error, never silently nothing.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/error.h"
#include "core/run.h"

namespace qm::engine {
class Screen;
}

namespace qm {

// A step of a dialog module: "<dialog id>.<step>", answering R for the arguments Args.
template <class R, class... Args>
struct DialogStep {
  std::string_view name;
};

namespace DialogSteps {

template <class R, class... Args>
using Doer = std::function<R(engine::Screen& screen, Args... args)>;

struct State {
  std::map<std::string, std::any, std::less<>> doers;
};

// How the step is done; a step given again is done the new way.
template <class R, class... Args>
void Add(DialogStep<R, Args...> step, std::type_identity_t<Doer<R, Args...>> doer) {
  Run().Get<State>().doers[std::string(step.name)] = std::move(doer);
}

// Whether a module was given the step.
bool Has(std::string_view name);

// Does the step on the screen ("no dialog step <name> is registered" when no module was given
// it).
template <class R, class... Args, class... Given>
R Do(DialogStep<R, Args...> step, engine::Screen& screen, Given&&... args) {
  const State& state = Run().Get<State>();
  auto it = state.doers.find(step.name);
  if (it == state.doers.end())
    throw GameError("no dialog step " + std::string(step.name) + " is registered");
  // The step may register others: it runs from its own copy.
  const Doer<R, Args...> doer = std::any_cast<const Doer<R, Args...>&>(it->second);
  return doer(screen, std::forward<Given>(args)...);
}

}  // namespace DialogSteps

// The notice that a part of the game is not available yet, by the reason it gives.
enum class NotAvailableMode {
  Default = 0,
  Notebook = 1,
  NotFriend = 2,
  ActionPoints = 3,
  NoStrength = 4,
  WheelOfFortune = 5,
  VisitFriends = 6,
  LoadFriend = 7,
};

// The steps that features take on one another's dialogs.
namespace DialogStepIds {
inline constexpr DialogStep<void, NotAvailableMode> kOpenNotAvailable{"not_available_dlg.open"};
// An item's information dialog: the plain one, with the OK button alone, and an item of a house's
// strip (the house's id).
inline constexpr DialogStep<void, std::string> kOpenItemInfo{"item_info_dlg.open"};
inline constexpr DialogStep<void, std::string> kOpenItemInfoOkOnly{"item_info_dlg.open_ok_only"};
inline constexpr DialogStep<void, std::string, std::string> kOpenHouseItemInfo{
    "item_info_dlg.open_house"};
// The player's own friend card.
inline constexpr DialogStep<void> kOpenOwnFriendInfo{"friend_info_dialog.open_own"};
// A location the level opened, and the level cap reached.
inline constexpr DialogStep<void, std::string> kOpenLocationInfo{"location_info_dlg.open"};
inline constexpr DialogStep<void> kOpenLevelCapReached{"selector_level_cap_reached_dlg.open"};
// The collections dialog shows what the player holds now; the adviser's pointer at a collection
// (the dialog made when missing, at the collection's page).
inline constexpr DialogStep<void> kUpdateCollections{"collections_dlg.update"};
inline constexpr DialogStep<void, std::string> kPointAtCollection{"collections_dlg.point_at"};
// The question whether an item leaves the wishlist; the answer yes hands its callback the item.
inline constexpr DialogStep<void, std::string, std::function<void(const std::string&)>>
    kOpenDeleteFromWishlist{"delete_item_from_wishlist_dlg.open"};
// The scene's time-up dialog: whether it stands (opened, opening or closing), and its place in
// the queue.
inline constexpr DialogStep<bool> kIsTimeUpOpen{"ho_time_up_dlg.is_open"};
inline constexpr DialogStep<void, bool> kSetTimeUpQueued{"ho_time_up_dlg.set_queued"};
}  // namespace DialogStepIds

}  // namespace qm
