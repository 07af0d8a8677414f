// One row of the trophy room.
#include "game/ui/achievements/achievement_object.h"

#include <algorithm>
#include <utility>

#include "core/safe_format.h"
#include "engine/events.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/dynamic_complex_background.h"

namespace qm {

namespace {

using AchievementRows::LevelState;
using LayoutFields::TableOrEmpty;

// Builds one trophy room row once and refills it for whatever group and level it is given. Make
// stores the slot, origin and tap callback, then has the layout create the widgets, with a set of
// bar, star, reward, count and button per level kept in levels_. initialize computes row_ through
// AchievementRows and copies it into those widgets, hiding unused sets, while FillLevel picks the
// look for a level's state. Star taps read row_ when they happen, so they report the group shown
// at that moment.
constexpr const char* kSection = "achievements";
constexpr const char* kGreyStar = "achievements_info_dialog_star_grey_spr";
constexpr const char* kColourStar = "achievements_info_dialog_star_color_spr";
constexpr const char* kLock = "achievement_lock_spr";

// Shifts a rectangle from layout coordinates by an offset; width and height stay as they are.
engine::Rect Moved(engine::Rect r, engine::Point by) {
  return {r.x + by.x, r.y + by.y, r.w, r.h};
}

}  // namespace

AchievementObject::AchievementObject(std::string id) : engine::Widget(std::move(id)) {}

std::shared_ptr<AchievementObject> AchievementObject::Make(int slot, engine::Point origin,
                                                           StarTap on_star) {
  auto row =
      engine::detail::MakeUnbuilt<AchievementObject>("achievement_object_" + std::to_string(slot));
  // Slot, origin and callback must be set before CreateEx, since the building code uses them for
  // the row's position, its number of levels and the star listeners.
  row->slot_ = slot;
  row->origin_ = origin;
  row->on_star_ = std::move(on_star);
  UI::CreateEx(row.get(), RequireUnit(kLayoutUnit));
  return row;
}

void AchievementObject::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  const engine::Rect size = LayoutFields::RectAt(entry("item_back_rect"));
  row_size_ = {size.w, size.h};
  // Slots count from 1, so the first row sits at the origin. With origin y 20 and a row height of
  // 100, slot 3 starts at 20 + 2 * 100 = 220.
  const engine::Point corner{origin_.x, origin_.y + (slot_ - 1) * size.h};
  SetRect(corner.x, corner.y, size.w, size.h);

  // These backgrounds are placed with the row's corner already added, unlike the entries handed to
  // GUICreator, which stay relative to the row. A missing layout table gives an empty one.
  auto background = [&](const char* id, const char* key, engine::Point at) {
    const TableRef parts = LayoutFields::TableAt(desc, key);
    DynamicComplexBackground* back =
        Attach(DynamicComplexBackground::Make(id, parts ? parts : Table::New()));
    back->EnableOffset(false);
    back->SetPosition(at.x, at.y);
    back->Update();
  };
  background("achievement_back_img", "background", corner);

