// The notice that a feature or an action is not available.
#include "game/ui/selectors/selector_not_available_dialog.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"
#include "game/profile/user/user_experience.h"

namespace qm {

namespace {

constexpr const char* kNotebookQuestId = "SmallStoryQuest_OpenNotebook";

struct ModeTexts {
  SelectorNotAvailableDialog::Mode mode;
  const char* title;    // at the top level
  const char* section;  // of the info text; none: the top level
  const char* info;
};

using Mode = SelectorNotAvailableDialog::Mode;

constexpr ModeTexts kModes[] = {
    {Mode::Default, "not_available_dlg_title_lbl", nullptr, "friends_info_lbl"},
    {Mode::Notebook, "not_available_dlg_title_lbl", "other", "diary_lock_hint_lbl"},
    {Mode::NotFriend, "friends_title_lbl", "other", "wait_friends_invitation_lbl"},
    {Mode::ActionPoints, "friends_title_lbl", "other", "no_action_points_left_lbl"},
    {Mode::NoStrength, "friends_title_lbl", "other", "not_enough_strength_lbl"},
    {Mode::WheelOfFortune, "not_available_dlg_title_lbl", "other", "wheel_of_fortune_lock_lbl"},
    {Mode::VisitFriends, "friends_title_lbl", "other", "visit_friend_final_info_lbl"},
    {Mode::LoadFriend, "friends_title_lbl", "other", "visit_friend_unable_info_lbl"},
};

const ModeTexts& TextsOf(Mode mode) {
  for (const ModeTexts& t : kModes)
    if (t.mode == mode) return t;
  return kModes[0];
}

// What unlocks the diary: its quest starts at a level, or when another quest is done, whose own
// chain starts at a level (none when no quest of the chain starts by level).
struct NotebookLock {
  std::optional<double> level;
  bool after_quest = false;
};

NotebookLock NotebookLockOf() {
  NotebookLock lock;
  std::string quest = kNotebookQuestId;
  // Up the chain of quests that start one another, each quest once.
  std::vector<std::string> seen;
  while (std::find(seen.begin(), seen.end(), quest) == seen.end()) {
    seen.push_back(quest);
    if ((lock.level = Balance::getQuestStartingLevel(quest))) return lock;
    std::optional<std::string> before = Balance::GetQuestStartedAfter(quest);
    if (!before) return lock;
    lock.after_quest = true;
    quest = *before;
  }
  return lock;
}

// The diary's lock as the player reads it: the level its quest starts at, or the quest it follows
// (a balance without the quest names none, which the log keeps).
std::string NotebookLockText() {
  constexpr double kDefault = SelectorNotAvailableDialog::kDefaultNotebookLevel;
  NotebookLock lock;
  try {
    lock = NotebookLockOf();
  } catch (const GameAssertion& e) {
    engine::LogWarning("[SelectorNotAvailableDialog] " + std::string(e.what()) +
                       ": the diary opens at level " + FormatNumber14(kDefault));
  }
  const std::string level = FormatNumber14(lock.level.value_or(kDefault));
  if (!lock.after_quest) return SafeFormat(GetString("other", "diary_lock_hint_lbl"), level);
  if (lock.level && static_cast<double>(User::GetUserLevel().value_or(1)) < *lock.level)
    return SafeFormat(GetString("other", "diary_lock_quest_level_hint_lbl"), level);
  return GetString("other", "diary_lock_quest_hint_lbl");
}

}  // namespace

void SelectorNotAvailableDialog::SupportOpenInstance(engine::Screen& screen) {
  OpenInstance(&screen, Mode::Default);
}

std::string SelectorNotAvailableDialog::TitleOf(Mode mode) {
  return GetString(TextsOf(mode).title);
}

std::string SelectorNotAvailableDialog::InfoOf(Mode mode) {
  const ModeTexts& t = TextsOf(mode);
  const std::string text = t.section ? GetString(t.section, t.info) : GetString(t.info);
  switch (mode) {
    case Mode::Notebook:
      return NotebookLockText();
    case Mode::WheelOfFortune:
      return SafeFormat(text, FormatNumber14(Balance::GetUnlockLevelWheelOfFortune().value_or(0)));
    case Mode::LoadFriend:
      return SafeFormat(text, Kithaven::GetFriendNick(Kithaven::GetVisitFriendId()));
    default:
      return text;
  }
}

void SelectorNotAvailableDialog::OnOpening() {
  FriendsDialog::OnOpening();
  SetTitleText(TitleOf(mode_));
  SetInfoText(InfoOf(mode_));
}

}  // namespace qm
