// A house of the town map, its location medals and its icon.
#include "game/ui/selectors/selector_house.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/resources.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/support/support_scene_switches.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/ui/selectors/selector_house_not_available_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kFillTimer = "fill_timer";
constexpr const char* kClickSound = "all_button_click_snd";
constexpr engine::Point kDefaultTextOffset{0, 16};
// The numbers in the plate sprites of badge levels 0 to 8 (they skip 1, 3 and 10).
constexpr int kPlates[] = {0, 2, 4, 5, 6, 7, 8, 9, 11};

engine::Point PointOf(const TableRef& entry, const char* key, engine::Point fallback = {}) {
  Value v = entry->RawGet(key);
  return v.IsTable() ? makePoint(v) : fallback;
}

double NumberOf(const TableRef& entry, const char* key, double fallback) {
  return entry->RawGet(key).Number().value_or(fallback);
}

// An emitter of a layout entry's effect, scale and loop flag, attached to the container.
engine::ParticleEmitter* AddEffect(engine::Widget* container, const std::string& id,
                                   const TableRef& entry, engine::Point at) {
  auto emitter = engine::Make<engine::ParticleEmitter>(id);
  if (Value effect = entry->RawGet("effect"); effect.IsString())
    emitter->SetEffect(effect.AsString(), Truthy(entry->RawGet("loop")));
  emitter->SetScale(NumberOf(entry, "scale", 1));
  emitter->SetRect(at.x, at.y, 0, 0);
  return container->Attach(emitter);
}

// A widget whose layout rectangle is given from the house's corner (the builder placed it from the
// anchor's position).
void PlaceFromCorner(engine::Widget* widget, const TableRef& entry, engine::Point corner) {
  if (Value rect = entry->RawGet("rect"); rect.IsTable()) widget->SetRect(moveRect(rect, corner));
}

engine::Button* AddInvisibleButton(engine::Widget* container, const std::string& id,
                                   const engine::Rect& rect, std::function<void()> on_tap,
                                   const engine::Lifetime* life) {
  auto button = engine::Make<engine::Button>(id);
  button->SetRect(rect);
  button->OnClick([on_tap = std::move(on_tap)](const engine::Event&) { on_tap(); }, life);
  return container->Attach(button);
}

}  // namespace

// Levels outside 0 to 8 are clamped, so the table is never read past its ends. Level 2 takes plate
// 4 and gives house_button_with_pb_4_spr; level 12 becomes 8 and takes plate 11.
std::string HousePlateSprite(int64_t badge_level) {
  const int64_t level = std::clamp<int64_t>(badge_level, 0, 8);
  return fmt::format("house_button_with_pb_{}_spr", kPlates[level]);
}

// Binds the house to the player's profile. The queries are asked again at every call, so Update
// sees the state of that moment; only the two dialog openers come from the caller, and an empty
// one fails the check in SelectorHouse::Make.
HouseCallbacks HouseCallbacks::User(std::function<void(std::string_view house_id)> open_dialog,
                                    std::function<void()> open_not_available) {
  HouseCallbacks c;
  c.house.is_locked = [](std::string_view h) { return User::CheckIfAllLocationsLocked(h); };
  c.house.is_hidden = [](std::string_view h) { return User::IsHouseHidden(h); };
  c.house.is_fully_upgraded = [](std::string_view h) { return User::IsHouseFullyUpgraded(h); };
  c.house.get_badge_level = [](std::string_view h) { return User::GetHouseBadgeMasteringLevel(h); };
  c.house.open_dialog = std::move(open_dialog);
  c.house.open_not_available = std::move(open_not_available);
  c.progressbar.is_full = [](std::string_view h) { return User::IsProgressBarReachedLimit(h); };
  c.progressbar.get_value = [](std::string_view h) { return User::CalculateProgressBarValue(h); };
  c.location.get_mastering_level = [](std::string_view l) {
    return User::GetLocationMasteringLevel(l);
  };
  c.location.get_state = [](std::string_view l) { return User::GetLocationState(l); };
  return c;
}

// ---------------------------------------------------------------- SelectorHouseMedal

SelectorHouseMedal::SelectorHouseMedal(std::string_view location_id)
    : engine::Widget(std::string(location_id) + "_lvl_medal"), location_id_(location_id) {
  Assert(!location_id.empty());
}

std::shared_ptr<SelectorHouseMedal> SelectorHouseMedal::Make(std::string_view location_id) {
  auto medal = engine::detail::MakeUnbuilt<SelectorHouseMedal>(location_id);
  UI::Create(medal.get(), RequireUnit(kLayoutUnit));
  return medal;
}

