// The level-up dialog's row of newly available locations.
#include "game/ui/progress/level_up_unlocked_locations_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/data_text.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"

namespace qm {

namespace {

// Builds the row of location icons for one level and passes a tap on an icon to the owner's
// callback. Row and icons read the same layout unit, so the icon size used for centring is also
// the size drawn. The owner sets its callbacks first and then calls Initialize, which fetches and
// sorts the locations, decides on scrolling and creates, places and wires one icon after another.
// The scroll content holds the icons, while the row keeps raw pointers to them by location id.
constexpr const char* kLayoutUnit = "assets/data/scripts/desc/level_up_unlocked_locations_desc";

TableRef Layout() {
  return RequireUnit(kLayoutUnit);
}

}  // namespace

// ---- one icon

LevelUpScrollbarObject::LevelUpScrollbarObject(std::string location_id)
    : Widget(location_id + "_object"), location_id_(std::move(location_id)) {}

std::shared_ptr<LevelUpScrollbarObject> LevelUpScrollbarObject::Make(
    const std::string& location_id) {
  std::shared_ptr<LevelUpScrollbarObject> icon(new LevelUpScrollbarObject(location_id));
  UI::Create(icon.get(), Layout());
  return icon;
}

// Only creates the parts. The images and the button start from empty tables and get their place in
// SetRects, and the location picture comes with SetLocationSprite, so a new icon needs both calls
// before it can be shown.
void LevelUpScrollbarObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  icon_size_ = LayoutFields::PairAt(LayoutFields::TableOrEmpty(desc, "unlocked_cnt"), "icon_size");
  location_img_ = GUICreator::AddImage(this, "location_img", Table::New());
  house_shield_ = GUICreator::AddImage(this, "house_icon", Table::Map({{"sprite", kShieldSprite}}));
  house_icon_ = GUICreator::AddImage(this, "house_icon_img", Table::New());
  location_btn_ = GUICreator::AddButton(
      this, "location_btn", Table::New(),
      [this](engine::Widget*, const engine::Event&) { onLocationButtonClick(); });
  SetField("location_img", location_img_->shared_from_this());
  SetField("house_icon", house_shield_->shared_from_this());
  SetField("location_btn", location_btn_->shared_from_this());
}

void LevelUpScrollbarObject::SetRects(double x, double y) {
  const engine::Rect rect{x, y, icon_size_.x, icon_size_.y};
  SetRect(rect);
  location_img_->SetRect(rect);
  location_btn_->SetRect(rect);
  const TableRef badge = LayoutFields::TableOrEmpty(desc_t_, "house_icon");
  const engine::Point offset = LayoutFields::PairAt(badge, "offset");
  const double scale = LayoutFields::NumberAt(badge, "scale", 1);
  const double bx = x + offset.x;
  const double by = y + offset.y;
  // The shield is 80 units wide and the picture 64, so an inset of 8 centres one in the other. All
  // three numbers scale together: at 0.5 they become 40, 32 and 4.
  house_shield_->SetRect(bx, by, 80 * scale, 80 * scale);
  house_icon_->SetRect(bx + 8 * scale, by + 8 * scale, 64 * scale, 64 * scale);
  // A location without a house, a record or an icon name keeps the bare shield.
  if (std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(location_id_)) {
    const TableRef record = Locations::GetHouseData(house->house_id);
    if (record)
      if (std::optional<std::string> icon = record->Get("icon").String())
        house_icon_->SetSprite(*icon);
  }
}

void LevelUpScrollbarObject::SetLocationSprite(const std::string& sprite) {
  location_img_->SetSprite(sprite);
}

void LevelUpScrollbarObject::onLocationButtonClick() {
  engine::PlaySound(kClickSound);
  // Without a callback the tap only plays the sound.
  if (callback_) callback_(location_id_);
}

// ---- the row

LevelUpUnlockedLocationsObject::LevelUpUnlockedLocationsObject(std::string id)
    : Widget(std::move(id)) {}

std::shared_ptr<LevelUpUnlockedLocationsObject> LevelUpUnlockedLocationsObject::Make(
    std::string id) {
  std::shared_ptr<LevelUpUnlockedLocationsObject> row(
      new LevelUpUnlockedLocationsObject(std::move(id)));
  UI::Create(row.get(), Layout());
  return row;
}

void LevelUpUnlockedLocationsObject::CreateUIWithDesc(const TableRef& desc,
                                                      const UI::Args& /*args*/) {
  desc_t_ = desc;
  const TableRef cnt = LayoutFields::TableOrEmpty(desc, "unlocked_cnt");
  cnt_rect_ = LayoutFields::RectAt(cnt);
  page_size_ = LayoutFields::PairAt(cnt, "page_size");
  const TableRef caption = LayoutFields::TableOrEmpty(desc, "location_available_lbl");
  caption_ = GUICreator::AddLabel(this, "location_available_lbl",
                                  Table::Map({{"rect", caption->Get("rect")},
                                              {"font", caption->Get("font")},
                                              {"text", GetString("location_available_lbl")}}));
  caption_->SetAlignment("CENTER|MIDDLE");
  auto view = engine::Make<engine::ScrollView>(kScrollId);
  view->SetRect(cnt_rect_);
  view->SetScrollEnabled(true, false);
  view->SetPaging(true, false);
  view->SetPageSize(page_size_.x, page_size_.y);
  view->SetPageSpacing(0);
  view->SetClipping(true);
  view->SetTapThreshold(kTouchTolerance);
  scroll_ = Attach(std::move(view));
  SetField("location_available_lbl", caption_->shared_from_this());
  SetField(kScrollId, scroll_->shared_from_this());
}

