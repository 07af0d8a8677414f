// The location card's frame, name plate, event symbol and medal.
#include "game/ui/selectors/location_card_parts.h"

#include <array>
#include <utility>

#include "core/error.h"
#include "engine/device.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_events.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_events.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/selectors/location_locks.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Builds the four widgets laid over a location's card and re-skins them on demand. Each comes from
// its own static Make, keeps a plain pointer to the child it attached, and is refreshed through
// Update: the frame and the medal by level, the name plate by lock state, the event symbol by
// location. The frame finds its sprites through a table of roots indexed by level, which
// MasteringSpriteRoot also offers to the house dialog's decor. Update counts on the children made
// during construction or layout, so Make is the way to get a usable widget.
constexpr std::array<const char*, 9> kRoots = {"metal", "paper",    "wooden",  "bronze",   "silver",
                                               "gold",  "sapphire", "emerald", "taaffeite"};

// Ties a frame piece's layout id to the tail of its sprite name. At level 4 the piece
// "location_up" becomes "sel_loc_dlg_small_frame_silver_up_spr".
struct FramePart {
  const char* id;
  const char* postfix;
};
constexpr FramePart kFrameParts[] = {{"location_up", "_up_spr"},
                                     {"location_center_left", "_center_left_spr"},
                                     {"location_center_right", "_center_right_spr"},
                                     {"location_down", "_down_spr"}};

engine::Point PairOf(const TableRef& entry, const char* key) {
  // An absent key or a value that is not a table gives a default point, so an offset left out of
  // the layout is no error.
  const Value v = entry->RawGet(key);
  return v.IsTable() ? makePoint(v) : engine::Point{};
}

}  // namespace

std::optional<std::string> MasteringSpriteRoot(int64_t level) {
  // The sign is tested before the cast, since -1 as an unsigned index would be huge. Level 8 gives
  // the last root, level 9 none.
  if (level < 0 || level >= static_cast<int64_t>(kRoots.size())) return std::nullopt;
  return kRoots[static_cast<std::size_t>(level)];
}

// ---------------------------------------------------------------- card frame

SelectorLocationObjectBack::SelectorLocationObjectBack(const engine::Rect& card_rect)
    : engine::Widget("location_object_back"), base_rect_(card_rect) {}

std::shared_ptr<SelectorLocationObjectBack> SelectorLocationObjectBack::Make(
    const engine::Rect& card_rect) {
  // The constructor is protected, so std::make_shared cannot reach it and the object is made with
  // new in this static member.
  auto frame =
      std::shared_ptr<SelectorLocationObjectBack>(new SelectorLocationObjectBack(card_rect));
  frame->SetRect(card_rect);
  frame->SetMouseTransparent(true);
  UI::Create(frame.get(), RequireUnit(kLayoutUnit));
  // Has to follow UI::Create, which makes the background whose pieces Update looks up. Level 0
  // dresses the frame in "metal" until the card's own level is known.
  frame->Update(0);
  return frame;
}

std::string SelectorLocationObjectBack::GetPartSprite(std::string_view part_id, int64_t level) {
  // An empty id is a caller's mistake, while an unknown id is answered below with an empty name.
  Assert(!part_id.empty());
  const std::optional<std::string> root = MasteringSpriteRoot(level);
  for (const FramePart& part : kFrameParts)
    if (part_id == part.id && root) return "sel_loc_dlg_small_frame_" + *root + part.postfix;
  return "";
}

void SelectorLocationObjectBack::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // The layered frame: the invisible back takes the card's place and size, and the four frame
  // pieces lock onto its top. The layout's parts are the unit's own, so the card changes a copy
  // of the back's entry and shares the others.
  const TableRef parts = Table::New();
  for (const Value& part : TableOrEmpty(desc, "background")->ListPart()) {
    const Table* record = part.TablePtr();
    // Entries that are not tables, or whose id is absent or different, are passed on as they are
    // and in their old order.
    if (!record || record->RawGet("id").String() != "back_img") {
      parts->Append(part);
      continue;
    }
    const TableRef back = DeepCopy(part.AsTable());
    // The back's position is set to 0, 0 because the whole background is placed on the card below.
    // For a card of 120 by 160 at 30, 40 the entry gets size 120, 160, and the 30, 40 comes from
    // base_rect_.
    if (Table* d = back->RawGet(1).TablePtr()) {
      d->RawSet(Value("pos"), Value(Table::List({0, 0})));
      d->RawSet(Value("size"), Value(Table::List({base_rect_.w, base_rect_.h})));
    }
    parts->Append(Value(back));
  }
  auto background = DynamicComplexBackground::Make("background", parts);
  background->SetRect(base_rect_);
  background->EnableOffset(false);
  background->SetMouseTransparent(true);
  background_ = Attach(background);
  SetField("background", background);
  background_->Update();
  // The pieces found are put under their ids as fields of the frame, so they can be reached by
  // name. An id without a widget is skipped and gets no field.
  for (const char* id : {"back_img", "location_up", "location_center_left", "location_center_right",
                         "location_down"})
    if (engine::Widget* widget = background_->GetPartWidget(id)) {
      widget->SetMouseTransparent(true);
      SetField(id, widget->shared_from_this());
    }
}

