// A location's cell of the location jump.
#include "game/top/support/support_location_container.h"

#include <utility>

#include "core/error.h"
#include "game/common/constants/game_constants.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/support/support_scene_switches.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/top/support/support_cell_caption.h"
#include "game/top/support/support_location_jump.h"

namespace qm {

namespace {

// Builds one cell of the location grid and turns its taps into a jump. Make checks its input,
// sizes the cell and has Build add the icon button, the caption and the mode button from the
// dialog's layout. ho_index_mode_ links the two buttons: the mode button steps it and redraws its
// own icon from it, and the icon button hands its value to SupportJump::EnterLocation.
TableRef EntryWithRect(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("support_locations_dialog_desc has no entry ") + key);
  // Only the rectangle is taken over; the sprites are set later through AllStates.
  TableRef copy = Table::New();
  copy->Set("rect", entry->Get("rect"));
  return copy;
}

// One sprite for all five states, so the button looks the same however it is touched.
void AllStates(engine::Button& button, const std::string& sprite) {
  button.SetSprites(sprite, sprite, sprite, sprite, sprite);
}

}  // namespace

// A record without an id fails the assertion, since the id names the cell and its widgets and is
// what a tap enters. The cell takes its size from the layout's back_btn and its place from x and
// y.
std::shared_ptr<SupportLocationContainer> SupportLocationContainer::Make(
    const TableRef& location_data, ScriptBaseDialog* container, const TableRef& desc_t, double x,
    double y) {
  Assert(location_data != nullptr && container != nullptr && desc_t != nullptr);
  const std::string id = location_data->Get("id").String().value_or("");
  Assert(!id.empty());
  // Plain new, because the constructor is protected and std::make_shared could not reach it.
  std::shared_ptr<SupportLocationContainer> cell(new SupportLocationContainer(id));
  const engine::Rect box = LayoutFields::RectAt(LayoutFields::TableAt(desc_t, "back_btn"));
  cell->SetRect(x, y, box.w, box.h);
  cell->Build(location_data, container, desc_t);
  return cell;
}

// The base is initialised before the member, so the id is copied to the widget first and moved
// from only afterwards.
SupportLocationContainer::SupportLocationContainer(std::string location_id)
    : engine::Widget(location_id), location_id_(std::move(location_id)) {}

void SupportLocationContainer::Build(const TableRef& location_data, ScriptBaseDialog* container,
                                     const TableRef& desc_t) {
  const std::string icon = User::GetLocationIcon(location_id_);
  container->AddSpriteToBackgroundLoad(icon);
  back_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, location_id_, EntryWithRect(desc_t, "back_btn"),
                 [this](engine::Widget*, const engine::Event&) { onlocationBtnClick(); }));
  AllStates(*back_btn_, icon);

  // A record whose text gives nothing is captioned with its id.
  location_title_lbl_ = GUICreator::KeepAsField(
      *this, SupportCellCaption::Add(*this, location_id_ + "_lbl", desc_t,
                                     DataText(location_data->Get("text")).value_or(location_id_)));

  mode_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(
                 this, location_id_ + "_mode_btn", EntryWithRect(desc_t, "mode_btn"),
                 [this](engine::Widget*, const engine::Event&) { onChangeModeBtnClick(); }));
  AllStates(*mode_btn_, SelectModeImage(ho_index_mode_));
}

void SupportLocationContainer::onlocationBtnClick() {
  SupportJump::EnterLocation(location_id_, ho_index_mode_);
}

void SupportLocationContainer::onChangeModeBtnClick() {
  ChangeHOMode();
  AllStates(*mode_btn_, SelectModeImage(ho_index_mode_));
}

// Entries count from 1, so the step past the last goes to 1 and not 0: with six entries, 5 becomes
// 6 and 6 becomes 1.
void SupportLocationContainer::ChangeHOMode() {
  const int entries = static_cast<int>(Support::kHOModeTexts.size());
  ho_index_mode_ = ho_index_mode_ >= entries ? 1 : ho_index_mode_ + 1;
}

// The entry must be one HOModeEntry knows, as its result is unwrapped with no fallback.
std::string SupportLocationContainer::SelectModeImage(int entry) {
  const Support::HORegimeAndMode look = Support::HOModeEntry(entry).value();
  // The regime's icon is the starting choice, and the first mode may replace it: an Image entry
  // whose first mode is Night ends with kNightIcon. A first mode not named below keeps the
  // regime's icon.
  std::string icon = look.regime == EnumNumber(HORegime::Image) ? kImageIcon : kTextIcon;
  if (!look.modes.empty()) {
    const int first = look.modes.front();
    if (first == EnumNumber(HOMode::Night))
      icon = kNightIcon;
    else if (first == EnumNumber(HOMode::Ice))
      icon = kIceIcon;
    else if (first == EnumNumber(HOMode::Mirror))
      icon = kMirrorIcon;
    else if (first == EnumNumber(HOMode::Diff))
      icon = kDiffIcon;
  }
  return icon;
}

}  // namespace qm
