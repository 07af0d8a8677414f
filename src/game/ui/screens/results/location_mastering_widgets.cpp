// The result dialogs' medal, rank, mastery bar and final-level reward badge.
#include "game/ui/screens/results/location_mastering_widgets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/error.h"
#include "core/number_text.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_locations.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_mastery.h"
#include "game/profile/user/user_session.h"
#include "game/rules/screens/results/location_mastering_reward_manager.h"

namespace qm {

namespace LocationMastering {

// Turns a location's mastery level into the look of the result widgets: medal sprite, rank text,
// bar sprites and fonts, and the reward badge. The sprites and rank text come through this lookup,
// which clamps the level to 0..`kTopRow`, so levels past the top share the last row. The bar owns
// the badge and passes its level changes on to it. Its path is `Initialize` for the stored
// progress, `StartFill` for the gain, and, when `IsOverfill` holds, `OnOverfill`, whose timer
// leads to `ContinueOverfill`. Level and points are read afresh from the user's profile at each
// step, with `fill_value_` added on top.
TableRef LevelRow(int64_t level) {
  const TableRef levels = LayoutFields::TableOrEmpty(RequireUnit(kLayoutUnit), "levels");
  const int64_t row = std::clamp<int64_t>(level, 0, kTopRow);
  return LayoutFields::TableOrEmpty(levels, Value(row));
}

// Rounds down, so 100 appears only once the level is full: 199 of 200 gives 99, and 7 of 9 gives
// 77. Larger amounts are capped at 100, and a count of zero or less, or NaN, gives 0 instead of a
// division by zero.
double Percent(double x, double n) {
  if (!(n > 0)) return 0;
  return std::min(100.0, std::floor(x / n * 100));
}

}  // namespace LocationMastering

namespace {

using LayoutFields::TableOrEmpty;

TableRef Layout() {
  return RequireUnit(LocationMastering::kLayoutUnit);
}

// A missing key or a value that is not a string becomes an empty string.
std::string RowText(int64_t level, const char* key) {
  return LocationMastering::LevelRow(level)->Get(key).String().value_or("");
}

// Level 0 stands in when there is no current screen, its id is empty, or no mastery level is
// recorded for it.
int64_t CurrentLocationLevel() {
  std::optional<std::string> location = User::GetCurrentScreenId();
  if (!location || location->empty()) return 0;
  return User::GetMasteringLvlValue(*location).value_or(0);
}

}  // namespace

// ---- medal

LocationMasteringMedalObject::LocationMasteringMedalObject() : Widget(kId) {}

std::shared_ptr<LocationMasteringMedalObject> LocationMasteringMedalObject::Make() {
  std::shared_ptr<LocationMasteringMedalObject> medal(new LocationMasteringMedalObject());
  UI::Create(medal.get(), Layout());
  return medal;
}

void LocationMasteringMedalObject::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  medal_img_ = GUICreator::AddImage(this, "medal_img", TableOrEmpty(desc, "medal_img"));
  const TableRef shine = TableOrEmpty(desc, "shining_effect");
  // Does not loop and is stopped after the build, so the shine plays once for each `StartEffect`.
  shining_effect_ = GUICreator::AddEmitter(this, "shining_effect",
                                           Table::Map({{"effect", kShineEffect},
                                                       {"loop", false},
                                                       {"pos", shine->Get("pos")},
                                                       {"scale", shine->Get("scale")}}));
  shining_effect_->Stop();
  SetField("medal_img", medal_img_->shared_from_this());
  SetField("shining_effect", shining_effect_->shared_from_this());
}

// With no level given, the medal follows the current screen's location. An explicit 0 is kept as
// 0, since only an empty optional falls back.
void LocationMasteringMedalObject::Update(std::optional<int64_t> mastering_level) {
  medal_img_->SetSprite(RowText(mastering_level.value_or(CurrentLocationLevel()), "medal"));
}

void LocationMasteringMedalObject::StartEffect() {
  shining_effect_->SetEffect(kShineEffect, false);
  shining_effect_->Start();
}

// ---- rank

LocationRankObject::LocationRankObject() : Widget(kId) {}

