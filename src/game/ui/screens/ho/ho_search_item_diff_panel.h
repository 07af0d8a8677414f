// `HOSearchItemDiffPanel`: the counter of difference mode, one line with the differences found and
// the differences to find ("panel_ho_diff_mode_lbl" of the string table's `other`). A found
// difference does not fly: it shrinks away where it lies in 1.5 s, in both pictures, and its item
// is `Deleted` as soon as the shrink ends.
#pragma once

#include <memory>
#include <vector>

#include "engine/label.h"
#include "game/ui/screens/ho/ho_search_item_panel.h"

namespace qm {

class HOBottomPanel;

class HOSearchItemDiffPanel : public HOSearchItemPanel {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/screens/desc/ho_search_item_diff_panel_desc";
  // Makes the counter at `rect` and builds it from its layout; the bottom panel gives the found
  // count and the total; the counter is closed when built.
  static std::shared_ptr<HOSearchItemDiffPanel> Make(HOBottomPanel* ho_panel,
                                                     const engine::Rect& rect);

  void SetSearchItems(const std::vector<SearchItem*>& items) override;
  void StartTransformFound(HOScene* screen, PieceSprite* sprite, bool photo_click) override;
  void ShowView(bool show) override;
  void RefreshTextDesc();
  void Update() { RefreshTextDesc(); }
  engine::Label* label() const { return desc_lbl_.get(); }

 protected:
  explicit HOSearchItemDiffPanel(HOBottomPanel* ho_panel);
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

 private:
  void OnPieceStateChanged(ScenePiece* piece);

  HOBottomPanel* ho_panel_;
  std::vector<SearchItem*> items_;
  std::shared_ptr<engine::Label> desc_lbl_;
};

}  // namespace qm
