// The bottom bar of a friend's town (`FriendSelectorBottomPanel`): the visited player's name and
// level, the visit actions left, and the options, player card, actions hint, screenshot and home
// buttons; and the help card that explains the actions counter.
// The panel decides nothing: each button plays the click sound and fires its delegate, to which
// the friend's town subscribes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/delegate.h"
#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class FriendSelectorBottomPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "friend_selector_bottom_panel";
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/desc/friend_selector_bottom_panel_desc";

  static std::shared_ptr<FriendSelectorBottomPanel> Make(std::string friend_id);

  Delegate<> onOptionsButtonClick;
  Delegate<> onAchievementsButtonClick;
  Delegate<> onFriendInfoButtonClick;
  Delegate<> onCollectionsClick;
  Delegate<> onHomeClick;
  Delegate<> onScreenshotButtonClick;
  Delegate<> onActionsHintButtonClick;

  void SetFriendInfo(const std::string& name, int64_t level);
  void SetActionPointsLeft(int64_t value);
  // The help card on the actions counter, centred on the panel's screen.
  void ShowHintDialog();
  // Empties the seven delegates.
  void OnFadeOut();

  engine::Label* name_label() const { return name_lbl_; }
  engine::Label* level_label() const { return level_lbl_; }
  engine::Label* actions_label() const { return actions_lbl_; }
  engine::Button* home_button() const { return home_btn_; }

 protected:
  explicit FriendSelectorBottomPanel(std::string friend_id);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddPanelButton(const TableRef& desc, const std::string& id, Delegate<>* fires);

  std::string friend_id_;
  TableRef desc_;
  engine::Label* name_lbl_ = nullptr;
  engine::Label* level_lbl_ = nullptr;
  engine::Label* actions_lbl_ = nullptr;
  engine::Button* home_btn_ = nullptr;
};

}  // namespace qm
