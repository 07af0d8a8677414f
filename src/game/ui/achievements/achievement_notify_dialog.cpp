// The scene's toasts of completed achievement levels.
#include "game/ui/achievements/achievement_notify_dialog.h"

#include <algorithm>
#include <utility>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/audio.h"
#include "engine/screen.h"
#include "engine/transform.h"
#include "game/common/utils/layout_fields.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_achievements.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_achievements.h"
#include "game/rules/achievements/achievement_system.h"

namespace qm {

using LayoutFields::TableOrEmpty;

// Turns completed achievement levels into toasts shown one at a time on one screen. OpenInstance
// hooks the gained notice and goes through Toast to CallTheDialog, which flags untoasted levels
// and hands them to SetGivenAchievement. The waiting queue and the view state drive the rest: a
// closed dialog starts the next level at once, an open one leaves it waiting until OnClosed calls
// StartNext. OnTick counts the display time down unless manual close is set, when a tap on the
// button ends the toast instead.
AchievementNotifyDialog::AchievementNotifyDialog(std::string id) : ScriptBaseDialog(std::move(id)) {
  SetModal(false);
  SetQueueProcess(false);
  SetDoSerialize(false);
  SetDoNotAddToOpenedQueue(true);
}

void AchievementNotifyDialog::Create() {
  ScriptBaseDialog::Create();
  const TableRef layout = RequireUnit(kLayoutUnit);
  UI::CreateEx(this, layout);
  // The timer has to exist before the first opening, because OnOpening starts it.
  timer_ = &AddTimer("achievement_notify_timer");
  timer_->SetHandler(this, &AchievementNotifyDialog::OnTick);
}

void AchievementNotifyDialog::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  desc_t_ = desc;
  auto entry = [&](const char* key) { return TableOrEmpty(desc, key); };
  close_btn_ = GUICreator::KeepAsField(
      *this, GUICreator::AddButton(this, "close_btn", entry("close_btn"),
                                   [this](engine::Widget*, const engine::Event&) {
                                     // The tap is ignored in timed mode, so there the countdown
                                     // alone ends the toast.
                                     if (manual_close_) CloseToast();
                                   }));
  GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "back_img", entry("back_img")));
  GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "achievement_back_img", entry("achievement_back_img")));
  achievement_img_ = GUICreator::KeepAsField(
      *this, GUICreator::AddImage(this, "achievement_img", entry("achievement_img")));
  desc_lbl_ = GUICreator::KeepAsField(
      *this, GUICreator::AddLabel(this, "achievement_desc", entry("achievement_desc")));
  const TableRef transform = entry("transform");
  const engine::Point anchor = LayoutFields::PairAt(transform, "point");
  SetOpenTransform(engine::KeyFramesFromTable(transform->Get("open")), anchor);
  SetCloseTransform(engine::KeyFramesFromTable(transform->Get("close")), anchor);
  SetPosition(UI::GetAlignmentOffset(desc).x, 0);
}

void AchievementNotifyDialog::OpenInstance(engine::Screen* screen,
                                           const std::vector<std::string>& groups,
                                           bool manual_close) {
  Assert(screen != nullptr);
  AchievementSystem::GainedNotice& gained = AchievementSystem::onAchievementGained();
  // Removing the screen's earlier listener first keeps one per screen; a second opening would
  // otherwise make one gain call Toast twice.
  gained.Remove(screen);
  gained.Add(screen, [screen](const std::optional<std::string>& group) { Toast(screen, group); });
  // The named groups go first and their levels are flagged as shown, so the last call, for every
  // group, queues just what remains.
  for (const std::string& group : groups) Toast(screen, group);
  if (AchievementNotifyDialog* toast = GetInstance(screen)) toast->SetManualClose(manual_close);
  // When something is still untoasted, the dialog is made here and given its mode before the final
  // Toast can open it, since OnOpening reads the mode for the button's visibility.
  if (HasLevelToToast(std::nullopt)) CreateInstance(screen)->SetManualClose(manual_close);
  Toast(screen, std::nullopt);
}

