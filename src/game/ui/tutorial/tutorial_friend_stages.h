// The tutorial's presenter on a visited friend's town (`TutorialFriendStages`): the reputation,
// strength, action-point and avatar panels, the visit action on a friend's location (done once
// for the player) with its reward, and the way home. Every step opens the town's hint overlay
// at a fixed point of its hint settings record, lights no widget, and its close feeds the stage
// machine. The town makes one while it builds its widgets and keeps it as its `tutorial_stage`.
#pragma once

#include <memory>

#include "core/value.h"
#include "engine/timer.h"
#include "engine/widget.h"
#include "game/rules/tutorial/tutorial_presenters.h"
#include "game/ui/tutorial/tutorial_hint_dialog.h"

namespace qm {

class FriendSelectorScreen;

class TutorialFriendStages : public engine::Widget, public TutorialFriendSteps {
 public:
  static constexpr const char* kId = "ho_tutorial_stage";

  // How a step's spot moves with the control it lights: with the panels along the left edge, by
  // the safe area's left margin (0 without a notch); on a screen wider than the base layout by the
  // centring offset; or with Home in the bottom-right corner, by the whole extra width less the
  // safe area's right margin.
  enum class Shift { Left, Centre, Right };
  // The horizontal shift of the current display.
  static double ShiftX(Shift shift);
  // A copy of the record with its `offset` moved right by the shift.
  static Value Shifted(const Value& record, Shift shift);

  // Made for the town (none is the error "No screen given").
  static std::shared_ptr<TutorialFriendStages> Make(FriendSelectorScreen* town);

  void ShowVisitFriendTutorialDialog(bool wide_offset) override;
  void ShowVisitFriendAvatarPanelTutorial() override;
  void StartLocationChargeTutorial() override;
  void ShowLocationChargeTutorial() override;
  void ShowExitFriendScreenTutorial() override;
  bool HostsFriend() const override;

  FriendSelectorScreen* container() const { return town_; }
  engine::Timer& zoom_timer() { return *zoom_timer_; }

 protected:
  explicit TutorialFriendStages(FriendSelectorScreen* town);

 private:
  // The zoom timer's expiry: the house lit where the zoomed view shows it.
  void onFriendHouseZoomCompleted();
  void TouchLock(bool on);
  void ShowHint(const Value& record, TutorialHintDialog::Callback callback);

  FriendSelectorScreen* town_;
  engine::Timer* zoom_timer_ = nullptr;
};

}  // namespace qm
