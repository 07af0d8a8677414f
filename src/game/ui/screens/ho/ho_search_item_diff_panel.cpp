// The difference counter.
#include "game/ui/screens/ho/ho_search_item_diff_panel.h"

#include <cmath>

#include "core/error.h"
#include "core/safe_format.h"
#include "game/common/utils/layout_fields.h"
#include "game/common/utils/strings.h"
#include "game/data/units/unit_lookup.h"
#include "game/ui/screens/ho/ho_bottom_panel.h"

namespace qm {

namespace {

// Shows the counter of found and wanted differences and plays the shrink of a found one.
// SetSearchItems keeps the items and rewrites the text, whose two numbers are read from the bottom
// panel each time. StartTransformFound sets the animation, moves the piece to `Moving` and then
// listens for the next state change, at which OnPieceStateChanged marks the matching item
// `Deleted`.
constexpr double kShrinkSeconds = 1.5;

}  // namespace

std::shared_ptr<HOSearchItemDiffPanel> HOSearchItemDiffPanel::Make(HOBottomPanel* ho_panel,
                                                                   const engine::Rect& rect) {
  std::shared_ptr<HOSearchItemDiffPanel> panel(new HOSearchItemDiffPanel(ho_panel));
  panel->SetRect(rect);
  UI::Create(panel.get(), RequireUnit(kLayoutUnit));
  return panel;
}

HOSearchItemDiffPanel::HOSearchItemDiffPanel(HOBottomPanel* ho_panel)
    : HOSearchItemPanel("ho_search_items_diff_panel"), ho_panel_(ho_panel) {
  Assert(ho_panel != nullptr);
}

void HOSearchItemDiffPanel::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const TableRef entry = LayoutFields::TableOrEmpty(desc, "desc_lbl");
  desc_lbl_ = engine::Make<engine::Label>("desc_lbl");
  engine::Rect rect = LayoutFields::RectAt(entry);
  // The layout gives the label's place relative to the panel: a panel at x 100 and an entry at x
  // 20 put the label at 120. The rect must therefore be set before the build, as Make does.
  rect.x += x();
  rect.y += y();
  desc_lbl_->SetRect(rect);
  desc_lbl_->SetFont(LayoutFields::TextAt(entry, "font").value_or("g_all_dark_green_045_fnt"));
  desc_lbl_->SetAlignment("CENTER|MIDDLE");
  desc_lbl_->SetMouseTransparent(true);
  Attach(desc_lbl_);
  SetField("desc_lbl", desc_lbl_);
  AttachEntityLayer();
  Close();
}

void HOSearchItemDiffPanel::SetSearchItems(const std::vector<SearchItem*>& items) {
  // The list is copied but the items are not owned: they must outlive any shrink still running,
  // whose end looks them up here.
  items_ = items;
  RefreshTextDesc();
}

void HOSearchItemDiffPanel::RefreshTextDesc() {
  if (!desc_lbl_) return;
  desc_lbl_->SetText(SafeFormat(GetString("other", "panel_ho_diff_mode_lbl"),
                                ho_panel_->getNumberOfCollectedItems(),
                                ho_panel_->GetNumberOfSearchItems()));
}

void HOSearchItemDiffPanel::ShowView(bool show) {
  // The counter switches at once, without the 0.5 s fade that the cells of the windowed lists
  // play.
  if (show) {
    Open();
  } else {
    Close();
  }
}

void HOSearchItemDiffPanel::StartTransformFound(HOScene* /*screen*/, PieceSprite* sprite,
                                                bool photo_click) {
  Assert(sprite != nullptr);
  Piece* piece = &sprite->Model();
  const engine::Point centre = piece->GetCenter();
  // A photo click starts at scale 0, so no shrink is seen, yet the frames still last 1.5 s.
  const double first = photo_click ? 0 : 1;
  std::vector<FoundFrame> frames = {
      {centre, {first, first}, 0, 1, 0, nullptr},
      {centre, {0, 0}, 0, 0, kShrinkSeconds, nullptr},
  };
  const engine::Point full = sprite->GetSizeFullSprite();
  sprite->SetFoundTransform({std::ceil(full.x / 2), std::ceil(full.y / 2)}, std::move(frames));
  sprite->SetPosition(centre);
  piece->SetState(PieceState::Moving);
  // Added after the change to `Moving`: the listener takes the first notice it gets as the end of
  // the shrink, so a notice of `Moving` itself would delete the item too early.
  piece->onStateChanged.Add(this, [this](ScenePiece* p) { OnPieceStateChanged(p); });
  RefreshTextDesc();
}

void HOSearchItemDiffPanel::OnPieceStateChanged(ScenePiece* changed) {
  // The shrink's end is the one change the counter waits for.
  changed->onStateChanged.Remove(this);
  auto* piece = dynamic_cast<Piece*>(changed);
  if (!piece) return;
  for (SearchItem* item : items_) {
    if (item->GetId() != piece->GetSearchId()) continue;
    item->SetState(SearchItemState::Deleted);
    break;
  }
}

}  // namespace qm
