// `TestFriendsScreen`: the friends-service test. Five buttons each add one made-up visit action
// to the current friend visit's list (the bridge's own list, so the friend's town counts them
// too), each button once and none once the list holds five; "Home" sends the visit's list to the
// visited friend and fades to the town map. Only well-formed actions ("type:key") go to the
// friends service, and nothing goes without a visited friend; what is held back is logged.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/constants/game_constants.h"
#include "game/top/support/test_screen_base.h"

namespace qm {

class TestFriendsScreen : public TestScreenBase {
 public:
  static constexpr std::string_view kScreenId = SupportLocationsId::TestFriendsScreen;
  static constexpr const char* kModule = "support/test_friends_screen";
  static constexpr std::size_t VISIT_ACTIONS_LIMIT = 5;
  // The action type of the made-up actions: no game grants anything for it.
  static constexpr const char* kTestActionType = "test";

  static void Define();

  // The action the button "Action 0N" adds: "test:OnAction0NBtnClick".
  static std::string ActionText(int number);
  // A visit action the friends service takes: a type and a key, both non-empty, joined by ":".
  static bool IsVisitAction(const std::string& action);

  void OnAction01BtnClick() { OnActionBtnClick(1); }
  void OnAction02BtnClick() { OnActionBtnClick(2); }
  void OnAction03BtnClick() { OnActionBtnClick(3); }
  void OnAction04BtnClick() { OnActionBtnClick(4); }
  void OnAction05BtnClick() { OnActionBtnClick(5); }
  void OnActionBtnClick(int number);
  // Sends the visit's list (what may be sent of it) to the visited friend, then fades home.
  void OnHomeBtnClick() override;

  engine::Button* action_btn(int number) const { return action_btns_.at(number - 1); }
  const std::vector<std::string>& visit_actions() const;

 protected:
  explicit TestFriendsScreen(std::string id);
  void Create() override;
  void OnFadeIn() override;

 private:
  void DisableAllWhenFull();

  // `__visitActions`: the bridge's list of the current visit from the fade-in on.
  std::vector<std::string>* visit_actions_ = nullptr;
  std::vector<std::string> no_visit_;
  std::array<engine::Button*, VISIT_ACTIONS_LIMIT> action_btns_{};
};

}  // namespace qm