engine::Image* SelectorLocationObjectBack::part(std::string_view part_id) const {
  // None is returned for a missing background, for an unknown id and also for a part whose widget
  // is not an image.
  return background_ ? dynamic_cast<engine::Image*>(background_->GetPartWidget(part_id)) : nullptr;
}

void SelectorLocationObjectBack::Update(int64_t level) {
  for (const FramePart& p : kFrameParts)
    if (engine::Image* image = part(p.id)) image->SetSprite(GetPartSprite(p.id, level));
}

// ---------------------------------------------------------------- name plate

SelectorLocationName::SelectorLocationName(std::size_t index, const engine::Rect& container_rect,
                                           std::string access_key)
    : engine::Widget("selector_location_name_" + std::to_string(index)),
      index_(index),
      container_rect_(container_rect),
      access_key_(std::move(access_key)) {
  // The index counts from 1. The layout step works with index_ - 1, which for an index of 0 would
  // wrap round to a huge unsigned number.
  Assert(index >= 1);
  Assert(access_key_ == SaveAccessKey::USER || access_key_ == SaveAccessKey::FRIEND);
}

std::shared_ptr<SelectorLocationName> SelectorLocationName::Make(std::size_t index,
                                                                 const engine::Rect& container_rect,
                                                                 std::string access_key) {
  auto plate = std::shared_ptr<SelectorLocationName>(
      new SelectorLocationName(index, container_rect, std::move(access_key)));
  UI::Create(plate.get(), RequireUnit(kLayoutUnit));
  // The plate has no text yet, so it stays hidden until Update finds a state in which the name is
  // shown.
  plate->Hide();
  return plate;
}

void SelectorLocationName::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef back = TableOrEmpty(desc, "location_back");
  const engine::Point offset = PairOf(back, "cnt_offset");
  // This rect does two jobs: x and y are the distance from one card to the next, w and h the
  // plate's own size. With a container at x 100, an offset of 10 and a step of 150, plate 3 lies
  // at 100 + 10 + 150 * 2 = 410.
  const engine::Rect step = makeRect(back->RawGet("rect"));
  const double i = static_cast<double>(index_ - 1);
  SetRect(container_rect_.x + offset.x + step.x * i, container_rect_.y + offset.y + step.y * i,
          step.w, step.h);
  SetMouseTransparent(true);
  const TableRef entry = TableOrEmpty(desc, "name_lbl");
  auto label = engine::Make<engine::Label>("name_lbl");
  const engine::Rect r = makeRect(entry->RawGet("rect"));
  // The layout gives the label's place relative to the plate, so the plate's own rect must be set
  // before x() and y() are added here.
  label->SetRect(x() + r.x, y() + r.y, r.w, r.h);
  // Kept beyond the layout step because Update needs it to undo another location's font.
  layout_font_ = entry->RawGet("font").String().value_or("loc_common_lbl_fnt");
  label->SetFont(layout_font_);
  label->SetAlignment("LEFT|MIDDLE");
  label->SetMouseTransparent(true);
  SetField("name_lbl", label);
  name_lbl_ = Attach(label);
}

void SelectorLocationName::Update(std::string_view location_id) {
  Assert(!location_id.empty());
  const LocationLockState state = LocationStateFor(access_key_, location_id);
  if (state != LocationLockState::OPEN && state != LocationLockState::ITEMS &&
      state != LocationLockState::COINS) {
    Hide();
    return;
  }
  // The font is set on every showing. Otherwise a plate that once showed a location with a font
  // override would keep that font for the next one.
  name_lbl_->SetFont(CommonLocations::GetLocationFontOverride(location_id).value_or(layout_font_));
  name_lbl_->SetText(CommonLocations::GetLocationName(location_id));
  Show();
}

