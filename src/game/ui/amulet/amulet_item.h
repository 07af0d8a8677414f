// `AmuletItem`: one cell of the town map's amulet panel: the amulet's icon on a cell mark with
// the time left under it, the mark of the running seasonal event, the one-second countdown, the
// arrival and removal effects, and the amulet's panel record in the save kept up to date. A deal
// overlay slot is an empty place in the strip at which the deals overlay service draws a deal.
//
// How the time left is measured: the chest-offer amulet ends at the offer's end date, a deal slot
// a year after now (it never ends while shown), an end-dated amulet at its balance date (an event
// amulet at its event's end), each never below 1 second; a duration amulet runs the balance's
// action time from the start stored in its record, and shows 0 at its end.
//
// Layout: `amulet_item_desc` (tablet and phone): effect_offset, pointer_effect_offset, amulet_btn,
// type_img (rect, sprites by map skin), amulet_img, time_left_lbl, amulet_lbl (rects) and the
// scales of shining_effect, progress_effect and complete_effect.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/particle_emitter.h"
#include "engine/widget.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/real_time_timer.h"
#include "game/kit/utils/ui.h"

namespace qm {
namespace engine {
class Screen;
}

class AmuletPanel;
class MapAmuletNotices;
class PointerObject;

class AmuletItem : public engine::Widget, public UI::Buildable {
 public:
  using State = AmuletState;
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/amulet_item_desc";
  // From the start of a removal to the completion particles.
  static constexpr double kEffectDuration = 300;
  static constexpr double kTick = 1000;
  static constexpr const char* kTimerFont = "amulet_action_timer_lbl_fnt";

  static const char* StateName(State state);

  // A built cell of the amulet (its id is the amulet id) with the icon sprite, not attached.
  static std::shared_ptr<AmuletItem> Make(const std::string& amulet_id, const std::string& icon,
                                          AmuletPanel* panel);

  // ---- statics the panel uses at restore
  // Whether the saved amulet has ended, on the corrected clock (a record of an old save without a
  // start gets one from its used time).
  static bool IsAmuletFinished(const std::string& amulet_id, const TableRef& record);
  // False for an amulet of a seasonal event that the support mode forces on, else the result.
  static bool SupportOverride(std::string_view amulet_id, bool result);
  static bool IsZqOverlay(std::string_view amulet_id);

  const std::string& amulet_id() const { return id(); }
  State GetState() const { return state_; }
  // The state change and its effects.
  void SetState(State state);
  // The state alone, without entering it (the panel's mark for removal).
  void SetStateField(State state) { state_ = state; }
  int GetIndex() const { return index_; }
  void SetIndex(int index) { index_ = index; }
  void UpdateAmuletItemIndex(int count) { index_ += count; }

  // Whole seconds left (see the file comment).
  double GetActionTime() const;
  // The wall-clock timer of the cell's run, and the start its time left is counted from.
  RealTimeTimer* real_time_timer() const { return timer_.get(); }
  void SetStartTime(double seconds) { start_time_ = seconds; }
  void SetActionTime(double seconds) { action_time_ = seconds; }
  // Lowers the stored time of an amulet without the real-timer flag.
  void DecreaseActionTime(double seconds);
  // A duration amulet's time left recomputed from its start on the corrected clock.
  void CorrectActionTimer();
  // Corrects, shows the time left and tells the screen.
  void UpdateActionTimer();
  void Serialize();
  // Reads the save record once attached; false (state Undefine) without one.
  bool Deserialize();

  void SetDealId(int deal_id);
  int GetDealId() const { return deal_id_; }
  void MoveTo(engine::Point position);
  void MoveDeal(engine::Point position);
  void ShiftUpNotTransform();
  void ShiftDownNotTransform();
  void StartAddAmuletEffect();
  void StartCompleteEffect();
  void StartHandAnimation();
  void StopHandAnimation();
  // Whether the one-second tick is armed.
  bool IsTicking() const;
  // The text view: state, place and time left.
  std::string Describe() const override;

  AmuletPanel* amulet_panel() const { return panel_; }
  engine::Button* amulet_btn() const { return button_; }
  engine::Image* amulet_img() const { return icon_; }
  engine::Image* type_img() const { return mark_; }
  engine::Label* time_left_lbl() const { return time_lbl_; }
  engine::ParticleEmitter* complete_effect() const { return complete_; }
  engine::ParticleEmitter* shining_effect() const { return shining_; }

 protected:
  // Use Make.
  AmuletItem(std::string amulet_id, AmuletPanel* panel);
  void OnDeleted() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  engine::ParticleEmitter* PanelEmitter(const char* id, const char* effect);
  void OnTick();
  void OnCompleteTimer();
  void OnRemoveFadeCompleted();
  void OnClick();
  void Notify();
  AmuletPanel& Panel() const;
  // The screen whose amulet container holds the cell's panel; none for a cell without one.
  engine::Screen* OwnerScreen() const;
  // The notices of the amulets: the panel's container; none without one.
  MapAmuletNotices* Notices() const;
  // The end of the amulet (local date table), or none for a duration amulet.
  TableRef EndDate(double now) const;
  bool UsesRealTimer() const;

  AmuletPanel* panel_;
  int index_ = -1;
  State state_ = State::Undefine;
  int deal_id_ = -1;
  double action_time_ = 1;
  std::optional<double> start_time_;
  std::unique_ptr<RealTimeTimer> timer_;
  std::string icon_sprite_;
  TableRef desc_;
  engine::Point effect_offset_;
  engine::Button* button_ = nullptr;
  engine::Image* mark_ = nullptr;
  engine::Image* icon_ = nullptr;
  engine::Label* time_lbl_ = nullptr;
  engine::Label* debug_lbl_ = nullptr;
  engine::ParticleEmitter* shining_ = nullptr;
  engine::ParticleEmitter* progress_ = nullptr;
  engine::ParticleEmitter* complete_ = nullptr;
  PointerObject* pointer_ = nullptr;
};

}  // namespace qm