  const engine::Point icon_at = LayoutFields::PairOf(entry("icon_back_rect")->Get("rect"));
  // The entry is copied before its rectangle is moved, because desc_ refers to the same layout
  // table and initialize reads it again. With the icon square at (10, 8), a picture at (2, 2) ends
  // up at (12, 10).
  TableRef icon_entry = DeepCopy(entry("background_icon_img"));
  icon_entry->Set("rect", LayoutFields::ListOf(Moved(LayoutFields::RectAt(icon_entry), icon_at)));
  icon_back_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "background_icon_img", icon_entry));
  image_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "achievement_img", entry("achievement_img")));
  background("icon_back_img", "background_icon", {corner.x + icon_at.x, corner.y + icon_at.y});
  title_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "achievement_title_lbl", entry("achievement_title_lbl")));
  info_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "achievement_info_lbl", entry("achievement_info_lbl")));
  figures_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "achievement_pb_lbl", entry("achievement_pb_lbl")));
  TableRef pb_back = DeepCopy(entry("achievement_pb_back"));
  // Sprite, fill mode and flip are set here on a copy, replacing any values the layout entry has
  // for them.
  pb_back->Set("sprite", "achievement_progress_bar_back_spr");
  pb_back->Set("fill_mode", 2);
  pb_back->Set("flip", Table::List({Value(true), Value(false)}));
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "achievement_pb_back", pb_back));

  const TableRef bars = entry("progress_bar");
  const TableRef medals = entry("medals");
  const TableRef reward_rect = entry("reward_img_rect");
  const TableRef lock_rect = entry("lock_img_rect");
  const TableRef count_rect = entry("reward_rect");
  const engine::Rect reward_box = LayoutFields::RectAt(reward_rect);
  const engine::Rect lock_box = LayoutFields::RectAt(lock_rect);
  const engine::Rect count_box = LayoutFields::RectAt(count_rect);
  const double vert_correction = LayoutFields::NumberAt(count_rect, "vert_correction");
  const TableRef scales = TableOrEmpty(reward_rect, "size_scales");
  const TableRef coeff = TableOrEmpty(lock_rect, "transform_coeff");
  const engine::Point width_coeff = LayoutFields::PairOf(coeff->Get(1));
  const engine::Point height_coeff = LayoutFields::PairOf(coeff->Get(2));
  // The number of level sets is fixed at build time from the group whose index equals the slot.
  // initialize can hide sets but adds none.
  const int levels = static_cast<int>(
      std::min<int64_t>(kMaxLevels, CommonAchievements::GetNumberOfAchievementLevels(slot_)));
  auto name = [](const char* format, int i) { return SafeFormat(format, std::to_string(i)); };
  // At least one set is made, even for a group without levels, and at most kMaxLevels: 0 gives 1,
  // 3 gives 3, 7 gives 5.
  const int slots = std::min(std::max(levels, 1), kMaxLevels);
  // Every bar first, then each level's star, reward, count and tap area over them, so that no
  // later level's bar covers an earlier level's star.
  for (int i = 1; i <= slots; ++i) {
    LevelWidgets w;
    const TableRef bar_entry = LayoutFields::TableOrEmpty(bars, i);
    auto bar = engine::Make<engine::ProgressBar>(name("achievement_%s_pb", i));
    bar->SetRect(Moved(LayoutFields::RectAt(bar_entry), corner));
    bar->SetFrontSprite(LayoutFields::TextAt(bar_entry, "sprite").value_or(engine::kEmptySprite));
    bar->SetMouseTransparent(true);
    w.bar = GUICreator::KeepAsField(*this, Attach(bar));
    // This loop brings the vector to its full size, so the references the next loop takes into it
    // stay valid.
    levels_.push_back(w);
  }
  for (int i = 1; i <= slots; ++i) {
    LevelWidgets& w = levels_[static_cast<std::size_t>(i - 1)];
    const TableRef medal = LayoutFields::TableOrEmpty(medals, i);
    const engine::Rect box = Moved(LayoutFields::RectAt(medal), corner);
    const engine::Point star_offset = LayoutFields::PairAt(medal, "offset_star");
    const engine::Rect star_box{box.x + star_offset.x, box.y + star_offset.y, box.w, box.h};
    auto star = engine::Make<engine::Image>(name("medal_%s_img", i), kGreyStar);
    star->SetRect(star_box);
    w.star = GUICreator::KeepAsField(*this, Attach(star));
    const double s = scales->Get(i).Number().value_or(1);
    // The reward picture is scaled about its centre: a width of 40 at scale 0.5 becomes 20 and
    // moves right by 10. A level without a scale keeps full size.
    w.reward_box = {box.x + reward_box.x + reward_box.w * (1 - s) / 2,
                    box.y + reward_box.y + reward_box.h * (1 - s) / 2, reward_box.w * s,
                    reward_box.h * s};
    // The lock shrinks by an amount that depends on the level and shifts by half of it, so its
    // centre stays put. With coefficients 20 and 4, level 1 loses 16 in width and level 5 loses 0.
    const double dw = width_coeff.x - width_coeff.y * i;
    const double dh = height_coeff.x - height_coeff.y * i;
    w.lock_box = {box.x + lock_box.x + dw / 2, box.y + lock_box.y + dh / 2, lock_box.w - dw,
                  lock_box.h - dh};
    auto reward = engine::Make<engine::Image>(name("reward_%s_img", i), engine::kEmptySprite);
    reward->SetRect(w.reward_box);
    reward->SetMouseTransparent(true);
    w.reward = GUICreator::KeepAsField(*this, Attach(reward));
    TableRef count =
        Table::Map({{"rect", LayoutFields::ListOf(engine::Rect{
                                 box.x + count_box.x + i - corner.x,
                                 box.y + count_box.y - (vert_correction - (i + 1)) - corner.y,
                                 count_box.w, count_box.h})},
                    {"font", entry("quantity_lbl")->Get("font")},
                    {"plate", entry("quantity_lbl")->Get("plate")},
                    {"alignment", "LEFT|MIDDLE"}});
    w.quantity = GUICreator::KeepAsField(
        *this, GUICreator::AddLabel(this, name("reward_%s_quantity_lbl", i), count));
    w.quantity->SetMouseTransparent(true);
    auto button = engine::Make<engine::Button>(name("reward_%s_info_btn", i));
    // The tap area matches the star's box, including the star's offset. Without a callback no
    // listener is added, and a later initialize does not add one.
    button->SetRect(star_box);
    if (on_star_) {
      button->AddListener(
          engine::kEventClick,
          [this, i](const engine::Event&) {
            // The group is read at the tap, not captured, because the row can be refilled for
            // another group; a group of 0 or below is ignored.
            if (row_.group > 0) on_star_(row_.group, i);
          },
          &lifetime());
    }
    w.button = GUICreator::KeepAsField(*this, Attach(button));
  }
}