void SelectorHouseMedal::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id_);
  Assert(home.has_value());
  const std::size_t count = Locations::getNumberOfLocationsInHouse(home->house_id);
  const engine::Rect house = Locations::GetHouseRect(home->house_id).value_or(engine::Rect{});
  // The medal's place is looked up by the number of locations in the house and then by this one's
  // position: count 3 and position 2 read medal_positions, 3, 2. The row is relative to the house,
  // so a row at 10, 20 for a house at 400, 300 puts the medal at 410, 320. With no row, a 24 by 24
  // square goes to the house's corner.
  Value row = GetPath(Value(desc), {Value("medal_positions"), Value(static_cast<double>(count)),
                                    Value(static_cast<double>(home->position))});
  engine::Rect rect{0, 0, 24, 24};
  if (row.IsTable()) rect = makeRect(row);
  rect.x += house.x;
  rect.y += house.y;
  SetRect(rect);
  auto image = engine::Make<engine::Image>("image", Locations::GetLocationStatusSprite(0));
  image->SetRect(rect);
  image->SetMouseTransparent(true);
  image_ = Attach(image);
  effect_ = AddEffect(this, "effect", TableOrEmpty(desc, "effect"),
                      {rect.x + rect.w / 2, rect.y + rect.h / 2});
}

void SelectorHouseMedal::Update(int64_t mastering_lvl, LocationLockState state) {
  // A location that can be bought shows the status sprite for -1 whatever its mastering level; the
  // level counts in the other states.
  const bool buyable = state == LocationLockState::COINS || state == LocationLockState::ITEMS;
  image_->SetSprite(buyable
                        ? Locations::GetLocationStatusSprite(-1)
                        : Locations::GetLocationStatusSprite(static_cast<double>(mastering_lvl)));
  image_->SetAlpha(state == LocationLockState::UPDATE ? 0.5 : 1);
}

void SelectorHouseMedal::StartEffect() {
  effect_->Start();
}

// ---------------------------------------------------------------- SelectorHouse

SelectorHouse::SelectorHouse(std::string house_id, HouseCallbacks callbacks)
    : engine::Widget(FieldName(house_id)),
      house_id_(std::move(house_id)),
      callbacks_(std::move(callbacks)) {}

std::shared_ptr<SelectorHouse> SelectorHouse::Make(std::string_view house_id,
                                                   HouseCallbacks callbacks) {
  // The callbacks are checked here, once. The rest of the class calls them without a test, and
  // calling an empty std::function throws.
  Assert(!house_id.empty());
  Assert(callbacks.house.is_locked && callbacks.house.is_hidden &&
         callbacks.house.is_fully_upgraded && callbacks.house.get_badge_level &&
         callbacks.house.open_dialog && callbacks.house.open_not_available &&
         callbacks.progressbar.is_full && callbacks.progressbar.get_value &&
         callbacks.location.get_mastering_level && callbacks.location.get_state);
  auto house =
      engine::detail::MakeUnbuilt<SelectorHouse>(std::string(house_id), std::move(callbacks));
  house->Construct();
  return house;
}

// Starts from the name button in the container and changes the name, and for the building the
// holder too. The names must match the fields set at the end of CreateUIWithDesc; before the
// container exists the holder is null and Required receives no widget.
ControlPlace SelectorHouse::ButtonPlace(MapHouses::HouseButton button) const {
  // The building's tap stands on the house itself, the others in its anchored container.
  const engine::Widget* holder = anchor_.get();
  const char* name = "house_btn";
  if (button == MapHouses::HouseButton::PlateTap) name = "house_touch_btn";
  if (button == MapHouses::HouseButton::Building) {
    holder = this;
    name = "house_big_btn";
  }
  return ControlPlace::Required(holder ? holder->GetField(name) : nullptr, "The house " + house_id_,
                                name);
}

void SelectorHouse::Construct() {
  house_rect_ = Locations::GetHouseRect(house_id_).value_or(engine::Rect{});
  // A house without a rectangle counts as an empty one at the origin. The container is a 10 by 10
  // square around the centre: a house at 100, 200 sized 80 by 60 has its centre at 140, 230, so
  // the container starts at 135, 225.
  const engine::Point centre{house_rect_.x + house_rect_.w / 2, house_rect_.y + house_rect_.h / 2};
  anchor_ = engine::Make<engine::Widget>(id());
  anchor_->SetRect(centre.x - 5, centre.y - 5, 10, 10);
  // The container has to exist before UI::Create, because CreateUIWithDesc attaches the plate, the
  // bar and the medals to it. It is stored as a field and not attached here, and updateControls
  // shows and hides it apart from the house.
  SetField(kBadgeField, anchor_);
  UI::Create(this, RequireUnit(kLayoutUnit));
  Update();
}

