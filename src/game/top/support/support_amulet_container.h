// `SupportAmuletContainer`: one cell of the support amulet board, whose id is the amulet id: the
// cell mark, the amulet's picture and a status line ("Not activate" in red, "Activate" or the time
// left in green). A press on a cell the board holds inactive asks the town map to put the amulet
// on its panel (the chest-offer amulet first starts the test chest offer); the cell turns active
// only when the panel reports the amulet added. A press on an active cell cuts the amulet's time
// left to 15 seconds, in the save and on the panel, and makes the cell inactive again.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportAmuletDialog;

class SupportAmuletContainer : public engine::Widget {
 public:
  static constexpr double kCutToSeconds = 15;
  static constexpr const char* kNotActive = "Not activate";
  static constexpr const char* kActive = "Activate";
  static constexpr const char* kRedFont = "g_all_red_normal_04_fnt";
  static constexpr const char* kGreenFont = "g_all_green_normal_04_fnt";

  // The cell of the amulet record at `x`, `y`, `size` wide and high.
  static std::shared_ptr<SupportAmuletContainer> Make(const TableRef& record,
                                                      SupportAmuletDialog* owner, double x,
                                                      double y, double size);

  bool is_activate() const { return is_activate_; }
  engine::Label* status_lbl() const { return status_lbl_; }
  engine::Button* button() const { return button_; }

  void onAmuletItemClick(const std::string& amulet_id);
  void AssignChestOffer(const std::string& amulet_id);
  void AssingAmulet(const std::string& amulet_id);
  void MinimizeAmuletTimer(const std::string& amulet_id);
  void AmuleteItemIsAdd(const std::string& amulet_id);
  void AmuleteItemIsRemove(const std::string& amulet_id);
  void AmuleteItemUpdateTimer(const std::string& time_text);
  // The text view: "active" or "inactive".
  std::string Describe() const override;

  // The start time that leaves `seconds` of action: S - (A - seconds) + E, in whole seconds, for
  // the timer's start S, the amulet's action time A and the timer's elapsed seconds E.
  static double CutStartTime(double start, double action_time, double elapsed,
                             double seconds = kCutToSeconds);

 protected:
  SupportAmuletContainer(std::string id, SupportAmuletDialog* owner);

 private:
  void Build(const TableRef& record, double x, double y, double size);
  void SetStatus(const std::string& text, const char* font);

  SupportAmuletDialog* owner_;
  bool is_activate_ = false;
  engine::Label* status_lbl_ = nullptr;
  engine::Button* button_ = nullptr;
};

}  // namespace qm
