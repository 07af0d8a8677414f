// The top bar of a friend's town (`FriendSelectorTopPanel`): the strength panel, shown only while
// the visited player is a friend, the name panel with the visited player's name in the top-right
// corner, and the reputation panel, which the town attaches into it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class StrengthPanel;

// The visited player's name ("visit_friend_name_panel_lbl" of section `other`, with the name).
class FriendNamePanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "friend_name_panel";
  static constexpr std::string_view kLayoutUnit = "assets/data/scripts/desc/friend_name_panel_desc";

  static std::shared_ptr<FriendNamePanel> Make(std::string name = {});
  void SetName(const std::string& name);
  engine::Label* name_label() const { return name_lbl_; }

 protected:
  explicit FriendNamePanel(std::string name);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string name_;
  engine::Label* name_lbl_ = nullptr;
};

class FriendSelectorTopPanel : public engine::Widget {
 public:
  static constexpr const char* kId = "friend_selector_top_panel";

  static std::shared_ptr<FriendSelectorTopPanel> Make();

  void SetFriendName(const std::string& name);
  // A friend's town shows the strength panel; another player's does not.
  void SetIsFriend(bool is_friend);
  void Update();
  // Keeps the panels clear of a notch and of rounded corners: the reputation and strength panels
  // along the left edge move right by the safe area's left margin, the friend's name along the
  // right edge left by its right margin. Called once the reputation panel is attached.
  void KeepInsideSafeArea();

  StrengthPanel* strength_panel() const { return strength_; }
  FriendNamePanel* name_panel() const { return name_; }

 protected:
  FriendSelectorTopPanel();

 private:
  StrengthPanel* strength_ = nullptr;
  FriendNamePanel* name_ = nullptr;
};

}  // namespace qm
