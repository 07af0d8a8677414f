// `SupportAmuletDialog` ("support_amulet_dlg"): the support amulet board, one cell per amulet of
// the catalogue, five across and five down a page on tablets (four by three on phones), the pages
// 650 apart and the view paging sideways by half a page. It listens to the town map's notices of
// amulets added to and taken off the panel and of their time left, and shows each in its cell; it
// is told of amulets already on the panel only when the panel next reports them. On any screen
// but the town map the board shows its amulets and says that they are assigned on the town map
// only, and a press does nothing. It drops in from above the screen and leaves upwards; built once
// per support overlay for its screen, neither queued nor saved; the back key closes it as its
// close button does.
//
// Its layout is its own, by device (`Layout`).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/support/tester_view.h"
#include "game/top/support/support_amulet_container.h"

namespace qm {

namespace engine {
class Screen;
}

class SupportAmuletDialog : public ScriptBaseDialog, public BackKeyCancelDialog {
 public:
  static constexpr const char* kDialogId = "support_amulet_dlg";
  static constexpr int kOrder = 15;
  static constexpr double kSlideMs = 250;
  static constexpr int ItemsOnPage = 1;
  static constexpr double PageWidth = 650;
  static constexpr double kContentHeight = 740;
  static constexpr double kTapThreshold = 12;
  static constexpr const char* kMapOnly = "Amulets are assigned on the town map only";

  struct Layout {
    int RowCountAmulet;     // cells across one page
    int ColumnCountAmulet;  // cells down one page
    double offset;          // the cell pitch, both ways
    double page_width;
    double cell;             // width and height of a cell
    engine::Rect close_btn;  // its x counted from the right edge of the screen
  };
  static Layout TabletLayout();
  static Layout PhoneLayout();
  static Layout DeviceLayout();

  // The board of the overlay's screen.
  static std::shared_ptr<SupportAmuletDialog> Make(const TesterView& view);

  // The town map the board works on; none on any other screen.
  // What the screen offers the board (the town map's slices and amulet panel; none elsewhere).
  const TesterView& view() const { return view_; }
  SupportAmuletContainer* Cell(const std::string& amulet_id) const;
  engine::ScrollView* scrollable_cnt() const { return scrollable_cnt_; }
  engine::Button* close_btn() const { return close_btn_; }
  engine::Label* note_lbl() const { return note_lbl_; }

  void ChangeAmuletInPanel(const std::string& amulet_type, const Value& amulet_state,
                           const std::string& amulet_id);
  void UpdateAmuletTimer(const std::string& amulet_id, const std::string& time_text);
  void onCloseBtnClick();
  void OnCancelBtnClick(bool back_key) override;

 protected:
  SupportAmuletDialog(std::string id, const TesterView& view);
  void Create() override;

 private:
  TesterView view_;
  std::map<std::string, SupportAmuletContainer*> cells_;
  engine::ScrollView* scrollable_cnt_ = nullptr;
  engine::Button* close_btn_ = nullptr;
  engine::Label* note_lbl_ = nullptr;
};

}  // namespace qm
