// The trophy room.
#include "game/ui/achievements/achievements_dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio.h"
#include "engine/events.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/items_data/common_items.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_steps.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/utils_save_access.h"
#include "game/rules/achievements/achievement_rows.h"
#include "game/ui/achievements/achievement_about_dialog.h"
#include "game/ui/achievements/achievement_object.h"
#include "game/ui/achievements/achievement_social_post_dialog.h"
#include "game/ui/dialogs/dynamic_complex_background.h"
#include "game/ui/dialogs/message_dialog_parts.h"

namespace qm {

namespace {

using LayoutFields::TableOrEmpty;

// Pages through achievement groups with row widgets that belong to list slots and not to groups,
// so both tabs reuse them. SelectTab computes listed_, raises filling_ to mark the existing rows
// as outdated and calls KeepPageInList, which corrects the page, fills the rows in reach and moves
// the scroll indicator. A page change of the list enters at KeepPageInList too, so scrolling fills
// further rows. rows_ and filled_ share one index, slot minus one. The save is chosen by
// access_key_, set when the instance is first made.
constexpr const char* kSection = "achievements";

// Builds a font setting in the layout's list form: the font, its shadow font, and a pair of ones.
TableRef Fonts(const char* font, const char* shadow) {
  return Table::List({Value(font), Value(shadow), Value(Table::List({Value(1), Value(1)}))});
}

}  // namespace

AchievementsDialog::AchievementsDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetDoSerialize(false);
}

void AchievementsDialog::Create() {
  ScriptBaseDialog::Create();
  CreateShaded(RequireUnit(kLayoutUnit), [this](engine::Dialog&) { CloseByPlayer(); });
}

AchievementsDialog* AchievementsDialog::InstanceFor(engine::Screen* screen,
                                                    std::string_view access_key) {
  // Has to be asked before CreateInstance, after which an instance exists in either case. Only a
  // new one takes the key, so opening the friend's view on a screen whose instance was built for
  // the user still shows the user's save.
  const bool made = GetInstance(screen) != nullptr;
  AchievementsDialog* dialog = CreateInstance(screen);
  if (!made) dialog->access_key_ = std::string(access_key);
  return dialog;
}

void AchievementsDialog::OpenForUserInstance(engine::Screen* screen) {
  InstanceFor(screen, SaveAccessKey::USER)->Open();
}

void AchievementsDialog::OpenForFriendInstance(engine::Screen* screen) {
  InstanceFor(screen, SaveAccessKey::FRIEND)->Open();
}

void AchievementsDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenForUserInstance(&screen);
}

void AchievementsDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  const TableRef parts = LayoutFields::TableAt(desc, "background");
  DynamicComplexBackground* back =
      Attach(DynamicComplexBackground::Make("achievements_dlg_back", parts ? parts : Table::New()));
  back->EnableOffset(false);
  back->SetType(1);
  back->Update();

  TableRef tabs = DeepCopy(entry("achievements_btn_img"));
  tabs->Set("sprite", "achievements_back_btn_img_spr");
  tabs->Set("mouse_transparent", true);
  tabs_img_ =
      GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "achievements_btn_img", tabs));
  TableRef title = DeepCopy(entry("trophy_room_lbl"));
  title->Set("text", GetString("trophy_room_lbl"));
  title->Set("font", Fonts("trophy_room_fnt", "trophy_room_shd"));
  title->Set("alignment", "CENTER|MIDDLE");
  GUICreator::KeepAsField(*this, GUICreator::AddLabel(this, "trophy_room_lbl", title));
  // The button's id, its caption key and the tab it selects go together here. The click handler
  // captures the tab by value because it runs long after this function has returned.
  auto tab_button = [&](const char* id, const char* text, Tab tab) {
    TableRef e = DeepCopy(entry(id));
    e->Set("text", GetString(kSection, text));
    e->Set("alignment", "CENTER|MIDDLE");
    return GUICreator::KeepAsField(
        *this,
        GUICreator::AddButton(
            this, id, e, [this, tab](engine::Widget*, const engine::Event&) { SelectTab(tab); }));
  };
  all_btn_ = tab_button("all_achievements_btn", "achievements_lbl", Tab::All);
  new_btn_ = tab_button("new_achievements_btn", "new_achievements_lbl", Tab::New);

  const engine::Rect view{LayoutFields::NumberAt(desc, "scrollbar_x"),
                          LayoutFields::NumberAt(desc, "scrollbar_y"),
                          LayoutFields::NumberAt(desc, "scrollbar_width"),
                          LayoutFields::NumberAt(desc, "scrollbar_height")};
  // One page is one row high, so page numbers and row positions correspond; FillShownRows depends
  // on this.
  row_pitch_ = LayoutFields::PairAt(desc, "page_size").y;
  auto list = engine::Make<engine::ScrollView>("all_achievement_cnt");
  list->SetRect(view);
  list->SetScrollEnabled(false, true);
  list->SetPaging(false, true);
  list->SetPageSize(view.w, row_pitch_);
  list->SetPageSpacing(0);
  list->SetClipping(true);
  list->SetTapThreshold(12);
  list->AddListener(
      engine::kEventPageChanged, [this](const engine::Event&) { KeepPageInList(); }, &lifetime());
  list_ = GUICreator::KeepAsField(*this, Attach(list));
  const int64_t groups = CommonAchievements::GetNumberOfAchievements();
  // Both origins are taken before any scrolling. FillRow needs them to place a row that is made
  // later, when the content has moved.
  view_origin_ = {view.x, view.y};
  list_origin_ = list_->content()->position();
  // There is a slot for each group, enough for the All tab, and a negative count gives no slots.
  // Since filled_ starts at 0 and filling_ at 1, no slot counts as filled at first.
  rows_.assign(static_cast<std::size_t>(std::max<int64_t>(groups, 0)), nullptr);
  filled_.assign(rows_.size(), 0);
  list_->SetContentSize(view.w, static_cast<double>(groups) * row_pitch_);

  // The scroll bar along the list's right edge: its ends and the indicator of the page shown.
  const engine::Rect bar_box = LayoutFields::RectAt(entry("scroll_collections_bar"));
  auto bar = engine::Make<engine::Widget>("scroll_collections_bar");
  // The bar's y and height in the layout are relative to the list. With a list at y 50 and height
  // 400, a bar entry with y 5 and height -10 starts at 55 and is 390 high.
  bar->SetRect(bar_box.x, view.y + bar_box.y, bar_box.w, view.h + bar_box.h);
  auto indicator =
      engine::Make<engine::Image>("scrollbar_indicator", "scrollbar_indicator_center_spr");
  indicator_ = bar->Attach(indicator);
  scrollbar_ = GUICreator::KeepAsField(*this, Attach(bar));

  TableRef cover = DeepCopy(entry("progress_bar_up_cover"));
  const engine::Rect cover_box = LayoutFields::RectAt(cover);
  cover->Set("mouse_transparent", true);
  cover->Set("fill_mode", 2);
  // The tile is half as wide as the box, so a cover 600 wide is filled by two tiles of 300.
  cover->Set("tex_size", Table::List({Value(cover_box.w / 2), Value(cover_box.h)}));
  cover->Set("flip", Table::List({Value(true), Value(false)}));
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "progress_bar_up_cover", cover));
  UI::CreateFreeSkin(this, desc);
  TableRef notice = DeepCopy(entry("new_achievements_disabled_info_lbl"));
  notice->Set("text", GetString("other", "game_update_lock_lbl"));
  notice->Set("alignment", "CENTER|MIDDLE");
  empty_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "new_achievements_disabled_info_lbl", notice));
  empty_lbl_->Hide();
  TableRef close = DeepCopy(entry("close_btn"));
  const engine::Point align = UI::GetAlignmentOffset(desc);
  // The wide-screen place is used only when the side margin holds at least half of the button: a
  // button 80 wide needs an alignment offset of 40 or more.
  if (align.x >= LayoutFields::RectAt(close).w / 2 && close->Get("widescreen_rect").IsTable())
    close->Set("rect", close->Get("widescreen_rect"));
  close_btn_ = MessageDialogParts::AddRoundCloseButton(
      *this, close, [this] { CloseByPlayer(); }, "close_btn");
  SetPosition(align.x, 0);
}