std::shared_ptr<LocationRankObject> LocationRankObject::Make() {
  std::shared_ptr<LocationRankObject> rank(new LocationRankObject());
  UI::Create(rank.get(), Layout());
  return rank;
}

void LocationRankObject::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  rank_lbl_ = GUICreator::AddLabel(this, "rank_lbl", TableOrEmpty(desc, "rank_lbl"));
  rank_lbl_->SetAlignment("LEFT|MIDDLE");
  SetField("rank_lbl", rank_lbl_->shared_from_this());
}

// The layout row holds a string key, not the text itself; the key is looked up in the "other"
// group.
void LocationRankObject::Update(std::optional<int64_t> mastering_level) {
  rank_lbl_->SetText(
      GetString("other", RowText(mastering_level.value_or(CurrentLocationLevel()), "rank")));
}

// ---- the final-level reward badge

LocationCompleteItemRewardObject::LocationCompleteItemRewardObject(std::string location_id)
    : Widget(kId), location_id_(std::move(location_id)) {}

std::shared_ptr<LocationCompleteItemRewardObject> LocationCompleteItemRewardObject::Make(
    std::string location_id) {
  std::shared_ptr<LocationCompleteItemRewardObject> badge(
      new LocationCompleteItemRewardObject(std::move(location_id)));
  UI::Create(badge.get(), Layout());
  return badge;
}

void LocationCompleteItemRewardObject::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  const TableRef badge = TableOrEmpty(desc, "badge");
  const std::string back =
      RequireUnit(LocationMastering::kLayoutUnit)->Get("badge_spr").String().value_or("");
  back_img_ = GUICreator::AddImage(
      this, "back_img",
      Table::Map({{"rect", TableOrEmpty(badge, "back_img")->Get("rect")}, {"sprite", back}}));
  reward_img_ = GUICreator::AddImage(this, "reward_img", TableOrEmpty(badge, "reward_img"));
  quantity_lbl_ = GUICreator::AddLabel(this, "quantity_lbl", TableOrEmpty(badge, "quantity_lbl"));
  quantity_lbl_->SetFont("achievement_reward_quantity_lbl_shd",
                         "achievement_reward_quantity_lbl_fnt", {1, 1});
  quantity_lbl_->SetAlignment("CENTER|MIDDLE");
  const TableRef effect = TableOrEmpty(badge, "effect");
  effect_ = GUICreator::AddEmitter(this, "effect",
                                   Table::Map({{"effect", kEffect},
                                               {"loop", false},
                                               {"pos", effect->Get("pos")},
                                               {"scale", effect->Get("scale")}}));
  effect_->Stop();
  timer_ = &AddTimer("complete_effect_timer");
  // `Update` starts this timer so that the reward appears while the effect is already playing.
  timer_->SetHandler([this](engine::Timer&) { ShowReward(); });
  for (engine::Widget* w :
       std::initializer_list<engine::Widget*>{back_img_, reward_img_, quantity_lbl_, effect_})
    SetField(w->id(), w->shared_from_this());
}

// The badge appears from level `kTopRow` upward. With effects, the backing and labels become
// visible at once but keep their former content until the timer calls `ShowReward`. That method
// changes content and not visibility, so a timer that ends after the badge was hidden does not
// bring it back.
void LocationCompleteItemRewardObject::Update(int64_t mastering_level, bool use_effects) {
  const bool shown = mastering_level >= LocationMastering::kTopRow;
  back_img_->SetVisible(shown);
  quantity_lbl_->SetVisible(shown);
  reward_img_->SetVisible(shown);
  if (!shown) return;
  if (use_effects) {
    effect_->Start();
    timer_->Run(kShowDelayMs);
  } else {
    ShowReward();
  }
}

