// `SupportContainer` ("support_cnt"): the super user's overlay on the town map, a friend's town and
// every other screen that is neither a scene nor a mini-game. Two small buttons: SUP opens the main
// support menu once the "Support" content pack is there (or asks for it), DEV flips the engine's
// developer mode 15 s later and back 15 s after that. The overlay is also the factory and owner of
// the support tool dialogs reached from its screen: each is built on first use, attached to the
// overlay, kept in the field of its id and reused for the screen's life. The tools see it as their
// `SupportOwner` alone.
//
// Layout: `support_container_desc` (tablet and phone): support_btn, devmode_btn, both kept to the
// right edge.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/label.h"
#include "engine/screen.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/kit/support/tester_view.h"
#include "game/kit/utils/ui.h"
#include "game/top/support/support_autoplay.h"
#include "game/top/support/support_owner.h"

namespace qm {

class SupportContainer : public engine::Widget,
                         public UI::Buildable,
                         public SupportAutoplay::Host,
                         public SupportOwner {
 public:
  static constexpr const char* kId = SupportOwner::kField;
  static constexpr int kOrder = SupportOwner::kOrder;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/support_container_desc";
  static constexpr const char* kDevModeTimerId = "devmode_timer";
  static constexpr double kDevModeDelayMs = 15000;

  // The overlay of the view's screen (required), its buttons shown for the super user alone; its
  // tools stand on what the view offers.
  static std::shared_ptr<SupportContainer> Make(const TesterView& view);

  // What the screen offers the tools; nothing once `ClearScene` ran (the overlay is going).
  const TesterView& view() const override { return view_; }
  void ClearScene() { view_ = {}; }

  // Shows SUP and DEV for the super user, hides both otherwise.
  void checkSuperUser();
  // The line of the support mode's run-long switches (the location jump's forced scene mode, every
  // house open), shown to the super user while one holds.
  void UpdateSwitchesLabel() override;
  engine::Label* switches_lbl() const { return switches_lbl_; }

  engine::Button* support_btn() const { return support_btn_; }
  engine::Button* devmode_btn() const { return devmode_btn_; }
  // The developer-mode flips still to come (0 to 2).
  int devmode_countdown() const { return devmode_countdown_; }

  void onSupportBtnClick();
  void onDevModeBtnClick();
  void onDevModeTimer();

  // ---- the tools: built on first use into the field of their id, attached, reused ----
  engine::Dialog* Tool(std::string_view id) const override;
  engine::Dialog* CreateTool(std::string_view id) override;
  engine::Dialog* OpenTool(std::string_view id) override;
  void CloseTool(std::string_view id, bool instant = false) override;
  void ShowGameVersion() override;
  // The town map overlay's autoplay dialog, built when missing: the driver of a run.
  SupportAutoplay::Driver& AutoplayDriver() override;

  // Attaches a tool built elsewhere and keeps it in the field.
  engine::Dialog* Keep(std::string_view field, engine::DialogRef dialog);

 protected:
  explicit SupportContainer(const TesterView& view);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::Button* AddOverlayButton(const TableRef& desc, const char* id, const char* text,
                                   void (SupportContainer::*handler)());
  // A new tool of the id for this overlay's screen; none for an id of no tool or a tool that does
  // not stand on this screen.
  engine::DialogRef MakeTool(std::string_view id);

  TesterView view_;
  engine::Button* support_btn_ = nullptr;
  engine::Button* devmode_btn_ = nullptr;
  engine::Label* switches_lbl_ = nullptr;
  int devmode_countdown_ = 0;
};

}  // namespace qm
