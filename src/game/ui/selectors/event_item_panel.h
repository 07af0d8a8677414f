// The heads-up counter of the current event's drop item: a framed picture of the item and the
// number held, shown while an event is the map skin and hidden otherwise. The town map shows one
// in its top bar and every house dialog its own. The counter rolls to a new amount over a second
// whenever the drop item's amount changes.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/rolling_number_label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class EventItemPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/event_item_panel_desc";
  static constexpr double WinderTime = 1.0;
  // From this many characters of the amount on, the counter takes the small font.
  static constexpr std::size_t kSmallFontDigits = 7;

  // Builds the panel (hidden until Initialize finds an event).
  static std::shared_ptr<EventItemPanel> Make();
  ~EventItemPanel() override;

  // Shows and fills the panel for the current event (the amount at once), or hides it.
  void Initialize();
  // Rolls the counter to the amount held of the current event's drop item.
  void Update();
  void Show() { Initialize(); }
  void Hide() { SetVisible(false); }
  // The panel's shift on a wide screen: the layout's share of the extra width, in x.
  engine::Point GetOffsetBasedOnScreenSize() const;

  engine::RollingNumberLabel* counter_lbl() const { return counter_; }
  engine::Image* item_img() const { return item_img_; }

 protected:
  // Use Make, which builds the panel.
  EventItemPanel();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  bool ReadsLayoutOnly() const override { return true; }
  void SetCount(double amount, bool roll);

  TableRef desc_t_;
  engine::Image* frame_ = nullptr;
  engine::RollingNumberLabel* counter_ = nullptr;
  engine::Image* item_img_ = nullptr;
};

}  // namespace qm
