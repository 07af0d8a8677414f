// The location card of the house dialog.
#include "game/ui/selectors/location_object.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/support/support_values.h"
#include "game/common/utils/geometry_functions.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_locations.h"
#include "game/data/items_data/house_mastering_data.h"
#include "game/data/items_data/locations.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/managers/screen_manager.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_scene_regime.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/selectors/location_dialog.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

constexpr const char* kClickSound = "all_button_click_snd";

// Levels outside 0 to 8 take the nearest end, so 12 is looked up as 8 and -1 as 0. A level without
// a sprite root falls back to "metal", so the callers always get a usable name part.
std::string FrameRoot(int64_t level) {
  return MasteringSpriteRoot(std::clamp<int64_t>(level, 0, 8)).value_or("metal");
}

// Zero gives an empty text rather than "+0", which also clears a bonus left in the label by an
// earlier refresh. The value is cut to a whole number: 12.7 shows as "+12".
std::string Bonus(double value) {
  return value == 0 ? std::string() : SafeFormat("+%s", static_cast<int64_t>(value));
}

}  // namespace

std::string LocationObject::PictureFrameSprite(int64_t level) {
  return "play_btn_" + FrameRoot(std::max<int64_t>(level, 1)) + "_img_spr";
}

// Level 0 and below use the plain sprite name with no root in it, so FrameRoot is asked only from
// level 1 up. ProgressCoverSprite splits the levels in the same way, which keeps the bar and its
// cover matched.
std::string LocationObject::ProgressBarSprite(int64_t level) {
  return level <= 0 ? "complete_level_progress_bar_spr"
                    : "complete_level_progress_bar_" + FrameRoot(level) + "_spr";
}

std::string LocationObject::ProgressCoverSprite(int64_t level) {
  return level <= 0 ? "complete_level_progress_panel_cover_spr"
                    : "complete_level_progress_panel_cover_" + FrameRoot(level) + "_spr";
}

LocationObject::LocationObject(std::size_t index, const engine::Rect& container_rect,
                               MapHouses* map)
    : engine::Widget("location_object_" + std::to_string(index)),
      index_(index),
      container_rect_(container_rect),
      map_(map) {
  // Indexes count from 1. The layout subtracts 1 from this unsigned value, so an index of 0 would
  // wrap to a huge number and place the card far away.
  Assert(index >= 1);
}

TableRef LocationObject::RequireCardLayout() {
  return RequireUnit(kLayoutUnit);
}

// Only this way of making a card insists on a map; the constructor accepts none. The widgets are
// built in Finish, after construction, so a virtual call made while building, such as
// CheckMarkEntry, reaches the derived card's version.
std::shared_ptr<LocationObject> LocationObject::Make(std::size_t index,
                                                     const engine::Rect& container_rect,
                                                     MapHouses* map) {
  Assert(map != nullptr);
  return Finish(std::shared_ptr<LocationObject>(new LocationObject(index, container_rect, map)));
}

// Turns a layout entry's rectangle, given relative to the card, into the coordinates of the card
// itself. It reads x() and y(), so the card's own rectangle must be set first. An entry without a
// rectangle yields an empty one at the card's corner.
engine::Rect LocationObject::Part(const TableRef& desc, const char* id) const {
  const Value r = TableOrEmpty(desc, id)->RawGet("rect");
  if (!r.IsTable()) return {x(), y(), 0, 0};
  const engine::Rect rel = makeRect(r);
  return {x() + rel.x, y() + rel.y, rel.w, rel.h};
}

void LocationObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  // Kept for later refreshes: CheckMarkSprite and UpdateProgress read sprites from it long after
  // the build.
  desc_ = desc;
  const TableRef back = TableOrEmpty(desc, "location_back");
  // The x and y of this rectangle are the step from one card to the next, not a position; only its
  // width and height are the card's size. With a container at x 100, an offset of 10 and a step of
  // 200, card 3 lies at 100 + 10 + 200 * 2 = 510.
  const engine::Rect step = makeRect(back->RawGet("rect"));
  const engine::Point offset = makePoint(back->RawGet("cnt_offset"));
  const double i = static_cast<double>(index_ - 1);
  // This has to come before any child is made, because Part places the children from the card's
  // position.
  SetRect(container_rect_.x + offset.x + step.x * i, container_rect_.y + offset.y + step.y * i,
          step.w, step.h);
  const engine::Rect card = rect();

  // Widgets on the hide list are switched together by showDisabledObjects. The list holds plain
  // pointers, so a listed child must stay attached for as long as the card may be updated.
  auto keep = [this](engine::Widget* w, bool hide_list) {
    if (hide_list) widgets_disable_.push_back(w);
    return w;
  };
  // Builds a picture from the layout entry of the same name, registers it as a field under that
  // name and attaches it. An entry without a sprite gets "nill_spr", and the picture lets the
  // mouse through so that it does not take taps from the play button.
  auto image = [&](const char* id, bool hide_list) {
    auto made = engine::Make<engine::Image>(
        id, TableOrEmpty(desc, id)->RawGet("sprite").String().value_or("nill_spr"));
    made->SetRect(Part(desc, id));
    made->SetMouseTransparent(true);
    SetField(id, made);
    keep(Attach(made), hide_list);
    return static_cast<engine::Image*>(made.get());
  };
  auto label = [&](const char* id, bool hide_list) {
    auto made = engine::Make<engine::Label>(id);
    const TableRef entry = TableOrEmpty(desc, id);
    made->SetRect(Part(desc, id));
    made->SetFont(entry->RawGet("font").String().value_or("loc_common_lbl_fnt"));
    made->SetAlignment(entry->RawGet("alignment").String().value_or("LEFT|MIDDLE"));
    // The layout holds a text key, not the text itself; a label without one stays empty until a
    // refresh fills it.
    if (std::optional<std::string> text = entry->RawGet("text").String())
      made->SetText(GetString(*text));
    made->SetMouseTransparent(true);
    SetField(id, made);
    keep(Attach(made), hide_list);
    return static_cast<engine::Label*>(made.get());
  };

  auto backdrop = engine::Make<engine::Image>(
      "location_back_img",
      TableOrEmpty(desc, "background")->RawGet("sprite").String().value_or("nill_spr"));
  backdrop->SetRect(card);
  backdrop->SetMouseTransparent(true);
  SetField("location_back_img", backdrop);
  Attach(backdrop);
  std::shared_ptr<SelectorLocationObjectBack> frame = SelectorLocationObjectBack::Make(card);
  SetField("location_back", frame);
  back_ = Attach(frame);
  std::shared_ptr<TransitionCostObject> cost = TransitionCostObject::Make(card);
  SetField("transition_cost_obj", cost);
  cost_ = Attach(cost);
  widgets_disable_.push_back(cost_);
  label("reward_lbl", true);
  image("money_img", true);
  money_reward_lbl_ = label("money_reward_lbl", true);
  money_bonus_lbl_ = label("money_bonus_reward_lbl", true);
  image("exp_img", true);
  exp_reward_lbl_ = label("exp_reward_lbl", true);
  exp_bonus_lbl_ = label("exp_bonus_reward_lbl", true);
  exp_bonus_lbl_->Hide();
  label("mastering_lbl", true);
  rank_lbl_ = label("rank_lbl", true);
  bar_back_ = image("progress_bar_back_spr", true);
  bar_back_->SetSprite("complete_level_progress_panel_spr");
  auto bar = engine::Make<engine::ProgressBar>("loc_exp_pb");
  bar->SetRect(Part(desc, "loc_exp_pb"));
  bar->SetBackSprite("nill_spr");
  bar->SetFrontSprite(ProgressBarSprite(0));
  bar->SetMouseTransparent(true);
  SetField("loc_exp_pb", bar);
  bar_ = Attach(bar);
  widgets_disable_.push_back(bar_);
  bar_cover_ = image("progress_bar_frame_spr", true);
  final_back_ = image("final_mastering_reward_back", true);
  final_img_ = image("final_mastering_reward_img", true);
  final_quantity_ = label("final_mastering_reward_quantity", true);
  // An offset that is missing or has no list entries counts as 0, 0, which puts the medal at the
  // card's corner.
  const engine::Point goal =
      makePoint(TableOrEmpty(TableOrEmpty(desc, "goal_position"), "offset")->Length() > 0
                    ? TableOrEmpty(desc, "goal_position")->RawGet("offset")
                    : Value(Table::List({0.0, 0.0})));
  std::shared_ptr<LocationMasteringGoal> medal =
      LocationMasteringGoal::Make({card.x + goal.x, card.y + goal.y});
  SetField("mastering_goal", medal);
  goal_ = Attach(medal);
  widgets_disable_.push_back(goal_);
  percent_lbl_ = label("loc_exp_lbl", true);
  picture_ = image("location_play_img", true);
  mode_img_ = image("ho_mode_img", true);
  std::shared_ptr<SelectorLocationEventIcon> icon = SelectorLocationEventIcon::Make(card);
  SetField("location_event_type_img", icon);
  event_icon_ = Attach(icon);
  widgets_disable_.push_back(event_icon_);
  // The frame stays off the hide list, so it remains visible on a locked card while the parts
  // inside it are hidden.
  picture_frame_ = image("location_image_frame", false);
  picture_frame_->SetFillMode(engine::FillMode::MirroredTiled);
  const Value tex = TableOrEmpty(desc, "location_image_frame")->RawGet("tex_size");
  if (tex.IsTable()) {
    const engine::Point size = makePoint(tex);
    picture_frame_->SetTextureSize(size.x, size.y);
  }
  picture_frame_->SetFlip(true, false);
  check_mark_ = image(CheckMarkEntry(), true);
  // The mark is registered a second time under a fixed name, because the name of its layout entry
  // depends on CheckMarkEntry, which a derived card may override.
  SetField("check_mark", check_mark_->shared_from_this());
  auto button = engine::Make<engine::Button>("location_btn");
  const TableRef btn = TableOrEmpty(desc, "location_btn");
  button->SetRect(Part(desc, "location_btn"));
  // Over the picture, with the play badge in its corner; it shows on open cards only.
  button->SetSprites("location_play_btn_up_spr", "location_play_btn_over_spr",
                     "location_play_btn_down_spr", "location_play_btn_up_spr",
                     "location_play_btn_up_spr");
  // The handler captures the card, so it is tied to the card's lifetime; the mouse listener below
  // is bound in the same way.
  button->OnClick([this](const engine::Event&) { onLocationButtonClick(); }, &lifetime());
  button->SetMouseTracking(true);
  button->AddListener(
      engine::kEventMouseMove,
      [this](const engine::Event& event) {
        // Until the first Update there is no location, and so no sprite to look up.
        if (location_id_.empty()) return;
        picture_->SetSprite(IsTrue(event.value)
                                ? CommonLocations::GetLocationOverSprite(location_id_)
                                : CommonLocations::GetLocationSprite(location_id_));
      },
      &lifetime());
  SetField("location_btn", button);
  location_btn_ = Attach(button);
  widgets_disable_.push_back(location_btn_);
}