engine::Button* AchievementObject::star_button(int level) const {
  // Levels count from 1 while the vector counts from 0; a level outside the built sets gives null,
  // which callers have to expect.
  if (level < 1 || level > static_cast<int>(levels_.size())) return nullptr;
  return levels_[static_cast<std::size_t>(level - 1)].button;
}

void AchievementObject::initialize(const TableRef& save, int64_t group, int64_t level,
                                   bool friend_view) {
  // row_ is replaced first, because the pictures, texts and level widgets below are all filled
  // from it.
  row_ = AchievementRows::Make(save, group, level, friend_view);
  const TableRef icon = TableOrEmpty(desc_, "background_icon_img");
  icon_back_->SetSprite(LayoutFields::TextAt(icon, row_.first_completed ? "sprite" : "sprite_bw")
                            .value_or(engine::kEmptySprite));
  const std::string sprite =
      CommonAchievements::GetAchievementSprite(group).value_or(engine::kEmptySprite);
  image_->SetSprite(row_.first_completed ? sprite : AchievementRows::BlackAndWhite(sprite));
  title_->SetText(CommonAchievements::GetAchievementTitle(group).value_or(""));
  info_->SetText(AchievementRows::GoalText(row_, friend_view));
  figures_->SetText(AchievementRows::Figures(row_));
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    // A row with 3 levels in 5 built sets hides sets 4 and 5 whole, buttons included. Row levels
    // beyond the built sets are not shown.
    const bool used = i < row_.levels.size();
    for (engine::Widget* w : {static_cast<engine::Widget*>(levels_[i].bar),
                              static_cast<engine::Widget*>(levels_[i].star),
                              static_cast<engine::Widget*>(levels_[i].reward),
                              static_cast<engine::Widget*>(levels_[i].quantity),
                              static_cast<engine::Widget*>(levels_[i].button)})
      w->SetVisible(used);
    if (used) FillLevel(static_cast<int>(i), row_.levels[i]);
  }
}

// The index counts from 0 here, unlike the level passed to star_button. Bar and star are set for
// every state before the locked case returns.
void AchievementObject::FillLevel(int i, const AchievementRows::LevelRow& level) {
  LevelWidgets& w = levels_[static_cast<std::size_t>(i)];
  w.bar->SetMaxValue(level.bar_max);
  w.bar->SetValue(level.bar_value);
  w.star->SetSprite(level.state == LevelState::Completed ? kColourStar : kGreyStar);
  // A locked level shows the half-transparent lock in its own box and an empty count, which also
  // clears the reward text of an earlier fill.
  if (level.state == LevelState::Locked) {
    w.reward->SetSprite(kLock);
    w.reward->SetRect(w.lock_box);
    w.reward->SetAlpha(0.5);
    w.quantity->SetText("");
    return;
  }
  w.reward->SetSprite(CommonItems::GetItemSprite(level.reward_item).value_or(engine::kEmptySprite));
  // The box is set again because an earlier fill of this row may have left the lock's box on the
  // same widget.
  w.reward->SetRect(w.reward_box);
  // The reward is opaque once its level is completed and half-transparent until then.
  w.reward->SetAlpha(level.state == LevelState::Completed ? 1.0 : 0.5);
  w.quantity->SetText(
      SafeFormat(GetString(kSection, "achievement_reward_quantity_lbl"), level.reward_amount));
}

}  // namespace qm
