// The friends-service test screen.
#include "game/top/support/test_friends_screen.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/html_log.h"
#include "game/bridges/kithaven/kithaven_visit_actions.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/screens/screen_registry.h"
#include "game/kit/utils/ui.h"

namespace qm {

// Fills the current friend visit's action list from numbered buttons and, on leaving, sends the
// well-formed entries to the friend. OnFadeIn fetches the pointer to the bridge's list and the
// clicks write straight into it, so a click before the fade-in does nothing. The list's size, not
// the number of presses, decides when DisableAllWhenFull shuts the whole column.
void TestFriendsScreen::Define() {
  ScreenRegistry::DefineModuleClass<TestFriendsScreen>(kModule, std::string(kScreenId));
}

TestFriendsScreen::TestFriendsScreen(std::string id) : TestScreenBase(std::move(id), "Home") {}

std::string TestFriendsScreen::ActionText(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "OnAction%02dBtnClick", number);
  return std::string(kTestActionType) + ":" + name;
}

bool TestFriendsScreen::IsVisitAction(const std::string& action) {
  const std::size_t colon = action.find(':');
  // The first colon must not open the text and the last must not end it: ":key" and "type:" fail,
  // while "a:b:c" passes.
  return colon != std::string::npos && colon > 0 && action.rfind(':') + 1 < action.size();
}

const std::vector<std::string>& TestFriendsScreen::visit_actions() const {
  // Before the fade-in this is an empty list, so callers need no null check.
  return visit_actions_ ? *visit_actions_ : no_visit_;
}

void TestFriendsScreen::Create() {
  TestScreenBase::Create();
  // The step shrinks only on low screens: with a button height of 40, a screen 320 high gives (320
  // - 40 - 10) / 5 = 54, and one 540 high gives 98, capped at 60.
  const UI::ScreenSize screen = UI::GetScreenSize();
  // One column in the middle, below the top-left button, spaced to fit the screen's height.
  const double step = std::min(60.0, (screen.height - kButtonHeight - 10) / VISIT_ACTIONS_LIMIT);
  for (int n = 1; n <= static_cast<int>(VISIT_ACTIONS_LIMIT); ++n) {
    char id[32], text[24];
    std::snprintf(id, sizeof id, "action_%02d_btn", n);
    std::snprintf(text, sizeof text, "Action %02d", n);
    action_btns_[n - 1] =
        AddButton(id, text,
                  {(screen.width - kButtonWidth) / 2, kButtonHeight + 10 + (n - 1) * step,
                   kButtonWidth, kButtonHeight},
                  [this, n] { OnActionBtnClick(n); });
  }
}

void TestFriendsScreen::OnFadeIn() {
  TestScreenBase::OnFadeIn();
  visit_actions_ = &Kithaven::GetVisitFriendActions();
  engine::WriteLog("# Actions Count: " + std::to_string(visit_actions_->size()));
  // The visit may already hold five actions on arrival, in which case no button may stay enabled.
  DisableAllWhenFull();
}

void TestFriendsScreen::DisableAllWhenFull() {
  if (visit_actions().size() < VISIT_ACTIONS_LIMIT) return;
  for (engine::Button* button : action_btns_) button->Disable();
}

void TestFriendsScreen::OnActionBtnClick(int number) {
  if (!visit_actions_) return;
  action_btn(number)->Disable();
  // Goes into the bridge's list itself; if that held three actions on arrival, the second press
  // fills it and disables the remaining buttons.
  visit_actions_->push_back(ActionText(number));
  DisableAllWhenFull();
}

void TestFriendsScreen::OnHomeBtnClick() {
  const std::string& friend_id = Kithaven::GetVisitFriendId();
  if (friend_id.empty()) {
    const std::string why = "Friends test: no friend visit began, so no visit actions are sent.";
    engine::WriteLog(why, engine::LogStyle::Red);
    DebugMessage(why);
  } else {
    std::vector<std::string> sent;
    for (const std::string& action : visit_actions()) {
      if (IsVisitAction(action)) {
        sent.push_back(action);
      } else {
        const std::string why = "Friends test: the visit action '" + action +
                                "' is not of the form type:key and is not sent.";
        engine::WriteLog(why, engine::LogStyle::Red);
        DebugMessage(why);
      }
    }
    engine::WriteLog("Friends test: " + std::to_string(sent.size()) + " visit actions sent to " +
                     friend_id);
    // Skipped when no entry passed the check, so the service is not handed an empty list.
    if (!sent.empty()) Kithaven::SendVisitActions(friend_id, sent);
  }
  TestScreenBase::OnHomeBtnClick();
}

}  // namespace qm
