// The notice that a feature or an action is not available.
#include "game/ui/selectors/selector_not_available_dialog.h"

#include "core/error.h"
#include "core/number_text.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/common/utils/strings.h"
#include "game/data/balance/balance_quests.h"
#include "game/data/balance/balance_totems.h"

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

// The level at which the diary's quest starts; a balance without the quest names none, which the
// log keeps.
double NotebookStartLevel() {
  constexpr double kDefault = SelectorNotAvailableDialog::kDefaultNotebookLevel;
  try {
    return Balance::getQuestStartingLevel(kNotebookQuestId).value_or(kDefault);
  } catch (const GameAssertion& e) {
    engine::LogWarning("[SelectorNotAvailableDialog] " + std::string(e.what()) +
                       ": the diary opens at level " + FormatNumber14(kDefault));
    return kDefault;
  }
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
    case Mode::Notebook: {
      return SafeFormat(text, FormatNumber14(NotebookStartLevel()));
    }
    case Mode::WheelOfFortune:
      return SafeFormat(text,
                        FormatNumber14(Balance::GetUnlockLevelWheelOfFortune().value_or(0)));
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