bool SelectorHouse::IsEnabled() const {
  // The support switch is tested first and enables every house, even one the location data does
  // not know.
  return Support::AllHousesEnabled() ||
         (Locations::IsValidHouse(house_id_) && Locations::IsHouseEnabled(house_id_));
}

void SelectorHouse::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  const TableRef record = Locations::GetHouseData(house_id_);
  const engine::Lifetime* life = &lifetime();
  // The four tap areas share one handler, and onHouseBtnClick chooses the outcome at the tap;
  // which button was hit makes no difference.
  auto tap = [this] { onHouseBtnClick(); };
  engine::Widget* anchor = anchor_.get();
  const engine::Point corner{house_rect_.x, house_rect_.y};

  // 1. The building's tap area, on the house widget itself.
  engine::Rect touch = house_rect_;
  // A `touch_rect` is used as given, without adding the corner, and replaces the house rectangle
  // for the building's tap area only; the plate, bar and medals still go by the house rectangle.
  if (record && record->RawGet("touch_rect").IsTable())
    touch = makeRect(record->RawGet("touch_rect"));
  SetRect(touch);
  big_btn_ = AddInvisibleButton(this, "house_big_btn", touch, tap, life);
  if (record && record->RawGet("touch_sprite").IsString()) {
    const std::string hit = record->RawGet("touch_sprite").AsString();
    big_btn_->SetSprites("nill_spr", "nill_spr", "nill_spr", "nill_spr", hit);
  }

  // 2-3. The plate and the name button over it.
  const TableRef btn = TableOrEmpty(desc, "house_btn");
  const engine::Point size = PointOf(btn, "size", {140, 80});
  const engine::Rect plate_rect{corner.x, corner.y, size.x, size.y};
  auto plate = engine::Make<engine::Image>("house_nameplate_img");
  plate->SetRect(plate_rect);
  plate->SetMouseTransparent(true);
  plate_ = anchor->Attach(plate);
  name_btn_ = AddInvisibleButton(anchor, "house_btn", plate_rect, tap, life);
  name_btn_->SetText(Locations::GetHouseName(house_id_));
  if (std::optional<std::string> font = Locations::GetHouseNameFont(house_id_))
    name_btn_->SetFont(*font);
  if (Value align = btn->RawGet("alignment"); align.IsString())
    name_btn_->SetAlignment(align.AsString());

  // 4-5. The bar and its percentage, their layout rectangles given from the house's corner.
  const TableRef bar_entry = TableOrEmpty(desc, "house_progress_bar");
  bar_ = GUICreator::AddProgressBar(anchor, "house_progress_bar", bar_entry);
  PlaceFromCorner(bar_, bar_entry, corner);
  SetBarValue(0);
  const TableRef label_entry = TableOrEmpty(desc, "progress_bar_lbl");
  label_ = GUICreator::AddLabel(anchor, "progress_bar_lbl", label_entry);
  PlaceFromCorner(label_, label_entry, corner);

  // 6. The icon, for a house enabled now.
  if (IsEnabled()) {
    const TableRef icon_entry = TableOrEmpty(desc, "house_icon");
    auto icon = std::make_shared<SelectorHouseIconContainer>("house_icon", true);
    const engine::Point offset = PointOf(icon_entry, "offset");
    icon->SetPos(corner.x + offset.x, corner.y + offset.y);
    icon->SetScale(NumberOf(icon_entry, "scale", 1));
    icon->Initialize(house_id_);
    icon_ = anchor->Attach(icon);
  }

  // 7. The medals.
  for (const std::string& location : Locations::GetHouseLocationsList(house_id_)) {
    medals_[location] = anchor->Attach(SelectorHouseMedal::Make(location));
  }

  // 8-9. The taps over the plate and the medal strip, and over the house when not released.
  const double delta = NumberOf(desc, "touch_delta", 15);
  // The area grows upward only: a plate at y 200 and 80 high with a delta of 15 gives y 185 and
  // height 95, so the lower edge stays at 280.
  touch_btn_ = AddInvisibleButton(
      anchor, "house_touch_btn",
      {plate_rect.x, plate_rect.y - delta, plate_rect.w, plate_rect.h + delta}, tap, life);
  not_avail_btn_ = AddInvisibleButton(
      anchor, "house_not_avail_btn",
      {house_rect_.x, house_rect_.y - delta, house_rect_.w, house_rect_.h + delta}, tap, life);

  // 10-11. The effects.
  engine::Point particle{house_rect_.x, house_rect_.y};
  if (record && record->RawGet("particle_pos").IsTable())
    particle = makePoint(record->RawGet("particle_pos"));
  unlock_effect_ =
      AddEffect(anchor, "unlock_effect", TableOrEmpty(desc, "unlock_effect"), particle);
  const TableRef gold = TableOrEmpty(desc, "gold_medal_effect");
  const engine::Point gold_offset = PointOf(gold, "offset");
  gold_effect_ = AddEffect(anchor, "gold_medal_effect", gold,
                           {plate_rect.x + plate_rect.w / 2 + gold_offset.x,
                            plate_rect.y + plate_rect.h / 2 + gold_offset.y});
  SetField("house_big_btn", big_btn_->shared_from_this());
  // The plate's tap is reached from the house as well.
  SetField("house_touch_btn", touch_btn_->shared_from_this());
  anchor->SetField("house_btn", name_btn_->shared_from_this());
  anchor->SetField("house_touch_btn", touch_btn_->shared_from_this());
  anchor->SetField("house_not_avail_btn", not_avail_btn_->shared_from_this());
}

