// A mini-game's cell of the location jump.
#include "game/top/support/support_puzzle_container.h"

#include <utility>

#include "core/error.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/layout_fields.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/widget_builder.h"
#include "game/profile/user/user_locations.h"
#include "game/top/support/support_cell_caption.h"
#include "game/top/support/support_location_jump.h"

namespace qm {

namespace {

// Builds a fresh table holding just the rect, so the caller can add keys such as "sprite" without
// writing them into the layout that the dialog's other cells read. Whatever else the entry holds
// is left out.
TableRef RectEntry(const TableRef& desc, const char* key) {
  const TableRef entry = LayoutFields::TableAt(desc, key);
  if (!entry) throw GameError(std::string("support_locations_dialog_desc has no entry ") + key);
  TableRef copy = Table::New();
  copy->Set("rect", entry->Get("rect"));
  return copy;
}

}  // namespace

std::shared_ptr<SupportPuzzleContainer> SupportPuzzleContainer::Make(const TableRef& puzzle_data,
                                                                     ScriptBaseDialog* container,
                                                                     const TableRef& desc_t,
                                                                     double x, double y) {
  Assert(puzzle_data != nullptr && container != nullptr && desc_t != nullptr);
  // A missing or non-text id becomes "" and stops at the assert below. The id has to be real
  // because it names the cell and its button, finds the icon and is what the jump receives.
  const std::string id = puzzle_data->Get("id").String().value_or("");
  Assert(!id.empty());
  std::shared_ptr<SupportPuzzleContainer> cell(new SupportPuzzleContainer(id));
  // Only the size comes from the layout; the position is the caller's. With a back_btn of 90 by 80
  // and a call at (300, 0), the cell stands at (300, 0) and measures 90 by 80, wherever back_btn
  // itself lies.
  const engine::Rect box = LayoutFields::RectAt(LayoutFields::TableAt(desc_t, "back_btn"));
  cell->SetRect(x, y, box.w, box.h);
  cell->Build(puzzle_data, container, desc_t);
  return cell;
}

// The base is initialised before the member, so it reads `puzzle_id` while the text is still
// there; the move comes second.
SupportPuzzleContainer::SupportPuzzleContainer(std::string puzzle_id)
    : engine::Widget(puzzle_id), puzzle_id_(std::move(puzzle_id)) {}

void SupportPuzzleContainer::Build(const TableRef& puzzle_data, ScriptBaseDialog* container,
                                   const TableRef& desc_t) {
  // Picture and button share the back_btn rect. The picture is made transparent to the mouse so
  // that it does not take the taps meant for the button.
  TableRef back = RectEntry(desc_t, "back_btn");
  back->Set("sprite", kBackSprite);
  back->Set("mouse_transparent", true);
  puzzle_back_ = GUICreator::KeepAsField(*this, GUICreator::AddImage(this, "puzzle_back", back));

  // The record's icon, or the placeholder while the mini-game's content is missing.
  const std::string icon = User::GetLocationIcon(puzzle_id_);
  // The icon is registered with the dialog given to Make, not with the cell, so that dialog's
  // background load covers the icons of its cells.
  container->AddSpriteToBackgroundLoad(icon);
  puzzle_btn_ = GUICreator::KeepAsField(
      *this,
      GUICreator::AddButton(this, puzzle_id_, RectEntry(desc_t, "back_btn"),
                            [this](engine::Widget*, const engine::Event&) { onPuzzleBtnClick(); }));
  // One icon serves all five states, so the button looks the same whether it is pressed or not.
  puzzle_btn_->SetSprites(icon, icon, icon, icon, icon);

  // A record without a usable name text shows the mini-game's id instead, so the caption is not
  // left blank.
  title_lbl_ = GUICreator::KeepAsField(
      *this, SupportCellCaption::Add(*this, puzzle_id_ + "_lbl", desc_t,
                                     DataText(puzzle_data->Get("text")).value_or(puzzle_id_)));
}

// Passes on the id alone and checks nothing itself; any rule about entering belongs to the jump.
void SupportPuzzleContainer::onPuzzleBtnClick() {
  SupportJump::EnterPuzzle(puzzle_id_);
}

}  // namespace qm
