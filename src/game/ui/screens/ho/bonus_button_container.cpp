// One cell of the scene's bonus panel.
#include "game/ui/screens/ho/bonus_button_container.h"

#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/profile/user/user_small_records.h"
#include "game/ui/screens/bonuses/bonus.h"
#include "game/ui/screens/ho/ho_bonuses_panel.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// The ring's range and the speed it starts with.
constexpr double kRingFull = 100;
// Stands until StartRadialProgressBar or ResumeRadialProgressBar works out a speed from the
// bonus's time.
constexpr double kRingStartSpeed = 2;
// Where the label's text stands within its place, and its shadow's offset.
constexpr engine::Point kLabelTextOffset{10, 2};
constexpr engine::Point kTimerShadowOffset{1, 1};

// Reads the five pictures by position from the entry's "sprites" list. A missing list, or a
// position that holds no string, leaves the matching slots as they were constructed.
engine::ButtonSprites SpritesAt(const TableRef& desc, const char* entry) {
  engine::ButtonSprites sprites;
  TableRef list = LayoutFields::TableAt(TableOrEmpty(desc, entry), "sprites");
  if (!list) return sprites;
  std::string* slots[] = {&sprites.up, &sprites.over, &sprites.down, &sprites.disabled,
                          &sprites.hit};
  // The list counts from 1, so slot 0 (up) reads key 1 and slot 4 (hit) reads key 5.
  for (int i = 0; i < 5; ++i)
    if (auto sprite = list->Get(Value(i + 1)).String()) *slots[i] = *sprite;
  return sprites;
}

}  // namespace

// Works in two steps: the parts are built only after the constructor has returned and a shared_ptr
// holds the cell. Until then the part pointers are null, and Update, the lock and the ring methods
// use them unchecked. The constructor is protected, hence the plain new.
std::shared_ptr<BonusButtonContainer> BonusButtonContainer::Make(HOBonusesPanel* panel,
                                                                 std::string bonus_id,
                                                                 const engine::Rect& rect) {
  std::shared_ptr<BonusButtonContainer> cell(
      new BonusButtonContainer(panel, std::move(bonus_id), rect));
  UI::Create(cell.get(), RequireUnit(kLayoutUnit));
  return cell;
}

// The base is initialised first and copies the id before the member takes it by move. The assert
// therefore looks at the member, as the parameter has been emptied by then.
BonusButtonContainer::BonusButtonContainer(HOBonusesPanel* panel, std::string bonus_id,
                                           const engine::Rect& rect)
    : Widget(bonus_id), panel_(panel), bonus_id_(std::move(bonus_id)) {
  Assert(panel != nullptr && !bonus_id_.empty());
  SetRect(rect);
}

void BonusButtonContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept for later: SetLook, LabelPlace and Update read their sprites, offsets and fonts from it
  // after the build.
  desc_ = desc;
  const engine::Rect cell = rect();

  const TableRef back = TableOrEmpty(desc, "back_img");
  back_img_ = engine::Make<engine::Image>(
      "back_img", LayoutFields::TextAt(back, "sprite").value_or(engine::kEmptySprite));
  back_img_->SetRect(cell);
  // The picture shares the button's rectangle, so it must let presses through.
  back_img_->SetMouseTransparent(true);
  Attach(back_img_);
  SetField("back_img", back_img_);

  bonus_button_ = engine::Make<engine::Button>("bonus_button");
  bonus_button_->SetRect(cell);
  bonus_button_->OnClick(
      [this](const engine::Event&) { panel_->onActivateBonusButtonClick(bonus_id_); }, &lifetime());
  Attach(bonus_button_);
  SetField("bonus_button", bonus_button_);
  SetLook(false);

  auto icon = engine::Make<engine::Image>(
      "bonus_small_icon_img", CommonItems::GetItemSprite(bonus_id_).value_or(engine::kEmptySprite));
  // The layout gives the icon's place relative to the cell, and the cell's corner moves it into
  // screen space. The ring below is placed the same way.
  icon->SetRect(LayoutFields::RectAt(TableOrEmpty(desc, "icon_img")).Moved({cell.x, cell.y}));
  icon->SetMouseTransparent(true);
  Attach(icon);
  SetField("bonus_small_icon_img", icon);

  radial_ = engine::Make<engine::CircleProgressBar>("bonus_radial_progress_bar");
  radial_->SetRect(
      LayoutFields::RectAt(TableOrEmpty(desc, "radial_progress_bar")).Moved({cell.x, cell.y}));
  radial_->SetBackSprite("bonus_radial_timer_back_spr");
  radial_->SetFullSprite("bonus_radial_timer_spr");
  radial_->SetCrestSprite(engine::kEmptySprite);
  radial_->SetDirection(engine::CircleDirection::Clockwise);
  // From -90 to 270 is one full turn of 360 degrees.
  radial_->SetAngles(-90, 270);
  radial_->SetRange(0, kRingFull);
  radial_->SetFillSpeed(kRingStartSpeed);
  radial_->SetMouseTransparent(true);
  radial_->Hide();
  Attach(radial_);
  SetField("bonus_radial_progress_bar", radial_);

  // The lock lies over the cell; the count stays readable over it.
  lock_img_ = engine::Make<engine::Image>("bonus_lock_img", "bonus_locked_spr");
  lock_img_->SetRect(cell);
  lock_img_->Hide();
  Attach(lock_img_);
  SetField("bonus_lock_img", lock_img_);

  amount_lbl_ = engine::Make<engine::Label>("bonus_amount_lbl");
  amount_lbl_->SetAlignment("CENTER|MIDDLE");
  amount_lbl_->SetMouseTransparent(true);
  amount_lbl_->SetRect(LabelPlace(false));
  Attach(amount_lbl_);
  SetField("bonus_amount_lbl", amount_lbl_);
}

