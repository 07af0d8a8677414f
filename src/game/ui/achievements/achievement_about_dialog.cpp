// What a level of an achievement group pays.
#include "game/ui/achievements/achievement_about_dialog.h"

#include <utility>

#include "core/error.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/ui/dialogs/dynamic_complex_dialog_template.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

}  // namespace

// Shows the reward of one achievement level, outside the dialog queue and without being
// serialized. Create builds the widgets from the layout, then SetOpenArguments stores the group
// and level and has Fill write the picture and texts. Fill writes through the widget pointers that
// CreateUIWithDesc sets, so the widgets must exist before the arguments arrive. Opening and
// closing add only their sounds.
AchievementAboutDialog::AchievementAboutDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetQueueProcess(false);
  SetDoSerialize(false);
}

void AchievementAboutDialog::SetOpenArguments(std::optional<int64_t> group,
                                              std::optional<int64_t> level) {
  Assert(group.has_value() && level.has_value());
  SetAchievementId(group, level);
  // Filled before it opens: a level or reward that cannot be shown leaves the dialog closed.
  Fill();
}

void AchievementAboutDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, 1, 1);
}

// Stores the numbers only; the picture and texts keep showing the earlier level until Fill runs.
void AchievementAboutDialog::SetAchievementId(std::optional<int64_t> group,
                                              std::optional<int64_t> level) {
  Assert(group.has_value() && level.has_value());
  index_ = *group;
  sub_index_ = *level;
}

void AchievementAboutDialog::Create() {
  ScriptBaseDialog::Create();
  // A tap outside closes it without the click.
  CreateShaded(RequireUnit(kLayoutUnit), [](engine::Dialog& dialog) {
    // A tap while the dialog is still opening or already closing is ignored.
    if (dialog.IsOpened()) dialog.Close();
  });
}

void AchievementAboutDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  TableRef parts = DynamicComplexDialogTemplate::GetItemInfoDialog(
      entry("background"), Table::Map({{"add_title", true}, {"add_item_back", true}}));
  // From here on the layout table holds the expanded background parts in place of its own entry.
  desc->Set("background", parts);
  MessageDialogParts::AddBackground(*this, kBackgroundId, parts);
  // Text, sprites and alignment are set on a copy, so the layout's own button entry stays as it
  // was.
  TableRef ok = DeepCopy(entry("ok_btn"));
  ok->Set("text", GetString("btn_menu_ok"));
  ok->Set("sprites",
          Table::List({Value("medium_green_btn_up_spr"), Value("medium_green_btn_over_spr"),
                       Value("medium_green_btn_down_spr"), Value("medium_green_btn_up_spr"),
                       Value("medium_green_btn_up_spr")}));
  ok->Set("alignment", "CENTER|MIDDLE");
  ok_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, "ok_btn", ok,
                            [this](engine::Widget*, const engine::Event&) { onOkBtnClick(); }));
  reward_img_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "reward_img", entry("reward_img")));
  // The picture stays blank until Fill knows the reward. Being transparent to the mouse, it does
  // not catch taps meant for what lies beneath it.
  reward_img_->SetSprite(engine::kEmptySprite);
  reward_img_->SetMouseTransparent(true);
  reward_title_ = GUICreator::KeepAsField(
      *this, MessageDialogParts::AddCentredLabel(*this, "reward_title", entry("reward_title")));
  reward_info_ = GUICreator::KeepAsField(
      *this, MessageDialogParts::AddCentredLabel(*this, "reward_info", entry("reward_info")));
  // The shift comes last and moves the dialog as a whole, so the parts above can use the layout's
  // coordinates unchanged.
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

// Both assertions stand before the first write to a widget, so a failed lookup never leaves a
// half-filled dialog. For group 3 and level 7 the first one reports "3.7 not found in balance".
void AchievementAboutDialog::Fill() {
  const std::optional<std::string> level_id =
      CommonAchievements::GetAchievementId(index_, sub_index_);
  Assert(level_id.has_value(),
         std::to_string(index_) + "." + std::to_string(sub_index_) + " not found in balance");
  // A reward without an id becomes an empty name and goes through the same catalogue check as any
  // other.
  const std::string item =
      Balance::getAchievementReward(*level_id).Get(Value("id")).String().value_or("");
  const std::optional<CommonItems::ItemInfo> info = CommonItems::GetItemInfo(item);
  Assert(info && info->data, "Item " + item + " hasn't been found.");
  // A known item that lacks a sprite, name or description shows a blank in that place and does not
  // fail.
  reward_img_->SetSprite(CommonItems::GetItemSprite(item).value_or(engine::kEmptySprite));
  reward_title_->SetText(CommonItems::GetItemName(item).value_or(""));
  // The catalogue's description by kind: an energy item's text holds its energy, amulets,
  // packages and hint packs make theirs for the id, any other item's is its text.
  reward_info_->SetText(CommonItems::GetItemDescription(item).value_or(""));
}

void AchievementAboutDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  engine::PlaySound(kOpenSound);
}

void AchievementAboutDialog::onOkBtnClick() {
  // A second tap during closing neither clicks nor closes again. A counted tap plays the click
  // here, and OnClosing plays the closing sound.
  if (!IsOpened()) return;
  engine::PlaySound(kClickSound);
  Close();
}

void AchievementAboutDialog::OnClosing() {
  ScriptBaseDialog::OnClosing();
  engine::PlaySound(kCloseSound);
}

}  // namespace qm
