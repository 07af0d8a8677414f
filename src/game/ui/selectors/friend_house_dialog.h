// The house dialog of a friend's town (`HouseDialog`): one card per location of the tapped house
// with the location's name, its mastery medal and, on an open location, the check mark of the
// visit action done there. A tap on an open card is the visit action on that location. The
// dialog knows nothing of whose save it shows: its opener hands it the readers and the visit's
// operations. One instance per screen serves every house.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/ui/kithaven/friends_dialog.h"

namespace qm {

class HouseDialog : public FriendsDialog, public DialogInstance<HouseDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::HouseDialog;
  static constexpr const char* kCardsLayoutUnit = "assets/data/scripts/dialogs/desc/house_dialog_desc";
  // The number of card slots: the most locations a house has.
  static constexpr int kSlots = 6;

  // What the opener hands over.
  struct Callbacks {
    std::string house_id;
    int64_t mastering_level = 0;
    std::function<LocationLockState(std::string_view location_id)> get_state;
    std::function<int64_t(std::string_view location_id)> get_mastering_level;
    // The visit's operations; none where the dialog only shows.
    std::function<bool(const std::string& action)> add_visit_action;
    std::function<bool(const std::string& action)> is_action_done;
  };
  // The readers of the friend's save for the house.
  static Callbacks FriendCallbacks(std::string_view house_id);

  // Both required; the dialog keeps the record and shows its house.
  void SetOpenArguments(Callbacks callbacks);
  // The railway station with the player's own values; taps do nothing.
  static void SupportOpenInstance(engine::Screen& screen);

  // The visit action of a card's location.
  static std::string CardAction(std::string_view location_id);
  // A card's tap: the visit action of its location, then its check mark.
  void OnCardTap(int slot);
  // Redraws the cards of the screen's open house dialog (after the tutorial's visit action).
  static void TutorialUpdate(engine::Screen* screen);

  const Callbacks& callbacks() const { return callbacks_; }
  engine::Button* card(int slot) const { return cards_.at(static_cast<std::size_t>(slot - 1)); }
  engine::Image* check_mark(int slot) const {
    return checks_.at(static_cast<std::size_t>(slot - 1));
  }
  engine::Label* card_name(int slot) const { return names_.at(static_cast<std::size_t>(slot - 1)); }

 protected:
  using FriendsDialog::FriendsDialog;
  void Create() override;
  void OnOpening() override;
  void OnOpened() override;
  void OnClosed() override;

 private:
  std::vector<std::string> HouseLocations() const;
  void UpdateCard(int slot);

  Callbacks callbacks_;
  std::vector<engine::Button*> cards_;
  std::vector<engine::Image*> medals_;
  std::vector<engine::Image*> checks_;
  std::vector<engine::Label*> names_;
};

}  // namespace qm