// updateControls has to come last. For a house that is not enabled it hides the bar and swaps in
// the inactive plate, and the plate and bar steps would undo that if they ran after it.
void SelectorHouse::Update() {
  updateMedals();
  const PlateState plate = ReadPlateState();
  updateHouseButton(plate);
  updateProgressBar(plate);
  updateControls();
}

// A locked house never counts as full: the progress test is not even asked for it, so the two
// flags cannot both be true.
SelectorHouse::PlateState SelectorHouse::ReadPlateState() const {
  PlateState plate;
  plate.locked = callbacks_.house.is_locked(house_id_);
  plate.full = !plate.locked && callbacks_.progressbar.is_full(house_id_);
  return plate;
}

void SelectorHouse::updateMedals() {
  for (const std::string& location : Locations::GetHouseLocationsList(house_id_)) {
    auto it = medals_.find(location);
    if (it == medals_.end()) continue;
    it->second->Update(callbacks_.location.get_mastering_level(location),
                       callbacks_.location.get_state(location));
  }
}

// Fill mode, texture size and flip are set again with each sprite. With the fallback sizes a
// texture 70 wide covers the 140 wide plate in two tiles, one the mirror of the other, so the
// sprite needs to hold only half a plate.
void SelectorHouse::SetPlate(const std::string& sprite) {
  const TableRef plate = TableOrEmpty(desc_, "house_nameplate_img");
  const engine::Point tex = PointOf(plate, "tex_size", {70, 80});
  plate_->SetSprite(sprite);
  plate_->SetFillMode(engine::FillMode::MirroredTiled);
  plate_->SetTextureSize(tex.x, tex.y);
  plate_->SetFlip(true, false);
}

// The caption's place is the sum of the house's own offset and the plate's. With the default 0, 16
// and a plate offset of 0, -6 the text moves by 0, 10. A house showing its bar uses
// `with_pb_offset`, the other two cases `offset`.
void SelectorHouse::updateHouseButton(const PlateState& plate) {
  const TableRef btn = TableOrEmpty(desc_, "house_btn");
  const engine::Point text_offset =
      Locations::GetHouseTextOffset(house_id_).value_or(kDefaultTextOffset);
  engine::Point offset;
  if (plate.locked) {
    SetPlate("house_button_spr");
    offset = PointOf(btn, "offset");
  } else if (plate.full) {
    SetPlate("house_button_gold_plus_spr");
    offset = PointOf(btn, "offset");
  } else {
    SetPlate(HousePlateSprite(callbacks_.house.get_badge_level(house_id_)));
    offset = PointOf(btn, "with_pb_offset");
  }
  name_btn_->SetCaptionOffset(text_offset.x + offset.x, text_offset.y + offset.y);
}

namespace {
// `house_pb_settings`: `reroll` (percent) and `fill_time` (the full value per location).
double BarSetting(const char* key) {
  return Balance::GetHouseProgressBarSettings().Get(key).Number().value_or(0);
}
}  // namespace

// Four locations with a `fill_time` of 50 make a full value of 200. A missing setting counts as 0,
// and the full value is then 0 as well.
double SelectorHouse::FullValue() const {
  const double locations = static_cast<double>(Locations::getNumberOfLocationsInHouse(house_id_));
  return locations * BarSetting("fill_time");
}

// Takes a value on the scale of bar_full_, not a percentage, so bar_full_ has to be set first. A
// full value of 0 draws an empty bar and avoids the division.
void SelectorHouse::SetBarValue(double value) {
  bar_value_ = value;
  bar_->SetProgress(bar_full_ > 0 ? bar_value_ / bar_full_ : 0);
}