// Looks the reward up at the moment of display, so after the delay it reflects what the manager
// holds then. A quantity of 3 is written as "x3".
void LocationCompleteItemRewardObject::ShowReward() {
  std::optional<LocationMasteringRewardManager::MasteringReward> next =
      LocationMasteringRewardManager::PeekNextMasteringRewardFor(location_id_);
  std::optional<std::string> sprite =
      next && !next->item_id.empty() ? CommonItems::GetItemSprite(next->item_id) : std::nullopt;
  // Reached when there is no next reward, its item id is empty, or the item has no sprite. Sprite
  // and text are both cleared so that an earlier reward does not linger.
  if (!sprite) {
    reward_img_->SetSprite(engine::kEmptySprite);
    quantity_lbl_->SetText("");
    return;
  }
  reward_img_->SetSprite(*sprite);
  quantity_lbl_->SetText("x" + FormatNumber14(next->item_quantity));
}

// ---- the mastery bar

LocationCompleteProgressBarObject::LocationCompleteProgressBarObject(std::string location_id)
    : Widget(kId), location_id_(std::move(location_id)) {}

std::shared_ptr<LocationCompleteProgressBarObject> LocationCompleteProgressBarObject::Make(
    std::string location_id) {
  // The id is the key for every profile and balance lookup below. The check has to precede the
  // `std::move`, which leaves the parameter in an unspecified state.
  Assert(!location_id.empty());
  std::shared_ptr<LocationCompleteProgressBarObject> bar(
      new LocationCompleteProgressBarObject(std::move(location_id)));
  UI::Create(bar.get(), Layout());
  return bar;
}

void LocationCompleteProgressBarObject::CreateUIWithDesc(const TableRef& desc, const UI::Args&) {
  // Kept for `UpdateGfx`, which picks a font per level long after the build.
  desc_t_ = desc;
  const TableRef all = Layout();
  const std::string back = all->Get("back_spr").String().value_or("");
  back_img_ = GUICreator::AddImage(
      this, "back_img",
      Table::Map({{"rect", TableOrEmpty(desc, "back_img")->Get("rect")}, {"sprite", back}}));
  progressbar_ = GUICreator::AddProgressBar(
      this, "progressbar",
      Table::Map({{"rect", TableOrEmpty(desc, "progressbar")->Get("rect")},
                  {"front_sprite", RowText(0, "pb_spr")}}));
  // The same maximum scales `BarValue`, so a level's full count of points corresponds to a full
  // bar. The level 0 sprites used around here last until `Initialize` applies the real level.
  progressbar_->SetMaxValue(Balance::GetLocationMaximumProgressBarValue());
  progressbar_->SetFillTime(kFillMs);
  frame_img_ =
      GUICreator::AddImage(this, "frame_img",
                           Table::Map({{"rect", TableOrEmpty(desc, "frame_img")->Get("rect")},
                                       {"sprite", RowText(0, "frame_spr")}}));
  const TableRef label = TableOrEmpty(desc, "progressbar_lbl");
  progressbar_lbl_ = GUICreator::AddLabel(
      this, "progressbar_lbl",
      Table::Map({{"rect", label->Get("rect")}, {"plate", label->Get("plate")}}));
  progressbar_lbl_->SetAlignment("CENTER|MIDDLE");
  LayoutFields::ApplyFont(*progressbar_lbl_, TableOrEmpty(TableOrEmpty(label, "fonts"), "Default"));
  item_reward_obj_ = Attach(LocationCompleteItemRewardObject::Make(location_id_));
  overfill_timer_ = &AddTimer("overfill_timer");
  overfill_timer_->SetHandler([this](engine::Timer&) { ContinueOverfill(); });
  for (engine::Widget* w : std::initializer_list<engine::Widget*>{
           back_img_, progressbar_, frame_img_, progressbar_lbl_, item_reward_obj_})
    SetField(w->id() == LocationCompleteItemRewardObject::kId ? "item_reward_obj" : w->id(),
             w->shared_from_this());
}

// The badge gets its id first because the move empties the parameter for further use. Nothing is
// redrawn here; `Initialize` has to follow to show the new location.
void LocationCompleteProgressBarObject::SetLocationId(std::string location_id) {
  item_reward_obj_->SetLocationId(location_id);
  location_id_ = std::move(location_id);
}

