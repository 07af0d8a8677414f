// One cell of the achievement editor.
#include "game/top/support/support_achievement_object.h"

#include <optional>
#include <vector>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/items_data/common_achievements.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_achievements.h"
#include "game/rules/achievements/achievement_system.h"
#include "game/ui/achievements/achievement_notify_dialog.h"

namespace qm {

namespace {

// The layout's entry for a part of the cell, moved to the cell's place.
TableRef PlacedEntry(const TableRef& cell, const char* part, double x, double y) {
  const TableRef entry = LayoutFields::TableAt(cell, part);
  if (!entry)
    throw GameError(std::string("support_achievement_desc: the cell has no entry ") + part);
  // The same layout entry serves every cell, so the move is made on a copy. Writing into the
  // shared entry would add one cell's offset to the next cell's.
  TableRef placed = DeepCopy(entry);
  const engine::Rect r = LayoutFields::RectAt(entry);
  // Turns a rect relative to the cell into one relative to the container, size unchanged: a part
  // at (10, 20) in a cell at (200, 100) lands at (210, 120).
  placed->Set("rect", Table::List({Value(x + r.x), Value(y + r.y), Value(r.w), Value(r.h)}));
  return placed;
}

}  // namespace

SupportAchievementObject::SupportAchievementObject(engine::Widget& container, engine::Widget& owner,
                                                   const TableRef& cell, int64_t index, double x,
                                                   double y, engine::Screen* screen)
    : index_(index), screen_(screen) {
  // A group without an id still gets distinct widget and field names from its index, such as
  // "achievement_7_btn".
  const std::string group = CommonAchievements::GetAchievementGroupId(index).value_or(
      "achievement_" + std::to_string(index));
  engine::Image* back =
      GUICreator::AddImage(&container, group + "_back", PlacedEntry(cell, "back_img", x, y));
  // Back, title and icon let touches through, which leaves the button as the part of the cell that
  // reacts to a tap.
  back->SetMouseTransparent(true);
  title_lbl_ =
      GUICreator::AddLabel(&container, group + "_lbl", PlacedEntry(cell, "title_lbl", x, y));
  title_lbl_->SetMouseTransparent(true);
  owner.SetField(group + "_lbl", title_lbl_->shared_from_this());
  icon_img_ =
      GUICreator::AddImage(&container, group + "_icon", PlacedEntry(cell, "icon_img", x, y));
  icon_img_->SetMouseTransparent(true);
  owner.SetField(group + "_icon", icon_img_->shared_from_this());
  complete_btn_ =
      GUICreator::AddButton(&container, group + "_btn", PlacedEntry(cell, "complete_btn", x, y));
  complete_btn_->SetText("Complete");
  // The handler holds this cell's address, so it is tied to life_, a member that ends with the
  // cell.
  complete_btn_->OnClick([this](const engine::Event&) { onCompleteBtnClick(); }, &life_);
  owner.SetField(group + "_btn", complete_btn_->shared_from_this());
}

void SupportAchievementObject::UpdateContent() {
  // The level comes first because the id is looked up from the index and level together. Both are
  // stored, and a later "Complete" acts on exactly what was last shown.
  level_ = User::checkAchievementCompletion(index_);
  // An absent id becomes an empty string, which onCompleteBtnClick takes as nothing to set in the
  // save.
  achievement_id_ = CommonAchievements::GetAchievementId(index_, level_).value_or("");
  const std::string title = CommonAchievements::GetAchievementTitle(index_).value_or("");
  title_lbl_->SetText(SafeFormat("%s : %s", title, std::to_string(level_)));
  icon_img_->SetSprite(
      CommonAchievements::GetAchievementSprite(index_).value_or("achievement_icon_default_spr"));
}

void SupportAchievementObject::onCompleteBtnClick() {
  // Runs before anything else so that the editor is already told to close when the notice and the
  // toast follow.
  on_complete_();
  // Uses the id stored at the last refresh. UpdateContent must come after it, as it replaces that
  // id with the one for the level now current.
  if (!achievement_id_.empty()) User::setAchievementCompeleted(achievement_id_, true);
  UpdateContent();
  // Every listener looks at all groups: the town map's congratulation, the screen's toasts.
  AchievementSystem::onAchievementGained()(std::nullopt);
  // The editor may be built without a screen; the save and the notice are still handled then, but
  // no toast is opened.
  if (screen_) AchievementNotifyDialog::OpenInstance(screen_);
  engine::PlaySound(kClickSound);
}

}  // namespace qm
