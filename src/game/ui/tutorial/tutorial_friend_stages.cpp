// The tutorial's presenter on a friend's town.
#include "game/ui/tutorial/tutorial_friend_stages.h"

#include "core/error.h"
#include "engine/button.h"
#include "engine/zoom_view.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/locations.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_tutorial.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/rules/tutorial/tutorial_actions.h"
#include "game/ui/selectors/friend_house_dialog.h"
#include "game/ui/selectors/friend_selector_screen.h"

namespace qm {

namespace {

// Null stands for every value that is no table, so callers test one pointer to learn that a stage
// has no hint.
TableRef RecordOf(const Value& record) {
  return record.IsTable() ? record.AsTable() : nullptr;
}

// A copy of hint `number` of the cursor's stage for the layout in use; nil when the stage has none.
Value HintCopy(int number) {
  return Tutorial::HintForLayout(Tutorial::getHintDialogSettings(number));
}

// Writes into the table it is given, so callers hand over a copy and keep the stage's own settings
// unchanged.
void SetOffset(const TableRef& record, engine::Point offset) {
  record->Set("offset", Value(LayoutFields::ListOf(offset)));
}

void HintClosed() {
  Tutorial::processAction(Tutorial::Action_HintDialogClosed);
}

}  // namespace

double TutorialFriendStages::ShiftX(Shift shift) {
  switch (shift) {
    case Shift::Left:
      return UI::GetSafeAreaMargins().left;
    case Shift::Centre:
      return UI::GetAlignmentOffset().x;
    case Shift::Right:
      // With a right-alignment offset of 200 and a right margin of 40, the shift is 160.
      return UI::GetAlignmentOffset(Table::Map({{"alignment", "RIGHT"}})).x -
             UI::GetSafeAreaMargins().right;
  }
  return 0;
}

Value TutorialFriendStages::Shifted(const Value& record, Shift shift) {
  TableRef copy = RecordOf(record);
  if (!copy) return Value();
  // The shift goes into a deep copy: shifting the same source record again starts from its own
  // offset, so shifts never add up.
  copy = DeepCopy(copy);
  const engine::Point offset = LayoutFields::PairAt(copy, "offset");
  SetOffset(copy, {offset.x + ShiftX(shift), offset.y});
  return Value(copy);
}

std::shared_ptr<TutorialFriendStages> TutorialFriendStages::Make(FriendSelectorScreen* town) {
  if (!town) throw GameError("No screen given");
  // The constructor is protected, so std::make_shared could not reach it.
  return std::shared_ptr<TutorialFriendStages>(new TutorialFriendStages(town));
}

TutorialFriendStages::TutorialFriendStages(FriendSelectorScreen* town)
    : engine::Widget(kId), town_(town) {
  if (!town_) throw GameError("No screen given");
  zoom_timer_ = &AddTimer("zoom_timer");
}

bool TutorialFriendStages::HostsFriend() const {
  return town_->is_friend();
}

void TutorialFriendStages::TouchLock(bool on) {
  if (engine::Button* lock = town_->touch_lock()) lock->SetVisible(on);
}

void TutorialFriendStages::ShowHint(const Value& record, TutorialHintDialog::Callback callback) {
  // With no record the overlay stays shut and the callback is dropped unrun, so a close is not
  // reported to the stage machine either.
  if (!RecordOf(record)) return;
  TutorialHintDialog::OpenInstance(town_, record, nullptr, nullptr, std::move(callback));
}

void TutorialFriendStages::ShowVisitFriendTutorialDialog(bool wide_offset) {
  ShowHint(Shifted(HintCopy(1), wide_offset ? Shift::Centre : Shift::Left), HintClosed);
}

void TutorialFriendStages::ShowVisitFriendAvatarPanelTutorial() {
  ShowHint(Shifted(HintCopy(1), Shift::Centre), [] {
    HintClosed();
    User::SetVisitFriendsPanelTutorialFinished();
  });
}

void TutorialFriendStages::StartLocationChargeTutorial() {
  TableRef record = RecordOf(HintCopy(1));
  // A hint without a truthy `zoom` ends the step here, before the lock goes on or the timer
  // starts.
  if (!record || !Truthy(record->Get("zoom"))) return;
  // Stays on while the map moves; the timer's expiry takes it off, so the timer below must run
  // whenever this line does.
  TouchLock(true);
  const TableRef zoom = LayoutFields::TableAt(record, "scale_settings");
  const double seconds = LayoutFields::NumberAt(zoom, "scale_time", 0);
  if (engine::ZoomView* view = town_->GetZoomContainer())
    view->ZoomToPointInTime(LayoutFields::PairAt(zoom, "point"),
                            LayoutFields::NumberAt(zoom, "scale", view->scale()), seconds);
  zoom_timer_->SetHandler([this](engine::Timer&) { onFriendHouseZoomCompleted(); });
  // One second more than the zoom takes, in milliseconds: a `scale_time` of 0.5 gives 1500, a
  // missing one 1000. It runs even when the town has no zoom view, so the hint still follows.
  zoom_timer_->Run((seconds + 1) * 1000);
}

void TutorialFriendStages::onFriendHouseZoomCompleted() {
  zoom_timer_->SetHandler(nullptr);
  // Comes before the checks below, so that neither the early return nor the error leaves the town
  // locked.
  TouchLock(false);
  TableRef record = RecordOf(HintCopy(1));
  if (!record) return;
  const std::string location = LayoutFields::TextAt(record, "location_id").value_or("");
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location);
  if (!home) throw GameError("[tutorial] the friend's location '" + location + "' has no house");
  const std::string house = home->house_id;
  engine::Point spot = Locations::GetHouseZoomPos(house);
  // The house position is a point of the zoomed content. It is converted only now, after the zoom,
  // because the result depends on where the view has come to rest. Being a screen point already,
  // it replaces the record's offset and takes no Shift.
  if (engine::ZoomView* view = town_->GetZoomContainer()) spot = view->ContentToScreen(spot);
  SetOffset(record, spot);
  // The house id is captured by value since the callback outlives this method. This close opens
  // the house without reporting to the stage machine; hint 2 does that in
  // ShowLocationChargeTutorial.
  ShowHint(Value(record), [this, house] { town_->OpenHouseDialog(house); });
}

void TutorialFriendStages::ShowLocationChargeTutorial() {
  const Value record = Shifted(HintCopy(2), Shift::Centre);
  const std::string location = LayoutFields::TextAt(RecordOf(record), "location_id").value_or("");
  ShowHint(record, [this, location] {
    User::SetVisitFriendChargeLocationTutorialFinished();
    // The screen may refuse it (no points, no strength, done already): the step ends all the same.
    town_->AddVisitAction(HouseDialog::CardAction(location));
    HouseDialog::TutorialUpdate(town_);
    HintClosed();
  });
}

void TutorialFriendStages::ShowExitFriendScreenTutorial() {
  ShowHint(Shifted(HintCopy(1), Shift::Right), [] {
    HintClosed();
    User::SetReputationTutorialFinished();
  });
}

}  // namespace qm
