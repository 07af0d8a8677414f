// A location's cell of the map control.
#include "game/top/support/support_mastering_location_container.h"

#include <utility>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/locations.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/top/support/support_cell_caption.h"
#include "game/top/support/support_location_jump.h"
#include "game/top/support/support_map_control.h"
#include "game/ui/selectors/house_notices.h"

namespace qm {

// Shows one location and raises its mastery by a tap. Make validates the record, sizes the cell
// and has Build add the icon, the caption and the medal. On a tap OnLocationBtnClick checks the
// screen and the house, lets RaiseLevel change the save, and then brings the notice, the map and
// the medal into line with it. The cell keeps no level of its own but reads it from the save, so
// the save has to change before the views are refreshed.
std::shared_ptr<SupportMasteringLocationContainer> SupportMasteringLocationContainer::Make(
    const TableRef& location_data, SupportMapControl* container, const TableRef& desc_t) {
  Assert(location_data != nullptr && container != nullptr && desc_t != nullptr);
  const std::string id = location_data->Get("id").String().value_or("");
  Assert(!id.empty());
  std::shared_ptr<SupportMasteringLocationContainer> cell(
      new SupportMasteringLocationContainer(id, container));
  const engine::Rect box = LayoutFields::RectAt(SupportMapControl::LayoutEntry(desc_t, "back_btn"));
  cell->SetRect(0, 0, box.w, box.h);
  cell->Build(location_data, desc_t);
  return cell;
}

// The base is initialized first and receives a copy of location_id; the move into location_id_
// comes after, so both hold the full id.
SupportMasteringLocationContainer::SupportMasteringLocationContainer(std::string location_id,
                                                                     SupportMapControl* owner)
    : engine::Widget(location_id), location_id_(std::move(location_id)), owner_(owner) {}

void SupportMasteringLocationContainer::Build(const TableRef& location_data,
                                              const TableRef& desc_t) {
  const std::string icon = User::GetLocationIcon(location_id_);
  owner_->LoadCellSprite(icon);
  location_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, location_id_ + "_btn", SupportMapControl::RectEntry(desc_t, "back_btn"),
                 [this](engine::Widget*, const engine::Event&) { OnLocationBtnClick(); }));
  location_btn_->SetSprites(icon, icon, icon, icon, icon);

  location_title_lbl_ = GUICreator::KeepAsField(
      *this, SupportCellCaption::Add(*this, location_id_ + "_lbl", desc_t,
                                     DataText(location_data->Get("text")).value_or(location_id_)));

  mastering_ico_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "mastering_ico",
                                  SupportMapControl::RectEntry(desc_t, "mastering_ico")));
  // The medal lets taps through, so one that lands on it can still reach the icon button.
  mastering_ico_->SetMouseTransparent(true);
  SetMasteringState();
}

void SupportMasteringLocationContainer::SetMasteringState() {
  // A location with no stored level counts as 0.
  const double level = static_cast<double>(User::GetMasteringLvlValue(location_id_).value_or(0));
  mastering_ico_->SetSprite(Locations::GetLocationBigStatusSprite(level));
}

SupportMasteringLocationContainer::Step SupportMasteringLocationContainer::RaiseLevel(
    const std::string& location_id) {
  const int64_t level = User::GetMasteringLvlValue(location_id).value_or(0);
  // Checked before any write, so a location at the top level or beyond leaves the save as it was.
  if (level >= EnumNumber(HOMastering::Taaffeite)) return Step::None;
  if (level <= EnumNumber(HOMastering::Unlocked)) {
    // A level below zero (a damaged save) opens as an unlocked one does.
    if (level < 0) User::SetLocationMasteringLevel(location_id, 0);
    SupportJump::OpenAtFirstLevel(location_id);
    return Step::Opened;
  }
  // Reached only by levels strictly between Unlocked and Taaffeite.
  User::IncreaseMasteringLevel(location_id);
  return Step::Raised;
}

void SupportMasteringLocationContainer::OnLocationBtnClick() {
  const TesterView& map = owner_->map();
  if (map.kind != TesterView::Kind::TownMap) {
    DebugMessage(SupportMapControl::kOnlyOnTheMap);
    return;
  }
  // Only the presence of a house matters here; the check comes before RaiseLevel so that a
  // location without one is not changed.
  const std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id_);
  if (!home) {
    engine::WriteLog("[support] " + location_id_ + " belongs to no house");
    return;
  }
  const Step step = RaiseLevel(location_id_);
  if (step == Step::None) return;
  if (step == Step::Raised) {
    // The level is read again after the raise, so this compares the new medal: the tap that moves
    // a location to Gold closes the control, while a tap from Gold upward does not.
    if (User::GetMasteringLvlValue(location_id_) == EnumNumber(HOMastering::Gold))
      owner_->CloseControl();
    UpgradeHouseNotifyDialog::SupportOpenInstance(*map.screen, location_id_);
  }
  // Opened and Raised both come through here, since either has changed the save.
  map.map.houses->UpdateLocationLock(location_id_, nullptr);
  SetMasteringState();
  map.map.totems->InitializeTotems();
  EventManager::Initialize(*map.screen);
  owner_->UpdateMasteringState();
}

}  // namespace qm
