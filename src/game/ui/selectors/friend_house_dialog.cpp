// The house dialog of a friend's town.
#include "game/ui/selectors/friend_house_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/ui.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/kithaven/kithaven_friend.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kCheckOn = "check_mark_on_spr";
constexpr const char* kCheckOff = "check_mark_off_spr";

std::string SlotId(const char* part, int slot) {
  return "location_" + std::to_string(slot) + part;
}

}  // namespace

HouseDialog::Callbacks HouseDialog::FriendCallbacks(std::string_view house_id) {
  Callbacks c;
  c.house_id = std::string(house_id);
  c.mastering_level = KithavenFriend::GetHouseBadgeMasteringLevel(house_id);
  c.get_state = [](std::string_view l) { return KithavenFriend::GetLocationState(l); };
  c.get_mastering_level = [](std::string_view l) {
    return KithavenFriend::GetLocationMasteringLevel(l);
  };
  return c;
}

std::string HouseDialog::CardAction(std::string_view location_id) {
  return Kithaven::CreateFriendActionEvent(std::string(FriendActionType::Location),
                                           std::string(location_id));
}

void HouseDialog::SetOpenArguments(Callbacks callbacks) {
  Assert(!callbacks.house_id.empty());
  Assert(static_cast<bool>(callbacks.get_state));
  Assert(static_cast<bool>(callbacks.get_mastering_level));
  callbacks_ = std::move(callbacks);
}

void HouseDialog::SupportOpenInstance(engine::Screen& screen) {
  Callbacks c;
  c.house_id = std::string(HousesId::RailwayStation);
  c.mastering_level = User::GetHouseBadgeMasteringLevel(c.house_id);
  c.get_state = [](std::string_view l) { return User::GetLocationState(l); };
  c.get_mastering_level = [](std::string_view l) { return User::GetLocationMasteringLevel(l); };
  OpenInstance(&screen, std::move(c));
}

void HouseDialog::Create() {
  FriendsDialog::Create();
  SetDoSerialize(false);
  // Unlike the notices it is built on, it waits in the screen's dialog queue: the rewards of its
  // cards drop once it has closed, and a level-up it brings opens after it.
  SetQueueProcess(true);
  SetInfoText("");
  SetOkButtonText(GetString("btn_menu_ok"));
  const TableRef desc = UI::ChooseLayoutEx(DeepCopy(RequireUnit(kCardsLayoutUnit)));
  for (int slot = 1; slot <= kSlots; ++slot) {
    engine::Button* card = GUICreator::AddButton(
        this, SlotId("_btn", slot), TableOrEmpty(desc, SlotId("_btn", slot)),
        [this, slot](engine::Widget*, const engine::Event&) { OnCardTap(slot); });
    cards_.push_back(GUICreator::KeepAsField(*this, card));
    engine::Image* medal =
        GUICreator::AddImage(this, SlotId("_medal_img", slot), TableOrEmpty(desc, SlotId("_medal_img", slot)));
    medal->SetMouseTransparent(true);
    medals_.push_back(GUICreator::KeepAsField(*this, medal));
    engine::Label* name =
        GUICreator::AddLabel(this, SlotId("_name_lbl", slot), TableOrEmpty(desc, SlotId("_name_lbl", slot)));
    name->SetAlignment("CENTER|MIDDLE");
    name->SetMouseTransparent(true);
    names_.push_back(GUICreator::KeepAsField(*this, name));
    engine::Image* check =
        GUICreator::AddImage(this, SlotId("_check_img", slot), TableOrEmpty(desc, SlotId("_check_img", slot)));
    check->SetMouseTransparent(true);
    checks_.push_back(GUICreator::KeepAsField(*this, check));
  }
}

std::vector<std::string> HouseDialog::HouseLocations() const {
  if (callbacks_.house_id.empty()) return {};
  return Locations::GetHouseLocationsList(callbacks_.house_id);
}

void HouseDialog::OnOpening() {
  FriendsDialog::OnOpening();
  SetTitleText(Locations::GetHouseName(callbacks_.house_id));
  SetInfoText("");
  for (int slot = 1; slot <= kSlots; ++slot) UpdateCard(slot);
}

void HouseDialog::OnOpened() {
  FriendsDialog::OnOpened();
  Tutorial::processAction(Tutorial::Action_HouseDialogOpened, engine::ScreenOf(this));
}

void HouseDialog::OnClosed() {
  FriendsDialog::OnClosed();
  Tutorial::processAction(Tutorial::Action_HouseDialogClosed, engine::ScreenOf(this));
}

void HouseDialog::TutorialUpdate(engine::Screen* screen) {
  HouseDialog* dialog = GetInstance(screen);
  if (!dialog || !dialog->IsOpened()) return;
  for (int slot = 1; slot <= kSlots; ++slot) dialog->UpdateCard(slot);
}

void HouseDialog::UpdateCard(int slot) {
  const std::vector<std::string> locations = HouseLocations();
  const std::size_t i = static_cast<std::size_t>(slot - 1);
  engine::Button* card = cards_[i];
  engine::Image* medal = medals_[i];
  engine::Label* name = names_[i];
  engine::Image* check = checks_[i];
  if (i >= locations.size()) {
    for (engine::Widget* w : {static_cast<engine::Widget*>(card), static_cast<engine::Widget*>(medal),
                              static_cast<engine::Widget*>(name), static_cast<engine::Widget*>(check)})
      w->Hide();
    return;
  }
  const std::string& location = locations[i];
  const LocationLockState state = callbacks_.get_state(location);
  const bool open = state == LocationLockState::OPEN;
  card->Show();
  card->SetEnabled(open);
  name->Show();
  name->SetText(CommonLocations::GetLocationName(location));
  medal->Show();
  const bool offered = state == LocationLockState::COINS || state == LocationLockState::ITEMS;
  medal->SetSprite(Locations::GetLocationBigStatusSprite(
      offered ? -1 : static_cast<double>(callbacks_.get_mastering_level(location))));
  medal->SetAlpha(state == LocationLockState::UPDATE ? 0.5 : 1);
  if (!open) {
    check->Hide();
    return;
  }
  check->Show();
  const bool done = callbacks_.is_action_done && callbacks_.is_action_done(CardAction(location));
  check->SetSprite(done ? kCheckOn : kCheckOff);
}

void HouseDialog::OnCardTap(int slot) {
  engine::PlaySound("all_button_click_snd");
  const std::vector<std::string> locations = HouseLocations();
  const std::size_t i = static_cast<std::size_t>(slot - 1);
  if (i >= locations.size()) return;
  if (callbacks_.add_visit_action) callbacks_.add_visit_action(CardAction(locations[i]));
  UpdateCard(slot);
}

}  // namespace qm
