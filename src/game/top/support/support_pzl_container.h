// `SupportPzlContainer` ("support_pzl_cnt"): the super user's overlay on a mini-game: one support
// button at the top of the screen that opens the mini-game support menu (`SupportPzlDialog`) once
// the "Support" content pack is there, and asks for the pack until then. The menu is built on the
// first tap that passes that rule and kept, closed, for the screen's life.
//
// Layout: `support_pzl_container_desc` (tablet and phone): support_btn, kept to the right edge.
#pragma once

#include <memory>

#include "engine/button.h"
#include "engine/screen.h"
#include "engine/widget.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SupportPzlDialog;

class SupportPzlContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "support_pzl_cnt";
  static constexpr int kOrder = 12;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/support_pzl_container_desc";

  // The overlay of the mini-game screen, which must be given ("\n\nnil value passed.").
  static std::shared_ptr<SupportPzlContainer> Make(const TesterView& view);

  engine::Screen* screen() const { return view_.screen; }
  engine::Button* support_btn() const { return support_btn_; }
  // The menu once built; none before.
  SupportPzlDialog* menu() const { return menu_; }

  // Shows the support button for the super user, hides it otherwise.
  void checkSuperUser();
  void onSupportButtonClick();
  SupportPzlDialog* CreateSupportPzlDialog();
  void OpenSupportPzlDialog();

 protected:
  explicit SupportPzlContainer(const TesterView& view);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  TesterView view_;
  engine::Button* support_btn_ = nullptr;
  SupportPzlDialog* menu_ = nullptr;
};

}  // namespace qm