void SelectorHouse::refreshProgressBar(double p) {
  const double full = FullValue();
  const double reroll = BarSetting("reroll");
  bar_full_ = full;
  // A fill still running would go on moving the bar away from the value set below.
  if (engine::Timer* t = GetTimer(kFillTimer)) t->Stop();
  // The reroll percentage is taken off first and the result kept from going below zero. With p 60,
  // reroll 10 and full 200 the value is 50 * 200 / 100 = 100, half the bar; with p 5 it is 0.
  bar_target_ = std::max(p - reroll, 0.0) * full / 100;
  SetBarValue(bar_target_);
  bar_->SetFrontSprite("house_button_pb_spr");
}

void SelectorHouse::updateProgressBar(const PlateState& plate) {
  if (plate.locked || plate.full) {
    bar_->Hide();
    label_->Hide();
    return;
  }
  const double value = callbacks_.progressbar.get_value(house_id_);
  bar_->Show();
  refreshProgressBar(value);
  label_->Show();
  // The label shows the callback's percentage rounded to a whole number, without the reroll share
  // that refreshProgressBar takes off the bar.
  label_->SetText(fmt::format("{:.0f}%", value));
}

void SelectorHouse::updateControls() {
  if (callbacks_.house.is_hidden(house_id_)) {
    Hide();
    anchor_->Hide();
    return;
  }
  Show();
  anchor_->Show();
  // Switched on for both outcomes and off again below for a house that is not enabled, so a house
  // enabled since the last update gets its buttons back.
  name_btn_->Enable();
  touch_btn_->Enable();
  if (IsEnabled()) {
    big_btn_->Show();
    not_avail_btn_->Hide();
    for (auto& [location, medal] : medals_) medal->Show();
    return;
  }
  big_btn_->Hide();
  bar_->Hide();
  label_->Hide();
  name_btn_->Disable();
  touch_btn_->Disable();
  SetPlate("house_button_inactive_spr");
  not_avail_btn_->Show();
  for (auto& [location, medal] : medals_) medal->Hide();
  name_btn_->SetText("");
}

// Leaves the bar, the medals and the controls as they are. The gold effect is started at every
// call that finds the house fully upgraded, not only at the first.
void SelectorHouse::UpdateBadgeOnly() {
  updateHouseButton(ReadPlateState());
  if (callbacks_.house.is_fully_upgraded(house_id_)) gold_effect_->Start();
}

void SelectorHouse::FillProgressBar(double percent, bool is_limit) {
  const double full = FullValue();
  bar_full_ = full;
  bar_target_ = is_limit ? full : percent * full / 100;
  // The distance is split evenly over kFillMs, so a long and a short fill take the same time. The
  // step is negative when the target lies below the current value.
  fill_step_ = (bar_target_ - bar_value_) * kFillStepMs / kFillMs;
  engine::Timer& timer = AddTimer(kFillTimer);
  timer.SetHandler([this](engine::Timer&) { FillStep(); });
  if (fill_step_ == 0) {
    SetBarValue(bar_target_);
    return;
  }
  timer.Run(kFillStepMs);
}

// The end test follows the step's sign, and the last step lands on the target itself: at 148 with
// a step of 5 and a target of 150, the next value 153 ends the fill at 150. Until then each step
// runs the timer for the following one.
void SelectorHouse::FillStep() {
  const double next = bar_value_ + fill_step_;
  const bool done = fill_step_ > 0 ? next >= bar_target_ : next <= bar_target_;
  SetBarValue(done ? bar_target_ : next);
  if (!done) GetTimer(kFillTimer)->Run(kFillStepMs);
}

void SelectorHouse::startLocationUnlockEffect() {
  unlock_effect_->Start();
}

void SelectorHouse::startMasteringLevelEffect(std::string_view location_id) {
  auto it = medals_.find(std::string(location_id));
  if (it != medals_.end()) it->second->StartEffect();
}

void SelectorHouse::SetTransform(std::function<void()> listener) {
  // The container has no dialog transforms of its own: it fades by its alpha over a second.
  anchor_->Show();
  anchor_->RunAlphaTransform(0, 1, 1000, [listener = std::move(listener)](engine::Widget&) {
    if (listener) listener();
  });
}

void SelectorHouse::onHouseBtnClick() {
  // Asked at the tap, not at the build, so a house enabled since then opens its dialog. The notice
  // for a house not enabled comes without the click sound.
  if (IsEnabled()) {
    engine::PlaySound(kClickSound);
    OpenDialog();
    return;
  }
  callbacks_.house.open_not_available();
}

}  // namespace qm
