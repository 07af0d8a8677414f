// The loading view shown while going to the social-login screen and when leaving it: the
// backdrop with the social network's picture, a spinning throbber and one status line (login in
// progress on the way in; succeeded or failed on the way out, by the Facebook bridge's state).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/loading_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/ui/loading/loading_container.h"

namespace qm {

class LoadingFacebookScreen : public engine::LoadingDialog, public UI::Buildable {
 public:
  static constexpr const char* kId = "LoadingFacebookScreen";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/loading/loading_facebook_screen_desc";
  static constexpr double kFadeMs = 200;

  // The status line of the layout, shared with the social login screen: the label `status_lbl`
  // added to the owner under its id, centred at the bottom, showing the string its entry names
  // under `text_key` (the key itself when the entry has none). A layout without the entry is a
  // GameError "The <what> has no status_lbl.".
  static engine::Label* AddStatusLabel(engine::Widget& owner, const TableRef& desc,
                                       const char* text_key, std::string_view what);

  const std::string& next_screen_id() const { return next_screen_id_; }
  LoadingContainer* container() const { return container_; }
  engine::Label* status_lbl() const { return status_; }

 protected:
  // A missing id is the shared nil-value error.
  explicit LoadingFacebookScreen(std::optional<std::string> next_screen_id);

  void Create() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  std::string next_screen_id_;
  LoadingContainer* container_ = nullptr;
  engine::Label* status_ = nullptr;
};

}  // namespace qm
