// A location's card of information.
#include "game/ui/selectors/location_info_dialog.h"

#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"

namespace qm {

LocationInfoDialog::LocationInfoDialog(std::string id) : BaseInfoDialog(std::move(id)) {
  SetQueueProcess(false);
}

// Opens the card on a fixed location, because an opening needs a non-empty location id to fill its
// picture and texts.
void LocationInfoDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, std::string(LocationsId::PorchLocation));
}

// The id has to be in place before `OnOpening`, which looks up the picture, house, title and text
// by it; an empty id fails the assert.
void LocationInfoDialog::SetOpenArguments(const std::string& location_id) {
  Assert(!location_id.empty());
  location_id_ = location_id;
}

// A deep copy, so changes made to the returned table do not reach the layout unit it was read
// from.
TableRef LocationInfoDialog::getUIDescTable() {
  return DeepCopy(RequireUnit(kInfoLayoutUnit));
}

// Only builds the widgets; what depends on the location is set in `OnOpening`, so one built dialog
// can show a different location at each opening.
void LocationInfoDialog::Create() {
  BaseInfoDialog::Create();
  hideCloseButton(true);
  location_img_ = GUICreator::AddImage(this, "location_img",
                                       LayoutFields::TableOrEmpty(desc_t(), "location_img"));
  SetField("location_img", location_img_->shared_from_this());
  house_icon_ =
      GUICreator::AddImage(this, "house_icon", LayoutFields::TableOrEmpty(desc_t(), "house_icon"));
  SetField("house_icon", house_icon_->shared_from_this());
}

// A puzzle gets its hint, or an empty text when it has none. Another location fills the template
// with its name, then its house's name, which is empty when no house is found.
std::string LocationInfoDialog::InfoText(const std::string& location_id) {
  if (Locations::IsPuzzle(location_id))
    return CommonLocations::GetPuzzleHintInfo(location_id).value_or("");
  const std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id);
  return SafeFormat(GetString("location_info_template_lbl"),
                    CommonLocations::GetLocationName(location_id),
                    house ? Locations::GetHouseName(house->house_id) : std::string());
}

void LocationInfoDialog::OnOpening() {
  // No opening sound: the base dialog's opening only.
  ScriptBaseDialog::OnOpening();
  update();
  const std::string picture = User::GetLocationIcon(location_id_);
  location_img_->SetSprite(picture);
  // Kept so that `OnClosing` switches background loading off for this very sprite, without asking
  // for the location's icon again, which could by then be a different one.
  loaded_sprite_ = picture;
  engine::SetSpriteBackgroundLoad(picture, true);
  if (const auto house = Locations::GetHouseId(location_id_))
    house_icon_->SetSprite(Locations::GetHouseIcon(house->house_id));
  SetTitleText(CommonLocations::GetLocationName(location_id_));
  SetInfoText(InfoText(location_id_));
}

void LocationInfoDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  // Undoes the switch made in `OnOpening`; an empty name means there is no sprite to switch back.
  if (!loaded_sprite_.empty()) engine::SetSpriteBackgroundLoad(loaded_sprite_, false);
}

void LocationInfoDialog::onOkButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

void LocationInfoDialog::onCloseRoundButtonClick() {
  engine::PlaySound(kClickSound);
  Close();
}

// Closes without the click sound that both buttons play.
void LocationInfoDialog::onTouchOutside() {
  Close();
}

}  // namespace qm