TableRef AchievementsDialog::ViewedSave() const {
  return Utils::GetSaveDataTable(access_key_);
}

// Fills the slot on request even when it lies off the shown pages, so a caller gets a current row
// without scrolling to it.
AchievementObject* AchievementsDialog::row(int slot) {
  if (slot < 1 || slot > static_cast<int>(rows_.size())) return nullptr;
  FillRow(slot);
  return rows_[static_cast<std::size_t>(slot - 1)];
}

// Expects a slot from 1 to the size of rows_, since it indexes without a check. It makes the row
// at first use and afterwards only fills it again for another tab selection.
void AchievementsDialog::FillRow(int slot) {
  const std::size_t at = static_cast<std::size_t>(slot - 1);
  // The slot was already filled since the last tab selection, so scrolling back and forth costs
  // nothing.
  if (filled_[at] == filling_) return;
  // A reference into rows_, so the assignment below stores the new row in its slot.
  AchievementObject*& row = rows_[at];
  if (!row) {
    std::shared_ptr<AchievementObject> made = AchievementObject::Make(
        slot, {view_origin_.x, view_origin_.y}, [this](int64_t g, int64_t l) { OnStarTap(g, l); });
    // Placed where the list stands now: the content moves with its scroll.
    const engine::Point content = list_->content()->position();
    // The row is laid out as if the list were unscrolled, then moved by the distance the content
    // has travelled. If the content stood at y 0 and is now at -240, the row moves by -240 and
    // lines up with the rows made earlier.
    made->Move(content.x - list_origin_.x, content.y - list_origin_.y);
    list_->content()->SetField(made->id(), made);
    row = list_->content()->Attach(made);
  }
  filled_[at] = filling_;
  // A slot beyond the current tab's groups is hidden, yet already marked as filled, so it is not
  // handled again until the next selection.
  if (at >= listed_.size()) {
    row->Hide();
    return;
  }
  const int64_t group = listed_[at];
  const TableRef save = ViewedSave();
  // The All tab shows each group at the level the viewed save has reached; the New tab starts at
  // level 1.
  row->initialize(save, group, tab_ == Tab::All ? AchievementRows::CurrentLevel(save, group) : 1,
                  friend_view());
  row->Show();
  for (const std::string& sprite : SpritesToLoad(group)) AddSpriteToBackgroundLoad(sprite);
  // Before the opening the sprites are only queued; OnOpening then starts the loading itself.
  if (IsOpened() || GetViewState() == engine::ViewState::Opening) EnableBackgroundLoad();
}

// Pages count from 0 and slots from 1. With page 3, a list 400 high and rows of 100, slots 4 to 7
// are in view and slots 3 to 8 are filled, one spare on either side. The pitch check also keeps
// the division below from using zero.
void AchievementsDialog::FillShownRows() {
  const int listed = static_cast<int>(listed_.size());
  if (listed == 0 || row_pitch_ <= 0) return;
  const int shown = static_cast<int>(std::ceil(list_->height() / row_pitch_));
  const int first = std::max(list_->PageY(), 1);
  const int last = std::min(list_->PageY() + shown + 1, listed);
  for (int slot = first; slot <= last; ++slot) FillRow(slot);
}

void AchievementsDialog::SelectTab(Tab tab) {
  tab_ = tab;
  list_->ScrollTo(0, 0);
  const bool all = tab == Tab::All;
  tabs_img_->SetSprite(all ? "achievements_back_btn_spr" : "achievements_back_btn_new_spr");
  LayoutFields::ApplyFont(
      *all_btn_,
      Value(all ? Fonts("collections_active_lbl_fnt", "collections_active_lbl_fnt_shd")
                : Fonts("collections_inactive_lbl_fnt", "collections_inactive_lbl_fnt_shd")));
  LayoutFields::ApplyFont(
      *new_btn_, Value(all ? Fonts("artifacts_inactive_lbl_fnt", "artifacts_inactive_lbl_fnt_shd")
                           : Fonts("artifacts_active_lbl_fnt", "artifacts_active_lbl_fnt_shd")));
  const TableRef save = ViewedSave();
  listed_ = AchievementRows::ListedGroups(save, !all);
  // Raised before KeepPageInList; otherwise FillRow would take the old rows as current and leave
  // them hidden.
  ++filling_;
  // Only the rows near the shown page are filled again, so the others must be hidden or they would
  // still show groups of the previous tab.
  for (AchievementObject* r : rows_)
    if (r) r->Hide();
  list_->SetContentSize(list_->width(), static_cast<double>(listed_.size()) * row_pitch_);
  empty_lbl_->SetVisible(listed_.empty());
  KeepPageInList();
  engine::PlaySound(kClickSound);
}

