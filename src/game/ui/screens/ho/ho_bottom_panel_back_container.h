// `HOBottomPanelBackContainer`: the art behind a scene's bottom panel, a band along the bottom
// edge of the screen as wide as the screen, from its own layout.
#pragma once

#include "core/value.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class HOBottomPanelBackContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_bottom_panel_back_cnt_desc";

  // Makes and builds the band.
  static std::shared_ptr<HOBottomPanelBackContainer> Make();

 protected:
  HOBottomPanelBackContainer();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
};

}  // namespace qm