LocationLockState LocationObject::getLocationState() const {
  return User::GetLocationState(location_id_);
}

// A location with no stored level counts as level 0. The refresh reads the level through this
// virtual method, so a derived card can supply another player's level.
int64_t LocationObject::getLocationMasteringLevel() const {
  return User::GetLocationMasteringLevelUnsafe(location_id_).value_or(0);
}

double LocationObject::calculateLocationExp() const {
  return User::CalculateLocationExp(location_id_);
}

double LocationObject::getMasteringSubLevel() const {
  return User::GetMasteringSubLevel(location_id_);
}

int64_t LocationObject::getLastMasteringRewardIndex() const {
  return User::GetLastMasteringRewardIndex(location_id_);
}

// Gives every listed widget the same visibility and so overwrites what was set on it singly.
// Exceptions have to be made after this call, as Update does.
void LocationObject::showDisabledObjects(bool show) {
  for (engine::Widget* w : widgets_disable_) w->SetVisible(show);
}

void LocationObject::Update(std::string_view location_id) {
  Assert(!location_id.empty());
  location_id_ = std::string(location_id);
  const LocationLockState state = getLocationState();
  // An open card shows all its listed parts and any other state hides them. The order matters: the
  // block below shows some parts again, and updateUI then settles the check mark by its own rule.
  showDisabledObjects(state == LocationLockState::OPEN);
  // A location locked by items or coins still shows its picture, scene mode and entry cost, while
  // the rewards, progress and play button stay hidden.
  if (state == LocationLockState::ITEMS || state == LocationLockState::COINS) {
    back_->Show();
    cost_->Show();
    mode_img_->Show();
    picture_->Show();
  }
  updateUI();
}

