// The maker's services button in a corner of the town map: it opens the more-games view, and
// carries the entry through which the map opens the friends service's panel. Both actions are the
// bottom bar's; the button forwards to it. Its art follows the map skin at the time it is built.
#pragma once

#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class SelectorBottomPanel;

class ZqPanel : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/zq_panel_desc";

  static std::shared_ptr<ZqPanel> Make(SelectorBottomPanel* bottom_panel);

  void onZqButtonClick();
  // The friends service's panel on the tab (its default one for none).
  void onKHVButtonClick(const std::string& tab = {});

  engine::Button* zq_btn() const { return zq_btn_; }
  engine::Button* zqarv_panel() const { return plate_; }

 protected:
  explicit ZqPanel(SelectorBottomPanel* bottom_panel);

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The entry of the current skin, or the autumn one for a skin without its own.
  static TableRef SkinEntry(const TableRef& desc, const char* id);

  SelectorBottomPanel* bottom_panel_;
  engine::Button* plate_ = nullptr;
  engine::Button* zq_btn_ = nullptr;
};

}  // namespace qm