// Adds the cell's corner, the layout's offset for the charges or the timer, and the fixed text
// offset. With a cell at (100, 50) and an offset of (5, 40) the label stands at (115, 92).
engine::Rect BonusButtonContainer::LabelPlace(bool timer) const {
  const TableRef entry = TableOrEmpty(desc_, "amount_lbl");
  const engine::Point offset = LayoutFields::PairAt(entry, timer ? "timer_offset" : "offset");
  const engine::Point size = LayoutFields::PairAt(entry, "size");
  // The cell moves with the panel (wide-screen centring, the phone's strip), so its place is
  // taken from where the cell stands now.
  const engine::Rect& cell = back_img_ ? back_img_->rect() : rect();
  return {cell.x + offset.x + kLabelTextOffset.x, cell.y + offset.y + kLabelTextOffset.y, size.x,
          size.y};
}

// Needs bonus_button_ and desc_, so the build calls it only after both are set.
void BonusButtonContainer::SetLook(bool buy) {
  buy_look_ = buy;
  bonus_button_->SetSprites(SpritesAt(desc_, buy ? "bonus_button_buy" : "bonus_button_use"));
}

// A running bonus is tested before the charges, so one that has used its last charge shows its
// seconds and the use look, and the plus appears once it has ended.
void BonusButtonContainer::Update() {
  Bonus& bonus = panel_->GetBonus(bonus_id_);
  const TableRef entry = TableOrEmpty(desc_, "amount_lbl");
  if (bonus.IsActive()) {
    // Shows the second that is still running: 4.2 s left reads 5 and 0.3 s reads 1, so the count
    // does not drop to 0 while time is left.
    const int seconds = static_cast<int>(std::floor(bonus.GetTimeLeft())) + 1;
    amount_lbl_->SetText(SafeFormat("%d", seconds));
    const std::string timer_font = LayoutFields::TextAt(entry, "timer_font").value_or("");
    const std::string counter_font = LayoutFields::TextAt(entry, "font").value_or("");
    amount_lbl_->SetFont(timer_font, counter_font, kTimerShadowOffset);
    amount_lbl_->SetRect(LabelPlace(true));
    amount_lbl_->Show();
    SetLook(false);
    radial_->Show();
    return;
  }
  radial_->Hide();
  const double charges = bonus.GetCharges();
  if (charges <= 0) {
    amount_lbl_->Hide();
    SetLook(true);
    return;
  }
  amount_lbl_->SetText(SafeFormat(GetString("bonus_quantity_in_panel_lbl"), charges));
  // 999 charges still use "font"; 1000 switch to "small_font".
  const char* font = charges < kSmallFontFrom ? "font" : "small_font";
  amount_lbl_->SetFont(LayoutFields::TextAt(entry, font).value_or(""));
  amount_lbl_->SetRect(LabelPlace(false));
  amount_lbl_->Show();
  SetLook(false);
}

void BonusButtonContainer::EnableButton(bool on) {
  bonus_button_->SetEnabled(on);
}

void BonusButtonContainer::EnableLock(bool on) {
  lock_img_->SetVisible(on);
}

bool BonusButtonContainer::IsLocked() const {
  // The lock picture's visibility is itself the state; there is no separate flag to keep in step.
  return lock_img_->IsVisible();
}

void BonusButtonContainer::StartRadialProgressBar(double time_left) {
  radial_->SetValue(kRingFull);
  // Leaves an empty ring and returns before the division below.
  if (time_left <= 0) {
    radial_->SetValue(0);
    return;
  }
  // The speed empties the whole ring in the time given: 20 s makes 100 / 20 = 5 units a second.
  radial_->SetFillSpeed(kRingFull / time_left);
  radial_->SetTargetValue(0);
}

void BonusButtonContainer::StopRadialProgressBar() {
  // Freezes the ring where it stands; its value and target are left alone.
  radial_->SetFillSpeed(0);
}

void BonusButtonContainer::ResumeRadialProgressBar(double time_left) {
  const double full = User::getBonusActiveTime(bonus_id_).value_or(0);
  if (full <= 0 || !std::isfinite(full)) {
    radial_->SetValue(0);
  } else {
    // Sets the ring to the share of the full duration that is left. With 12 s of 30 s it starts at
    // 40 and drains at 100 / 30, about 3.33 a second, so it is empty after those 12 s. An unknown,
    // zero or infinite duration took the branch above and shows an empty ring.
    radial_->SetValue(kRingFull * time_left / full);
    radial_->SetFillSpeed(kRingFull / full);
    radial_->SetTargetValue(0);
  }
  Update();
}

}  // namespace qm