// Refreshes the parts from the stored location, so location_id_ must be set first. The mastery
// level is read once and handed on, which keeps the medal, rank, frame and progress bar on the
// same level.
void LocationObject::updateUI() {
  const int64_t level = getLocationMasteringLevel();
  back_->Update(level);
  goal_->Update(level);
  rank_lbl_->SetText(HouseMastering::LocationRankName(static_cast<double>(level)));
  if (!Locations::IsPuzzle(location_id_)) mode_img_->SetSprite(getHOModeIconSprite());
  UpdateFinalReward(level);
  picture_->SetSprite(CommonLocations::GetLocationSprite(location_id_));
  picture_frame_->SetSprite(PictureFrameSprite(level));
  UpdateProgress(level);
  UpdateRewardLabels();
  cost_->SetMode(Balance::DoUseHOAdditionalCost(location_id_) ? TransitionCostObject::Modes::Two
                                                              : TransitionCostObject::Modes::One);
  cost_->Update(location_id_);
  event_icon_->Update(location_id_);
  updateCheckMark();
}

std::string LocationObject::getHOModeIconSprite() const {
  return User::getHOModeIconSprite(location_id_);
}

// Falls back to "nill_spr" both when the entry has no sprite table and when the table lacks the
// asked state.
std::string LocationObject::CheckMarkSprite(const char* state) const {
  const Value sprites = TableOrEmpty(desc_, CheckMarkEntry())->RawGet("sprites");
  if (!sprites.IsTable()) return "nill_spr";
  return sprites.AsTable()->RawGet(state).String().value_or("nill_spr");
}

void LocationObject::updateCheckMark() {
  // The boost mark ignores the lock state.
  if (User::IsLocationBoosted(location_id_)) {
    check_mark_->Show();
    check_mark_->SetSprite(CheckMarkSprite("on"));
  } else {
    check_mark_->Hide();
  }
}

void LocationObject::UpdateProgress(int64_t level) {
  const Balance::Ref settings = Balance::GetLocationProgressBarSettings();
  const double reroll = settings.Get(Value("reroll")).Number().value_or(0);
  // Kept in the card because FillProgressBar must scale its value by the same factor.
  fill_time_ = settings.Get(Value("fill_time")).Number().value_or(0);
  const double maximum = Balance::GetLocationMaximumProgressBarValue();
  const double exp = calculateLocationExp();
  // Each progress unit takes `fill_time` seconds to fill, so the whole bar takes M × fill_time.
  const double full = maximum * fill_time_;
  bar_->SetMaxValue(full);
  bar_->SetFillTime(full * 1000);
  // With a maximum of 100, a fill time of 0.05, a reroll of 10 and 40 experience, the bar runs to
  // 5 and stands at (40 - 10) * 0.05 = 1.5, which is 30 percent. Experience below the reroll shows
  // an empty bar, not a negative value.
  bar_->SetValue(std::max(0.0, exp - reroll) * fill_time_);
  const double sub = getMasteringSubLevel();
  const double subs = Balance::GetNumberOfMasteringSubLevels(location_id_, level).value_or(1);
  // The percentage comes from the mastery sub-levels, not from the bar's value, so the two need
  // not agree. It is rounded down: 3 of 7 gives 42, and 100 appears only when all are reached. A
  // count of zero gives 0 instead of a division by zero.
  const int64_t percent = subs > 0 ? static_cast<int64_t>(std::floor(sub / subs * 100)) : 0;
  percent_lbl_->SetText(SafeFormat("%s%%", percent));
  bar_->SetFrontSprite(ProgressBarSprite(level));
  bar_cover_->SetSprite(ProgressCoverSprite(level));
  bar_back_->SetSprite("complete_level_progress_panel_spr");
  // The backing of the final reward appears from GoldPlus up, the same threshold by which
  // UpdateFinalReward shows the quantity.
  final_back_->SetSprite(level >= static_cast<int64_t>(HOMastering::GoldPlus)
                             ? TableOrEmpty(desc_, "final_mastering_reward_back")
                                   ->RawGet("sprite")
                                   .String()
                                   .value_or("nill_spr")
                             : std::string("nill_spr"));
}

void LocationObject::FillProgressBar(double value) {
  // The bar counts in seconds, so the value is scaled as in UpdateProgress, but no reroll is
  // subtracted here. The factor is 0 until the first refresh has read it.
  bar_->FillTo(value * fill_time_);
}