bool LevelUpUnlockedLocationsObject::isScrollingAllowed() const {
  // Also guards the division below against a layout without a page width.
  if (!(page_size_.x > 0)) return false;
  // Counts the whole pages that fit. A row 500 wide with pages of 120 holds 4, so four icons stand
  // still and a fifth turns scrolling on.
  return static_cast<double>(locations_unlocked_list_.size()) >
         std::floor(cnt_rect_.w / page_size_.x);
}

// Needs the location list to be filled, since its size picks the inset. The index must be at least
// 1, because index - 1 is unsigned and would wrap at 0.
engine::Point LevelUpUnlockedLocationsObject::ItemImgCoordCalculate(std::size_t index) const {
  const TableRef cnt = LayoutFields::TableOrEmpty(desc_t_, "unlocked_cnt");
  const engine::Point icon = LayoutFields::PairAt(cnt, "icon_size");
  const engine::Point pitch = LayoutFields::PairAt(cnt, "offset");
  auto shift = [&](const char* key) {
    return LayoutFields::NumberAt(LayoutFields::TableOrEmpty(desc_t_, key), "offset");
  };
  const double width = cnt_rect_.w;
  double inset = 0;
  // The inset is the left edge of the first icon. One icon is centred directly: width 500 and icon
  // 100 give 200. For two to four the layout's shift must match icon size and pitch: with a pitch
  // of 120, a shift of -120 puts three icons at 80, 200 and 320, and a shift of -110 puts two at
  // 140 and 260. Longer rows start at a fixed margin.
  switch (locations_unlocked_list_.size()) {
    case 1:
      inset = std::floor((width - icon.x) / 2);
      break;
    case 2:
      inset = std::floor(width / 2) + shift("items2");
      break;
    case 3:
      inset = std::floor((width - icon.x) / 2) + shift("items3");
      break;
    case 4:
      inset = std::floor(width / 2) + shift("items4");
      break;
    default:
      inset = LayoutFields::PairAt(cnt, "delta").x;
  }
  return {cnt_rect_.x + inset + static_cast<double>(index - 1) * pitch.x, cnt_rect_.y + pitch.y};
}

void LevelUpUnlockedLocationsObject::Initialize(int64_t level) {
  // Makes a repeated call possible: the old icons are deleted while the map still points to them,
  // and only then is the map cleared.
  for (auto& [id, icon] : scrollbar_objects_) icon->Delete();
  scrollbar_objects_.clear();
  locations_unlocked_list_ = Balance::getUnlockedLocationsList(level);
  // The balance gives them in no order: the town's order keeps the row stable.
  std::sort(locations_unlocked_list_.begin(), locations_unlocked_list_.end());
  // Has to follow the new list, whose size decides the answer.
  scroll_->SetScrollEnabled(isScrollingAllowed(), false);
  engine::Widget* content = scroll_->content();
  for (std::size_t i = 1; i <= locations_unlocked_list_.size(); ++i) {
    const std::string& location = locations_unlocked_list_[i - 1];
    const engine::Point corner = ItemImgCoordCalculate(i);
    const std::string sprite = User::GetLocationIcon(location);
    if (background_load_callback_) background_load_callback_(sprite);
    std::shared_ptr<LevelUpScrollbarObject> icon = LevelUpScrollbarObject::Make(location);
    LevelUpScrollbarObject* raw = content->Attach(icon);
    // The corner is in the row's coordinates. Taking off the container's origin and adding the
    // content's moves it into the scroll content: with the container at 40 and the content at 0, a
    // corner at 240 becomes 200.
    raw->SetRects(corner.x + content->x() - cnt_rect_.x, corner.y + content->y() - cnt_rect_.y);
    raw->SetLocationSprite(sprite);
    // Each icon gets its own copy, so a callback set on the row later does not reach the icons
    // already made.
    raw->SetCallback(callback_);
    scrollbar_objects_[location] = raw;
  }
  // One page per icon: five icons with pages of 120 make the content 600 wide.
  scroll_->SetContentSize(static_cast<double>(locations_unlocked_list_.size()) * page_size_.x,
                          page_size_.y);
}

void LevelUpUnlockedLocationsObject::clearContainer() {
  // Hides without deleting, so the list, the map and isAnyLocationUnlocked keep their answers
  // until the next Initialize.
  for (auto& [id, icon] : scrollbar_objects_) icon->Hide();
}

// Gives null for a location outside the current row. The pointer is good only until the next
// Initialize, which deletes the icon.
LevelUpScrollbarObject* LevelUpUnlockedLocationsObject::Icon(const std::string& location_id) const {
  auto it = scrollbar_objects_.find(location_id);
  return it == scrollbar_objects_.end() ? nullptr : it->second;
}

}  // namespace qm