// ---------------------------------------------------------------- event symbol

namespace {
constexpr std::pair<SelectorSkins, const char*> kEventSprites[] = {
    {SelectorSkins::WINTER, "time_event_christmas_symbol_spr"},
    {SelectorSkins::SPRING, "time_event_spring_symbol_spr"},
    {SelectorSkins::CIRCUS, "time_event_circus_symbol_spr"},
    {SelectorSkins::SUMMER, "time_event_summer_symbol_spr"},
    {SelectorSkins::HARVEST, "time_event_harvest_symbol_spr"},
    {SelectorSkins::HALLOWEEN, "time_event_halloween_symbol_spr"},
    {SelectorSkins::FESTIVAL, "time_event_city_festival_symbol_spr"},
};
}  // namespace

std::string SelectorLocationEventIcon::EventSprite(std::string_view skin_id) {
  // The skin id is the enum's number written as text, so both sides are compared as strings. An id
  // that matches no entry falls through to the blank sprite name.
  for (const auto& [skin, sprite] : kEventSprites)
    if (std::to_string(static_cast<int>(skin)) == skin_id) return sprite;
  return "nill_spr";
}

SelectorLocationEventIcon::SelectorLocationEventIcon(const engine::Rect& card_rect)
    : engine::Widget("location_event_icon") {
  SetRect(card_rect);
  SetMouseTransparent(true);
  // The running event is read once, here. Update only compares against the location kept now, so a
  // change of event needs a new widget.
  const std::optional<SelectorSkins> event = User::GetCurrentEventId();
  if (event) event_location_ = Balance::GetEventLocationId(*event);
  const double side = engine::IsSmartphone() ? 20 : 40;
  auto icon = engine::Make<engine::Image>(
      "icon_img", event ? EventSprite(std::to_string(static_cast<int>(*event))) : "nill_spr");
  // Places the symbol in the top right corner with a margin of half its side. On a card 200 wide
  // at x 0 with a side of 40 it starts at 200 - 60 = 140 and ends at 180, 20 short of the edge.
  icon->SetRect(card_rect.x + card_rect.w - side * 1.5, card_rect.y + side * 0.5, side, side);
  icon->SetMouseTransparent(true);
  SetField("icon_img", icon);
  icon_img_ = Attach(icon);
}

std::shared_ptr<SelectorLocationEventIcon> SelectorLocationEventIcon::Make(
    const engine::Rect& card_rect) {
  return std::shared_ptr<SelectorLocationEventIcon>(new SelectorLocationEventIcon(card_rect));
}

void SelectorLocationEventIcon::Update(std::string_view location_id) {
  Assert(!location_id.empty());
  // Without a running event there is no location to match, and the symbol stays hidden for every
  // card.
  SetVisible(event_location_ && *event_location_ == location_id);
}

// ---------------------------------------------------------------- medal

LocationMasteringGoal::LocationMasteringGoal(engine::Point top_left)
    : engine::Widget("mastering_goal") {
  const double side = engine::IsSmartphone() ? 18 : 32;
  SetRect(top_left.x, top_left.y, side, side);
  SetMouseTransparent(true);
  auto image = engine::Make<engine::Image>("reward_img", Locations::GetLocationBigStatusSprite(0));
  // The image takes the widget's full rect, so SetRect above must come first.
  image->SetRect(rect());
  image->SetMouseTransparent(true);
  SetField("reward_img", image);
  reward_img_ = Attach(image);
}

std::shared_ptr<LocationMasteringGoal> LocationMasteringGoal::Make(engine::Point top_left) {
  return std::shared_ptr<LocationMasteringGoal>(new LocationMasteringGoal(top_left));
}

void LocationMasteringGoal::Update(int64_t level) {
  // The test has no lower bound: a negative level is handed to GetLocationBigStatusSprite as it
  // is.
  if (level <= static_cast<int64_t>(HOMastering::GoldPlus))
    reward_img_->SetSprite(Locations::GetLocationBigStatusSprite(static_cast<double>(level)));
}

}  // namespace qm
