// What the developer keys ask of a hidden-object scene's support panel (the screen field
// `support_ho_cnt`): the item mode, the item-group labels and the completion shortcut. A scene
// without such a panel answers none of them.
#pragma once

namespace qm {

inline constexpr const char* kSupportHOField = "support_ho_cnt";

class SupportHOActions {
 public:
  virtual ~SupportHOActions() = default;
  // Flips the piece-id print mode and makes every piece of every search item tappable.
  virtual void onItemModeBtnClick() = 0;
  // Shows or hides the group number over every piece.
  virtual void showItemGroup() = 0;
  // Ends the scene at once as completed, with the combo of its items.
  virtual void SupportStartHOCompleteDialog() = 0;
};

}  // namespace qm