void AchievementsDialog::KeepPageInList() {
  const int listed = static_cast<int>(listed_.size());
  // Goes back to the last page when the list is shorter than the page shown: with 5 groups, page 5
  // becomes page 4. An empty list goes to page 0.
  if (list_->PageY() + 1 > listed) list_->ScrollToPage(0, std::max(listed - 1, 0));
  FillShownRows();
  const double content = list_->ContentSize().y;
  const double view = list_->height();
  const bool scrolls = content > view && view > 0;
  scrollbar_->SetVisible(scrolls);
  if (!scrolls) return;
  // The indicator takes the same share of the bar as the view takes of the content, but at least
  // 8. With a view of 400, content of 1200 and a bar of 390 it is 130 long; at offset 400 of 800
  // it stands half way down the free 260, which is 130 below the bar's top.
  const double length = std::max(scrollbar_->height() * view / content, 8.0);
  const double top = scrollbar_->y() + (scrollbar_->height() - length) *
                                           (list_->Offset().y / std::max(content - view, 1.0));
  indicator_->SetRect(scrollbar_->x(), top, scrollbar_->width(), length);
}

void AchievementsDialog::OnStarTap(int64_t group, int64_t level) {
  if (friend_view()) return;
  engine::Screen* screen = GetScreen();
  const std::optional<std::string> id = CommonAchievements::GetAchievementId(group, level);
  if (!screen || !id) return;
  // Tested before completion, so a level that the balance does not give out leads to the notice
  // even if the save has it completed.
  if (!Balance::isAchievementObtainable(*id))
    DialogSteps::Do(DialogStepIds::kOpenNotAvailable, *screen, NotAvailableMode::Default);
  else if (AchievementRows::IsCompletedIn(ViewedSave(), *id))
    AchievementSocialPostDialog::OpenInstance(screen, id);
  else
    AchievementAboutDialog::OpenInstance(screen, group, level);
  engine::PlaySound(kClickSound);
}

// Walks the levels from 1 and skips those without an id, a reward item or a sprite, so the result
// can be shorter than the number of levels. Levels with the same reward repeat its sprite.
std::vector<std::string> AchievementsDialog::SpritesToLoad(int64_t group) const {
  std::vector<std::string> sprites;
  const int64_t levels = CommonAchievements::GetNumberOfAchievementLevels(group);
  for (int64_t level = 1; level <= levels; ++level) {
    const std::optional<std::string> id = CommonAchievements::GetAchievementId(group, level);
    if (!id) continue;
    const std::optional<std::string> item =
        Balance::getAchievementReward(*id).Get(Value("id")).String();
    if (!item) continue;
    if (std::optional<std::string> sprite = CommonItems::GetItemSprite(*item))
      sprites.push_back(*sprite);
  }
  return sprites;
}

void AchievementsDialog::OnOpening() {
  engine::PlaySound(kOpenSound);
  ScriptBaseDialog::OnOpening();
  // Each opening starts on the All tab and reads the save again, so progress made since the last
  // visit shows up.
  SelectTab(Tab::All);
  EnableBackgroundLoad();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::ACHIEVEMENTS);
}

// Shared by the close button and the tap outside. The state check keeps a second tap during the
// closing from playing the sound and closing again.
void AchievementsDialog::CloseByPlayer() {
  if (GetViewState() != engine::ViewState::Opened && GetViewState() != engine::ViewState::Opening)
    return;
  engine::PlaySound(kCloseSound);
  Close();
}

// Undoes what OnOpening switched on: background loading stops and the log's mode goes back to the
// map.
void AchievementsDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  DisableBackgroundLoad();
  KalvoSetModeTickId(KalvoLogCause::MODE_TICK::MAP);
}

}  // namespace qm