bool AchievementNotifyDialog::HasLevelToToast(const std::optional<std::string>& group) {
  const std::vector<std::string> levels = AchievementSystem::CompletedLevels(group);
  return std::any_of(levels.begin(), levels.end(),
                     [](const std::string& id) { return !User::isAchievementNotifyShown(id); });
}

void AchievementNotifyDialog::Toast(engine::Screen* screen,
                                    const std::optional<std::string>& group) {
  if (!HasLevelToToast(group)) return;
  CreateInstance(screen)->CallTheDialog(group);
}

void AchievementNotifyDialog::SupportOpenInstance(engine::Screen& screen) {
  constexpr const char* kLevel = "achievement_black_cats_01";
  if (!CommonAchievements::IsValidAchievement(kLevel)) return;
  User::setAchievementCompeleted(kLevel, true);
  // Clearing the shown flag lets the level toast again on repeated use; OpenInstance then also
  // toasts whatever else is waiting.
  User::SetAchievementNotifyNotShown(kLevel);
  OpenInstance(&screen);
}

void AchievementNotifyDialog::CallTheDialog(const std::optional<std::string>& group) {
  for (const std::string& id : AchievementSystem::CompletedLevels(group)) {
    if (User::isAchievementNotifyShown(id)) continue;
    // The flag is set before queueing, so a later call skips this level even while it still waits.
    // With levels 01 and 02 new and the dialog closed, 01 opens and 02 waits for OnClosed.
    User::SetAchievementNotifyShown(id);
    SetGivenAchievement(id);
  }
}

void AchievementNotifyDialog::SetGivenAchievement(std::optional<std::string_view> level_id) {
  Assert(level_id.has_value(), "\n\n achievement id is nil value");
  waiting_.Push(std::string(*level_id));
  if (IsClosed()) StartNext();
}

void AchievementNotifyDialog::StartNext() {
  std::optional<std::string> next = waiting_.Top();
  if (!next) return;
  // Level and group are stored before Open because OnOpening fills the picture and text from them.
  // The entry is popped after Open, so the queue then holds just the levels still to come.
  level_id_ = *next;
  group_index_ = CommonAchievements::GetAchievementIndex(level_id_).value_or(0);
  Open();
  waiting_.Pop();
}

void AchievementNotifyDialog::OnOpening() {
  ScriptBaseDialog::OnOpening();
  achievement_img_->SetSprite(
      CommonAchievements::GetAchievementSprite(group_index_).value_or(engine::kEmptySprite));
  desc_lbl_->SetText(CommonAchievements::DescribeAchievementCompletion(
      group_index_, Balance::getAchievementCompletionValue(level_id_)));
  // The same dialog serves level after level, so the countdown is reset at every opening.
  open_time_ = kShowSeconds;
  timer_->Run(kTickMs);
  close_btn_->SetVisible(manual_close_);
}

void AchievementNotifyDialog::OnTick(engine::Timer& /*timer*/) {
  // Returning without running the timer again ends the ticking for this opening.
  if (manual_close_) return;
  // Starting from 3 with a tick each 1000 ms, the value goes 2, 1, 0 and the third tick closes the
  // toast.
  open_time_ -= 1;
  if (open_time_ <= 0)
    CloseToast();
  else
    timer_->Run(kTickMs);
}

void AchievementNotifyDialog::CloseToast() {
  // A second tap or a late tick during the closing slide does nothing, so the sound plays once per
  // toast.
  if (GetViewState() == engine::ViewState::Closing || IsClosed()) return;
  timer_->Stop();
  engine::PlaySound(kCloseSound);
  Close();
}

void AchievementNotifyDialog::OnClosed() {
  ScriptBaseDialog::OnClosed();
  StartNext();
}

}  // namespace qm
