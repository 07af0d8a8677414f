// `ComboPointsPanel`: the score box of a visit, a caption over a rolling count of the visit's combo
// points (`current_screen.combo_value`, rounded down) that rolls up as finds add points. The scene
// shows one in its top left corner; the result dialog builds its own and rolls it down to zero as
// it pays the points out.
#pragma once

#include <memory>

#include "engine/image.h"
#include "engine/label.h"
#include "engine/rolling_number_label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"
#include "game/rules/screens/combo/combo_views.h"

namespace qm {

class ComboPointsPanel : public engine::Widget, public UI::Buildable, public ComboPointsView {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/combo_points_panel_desc";
  // Seconds the counter takes to roll to a new value, unless set otherwise.
  static constexpr double WinderTime = 1.0;

  static std::shared_ptr<ComboPointsPanel> Make();

  void Initialize() { UpdateCurrentComboValue(); }
  // Rolls the counter to the visit's points over the roll time.
  void UpdateCurrentComboValue() override;
  // Shows the visit's points at once.
  void UpdateCurrentComboValueInstant();
  // Rolls the counter to the value.
  void SetPointsValue(double value);
  void SetWinderTime(double seconds);

  engine::RollingNumberLabel* counter() const { return value_lbl_.get(); }
  engine::Label* caption() const { return title_lbl_.get(); }

 protected:
  ComboPointsPanel();
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  std::shared_ptr<engine::RollingNumberLabel> value_lbl_;
  std::shared_ptr<engine::Label> title_lbl_;
};

}  // namespace qm