// Read from the profile on each call. The fill methods add `fill_value_` to the stored points, so
// the profile must not contain that gain until `ContinueOverfill` has run, or it would be counted
// twice.
int64_t LocationCompleteProgressBarObject::Level() const {
  return User::GetMasteringLvlValue(location_id_).value_or(0);
}

double LocationCompleteProgressBarObject::SubLevel() const {
  return User::GetMasteringSubLevel(location_id_);
}

// A level without a balance entry counts as 0, which gives an empty bar, 0% and no overfill.
double LocationCompleteProgressBarObject::Count(int64_t level) const {
  return Balance::GetNumberOfMasteringSubLevels(location_id_, level).value_or(0);
}

// Rounds up, where the percentage rounds down, so the smallest progress is already visible. If the
// maximum were 1000, 1 point of 3 would give 334 beside a label of 33%. The result is not capped.
double LocationCompleteProgressBarObject::BarValue(double points, double count) const {
  if (!(count > 0)) return 0;
  return std::ceil(Balance::GetLocationMaximumProgressBarValue() / count * points);
}

void LocationCompleteProgressBarObject::ShowPercent(double points, double count) {
  progressbar_lbl_->SetText(FormatNumber14(LocationMastering::Percent(points, count)) + "%");
}

// Shows the stored progress without `fill_value_`, and the badge, if due, without its effect.
void LocationCompleteProgressBarObject::Initialize() {
  const int64_t level = Level();
  const double count = Count(level);
  ShowPercent(SubLevel(), count);
  progressbar_->SetValue(BarValue(SubLevel(), count));
  UpdateGfx(level, false);
}

// The label jumps to the final percentage while the bar animates towards it. When the gain passes
// the level's end, as with 4 + 2 of 5, the label stays at 100% but the bar's target lies beyond
// its maximum.
void LocationCompleteProgressBarObject::StartFill() {
  const double count = Count(Level());
  const double points = SubLevel() + fill_value_;
  ShowPercent(points, count);
  progressbar_->FillTo(BarValue(points, count));
}

// Reaching the count exactly is enough: 3 + 2 of 5 completes the level with nothing carried over.
// The `count > 0` test keeps a level without an entry from qualifying through 0 >= 0.
bool LocationCompleteProgressBarObject::IsOverfill() const {
  const double count = Count(Level());
  return count > 0 && SubLevel() + fill_value_ >= count;
}

// The profile still holds the old level, so the new look is that of `Level() + 1`. The running
// fill is stopped before the pause, and the effect flag lets the badge play if that level reaches
// `kTopRow`.
void LocationCompleteProgressBarObject::OnOverfill() {
  progressbar_lbl_->SetText("0%");
  progressbar_->StopFill();
  UpdateGfx(Level() + 1, true);
  overfill_timer_->Run(over_fill_delay);
}

// Carries the surplus into the next level. With 4 points stored, a gain of 3 and a count of 5, 2
// points remain; if the next level needs 8, the label shows 25%.
void LocationCompleteProgressBarObject::ContinueOverfill() {
  const int64_t level = Level();
  const double carried = SubLevel() + fill_value_ - Count(level);
  const double next_count = Count(level + 1);
  ShowPercent(carried, next_count);
  // The new level's fill has to begin at empty, not at the point where the old one was stopped.
  progressbar_->SetValue(0);
  progressbar_->FillTo(BarValue(carried, next_count));
}

void LocationCompleteProgressBarObject::UpdateGfx(std::optional<int64_t> level, bool use_effects) {
  Assert(level.has_value());
  progressbar_->SetFrontSprite(RowText(*level, "pb_spr"));
  frame_img_->SetSprite(RowText(*level, "frame_spr"));
  item_reward_obj_->Update(*level, use_effects);
  const TableRef fonts = TableOrEmpty(TableOrEmpty(desc_t_, "progressbar_lbl"), "fonts");
  // Fonts are looked up by the level as given, while the sprites above use the clamped row. A
  // level without its own entry keeps the font applied last.
  if (TableRef pair = LayoutFields::TableAt(fonts, Value(*level)))
    LayoutFields::ApplyFont(*progressbar_lbl_, Value(pair));
}

}  // namespace qm