// The base award and the friend bonus go to separate labels. Without a boost both bonuses stay 0
// and their labels are emptied, so nothing remains from a location shown before.
void LocationObject::UpdateRewardLabels() {
  const int64_t level = User::GetMasteringLvlValue(location_id_).value_or(0);
  const Balance::LocationAward award = Balance::GetLocationAward(location_id_, level);
  double exp_bonus = 0;
  double money_bonus = 0;
  if (User::IsLocationBoosted(location_id_)) {
    const Balance::FriendAward bonus = Balance::GetLocationBonusAwardByFriend(location_id_, level);
    exp_bonus = bonus.experience.value_or(0);
    money_bonus = bonus.money.value_or(0);
  }
  exp_reward_lbl_->SetText(SafeFormat("%d", static_cast<int64_t>(award.experience.value_or(0))));
  money_reward_lbl_->SetText(SafeFormat("%d", static_cast<int64_t>(award.money.value_or(0))));
  money_bonus_lbl_->SetText(Bonus(money_bonus));
  exp_bonus_lbl_->SetText(Bonus(exp_bonus));
}

void LocationObject::UpdateFinalReward(int64_t level) {
  if (level < static_cast<int64_t>(HOMastering::GoldPlus)) {
    final_quantity_->SetText("");
    return;
  }
  const std::vector<Balance::Ref> list =
      Balance::GetCompleteMasteringRewardList(location_id_).List();
  if (list.empty()) return;
  // Picks the reward after the last one given and starts over past the end. In a list of three, a
  // last index of 2 gives the third entry, while 3 gives 4, which wraps to the first.
  std::size_t i = static_cast<std::size_t>(getLastMasteringRewardIndex()) + 1;
  if (i > list.size()) i = 1;
  const Balance::Ref& entry = list[i - 1];
  const std::string item = entry.Get(Value("item_id")).String().value_or("");
  final_img_->SetSprite(CommonItems::GetItemSprite(item).value_or("nill_spr"));
  final_quantity_->SetText(SafeFormat(
      "x%d", static_cast<int64_t>(entry.Get(Value("item_quantity")).Number().value_or(0))));
}

void LocationObject::updateAmuletProfit(const std::vector<std::string>& amulet_types,
                                        const std::string& state) {
  // An amulet may change before the card has been given a location; there is nothing to
  // recalculate then.
  if (location_id_.empty()) return;
  if (state == "Add") {
    UpdateRewardLabels();
  } else if (state == "Delete") {
    // Both changes recompute the reward labels, but only a deletion also has to take the amulet's
    // profit out of the entry cost. Any other state text is ignored.
    UpdateRewardLabels();
    cost_->RemoveAmuletProfit(amulet_types, location_id_);
  }
}

namespace {

// The tester's god mode, entered with the cost paid: the house dialog closes as for a scene and the
// god-mode screen completes the location instead.
void EnterGodMode(MapHouses& map, std::string location_id) {
  // The dialog is closed only when the location's house is known; the screen change happens either
  // way. The id is passed by value, so it does not depend on the card once the dialog closes.
  if (std::optional<Locations::HouseOfLocation> home = Locations::GetHouseId(location_id))
    map.CloseHouseDialog(home->house_id);
  // Stored before the fade starts, so the location is already set when the god-mode screen opens.
  Support::SetQuickLocationCompleteId(std::move(location_id));
  ScreenManager::Fade(SupportLocationsId::GodModeScreen);
}

}  // namespace

void LocationObject::onLocationButtonClick() {
  // A card without a map enters no scene, and a hidden button means the entry was already paid or
  // the card is not open.
  if (!location_id_.empty() && location_btn_->IsShown() && map_) {
    // This call both takes the cost and tells whether it succeeded, so it stands behind all other
    // checks and must run once per entry. When it fails, the button stays visible and the player
    // can tap again.
    if (map_->withdrawEnergyHO(location_id_)) {
      // Paid once: the button takes no further tap until the card is refreshed again.
      location_btn_->Hide();
      if (Support::QuickLocationComplete())
        EnterGodMode(*map_, location_id_);
      else
        map_->FadeToLocation(location_id_);
    }
  }
  // The click sounds on every tap, even when the entry was refused.
  engine::PlaySound(kClickSound);
}

}  // namespace qm
