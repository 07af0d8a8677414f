// `BadgeCounter`: a count on a badge, light or dark: a back picture and the number on it, laid
// out by a layout unit (its entries `back_img` and `message_lbl`: rectangle, offset, the light
// and dark sprites and fonts). Its owner's check decides whether the badge may show or hide
// itself as the number changes (the notebook's badges show only while the notebook is
// available; the collections' always follow their count).
//
// The bottom bar's badges take the other form: one layout entry (`back` sprite, `rect`, `font`)
// and a label of the owner's naming; counts above their cap show as the cap, and the whole badge
// hides at zero and while it is not allowed.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class BadgeCounter : public engine::Widget {
 public:
  // The looks the game ships: the notebook's unread pages (also the town map's diary and
  // friends badges), and the collections ready to compile.
  static constexpr const char* kUnreadPagesLayout =
      "assets/data/scripts/desc/notebook_unread_pages_counter_desc";
  static constexpr const char* kReadyCollectionsLayout =
      "assets/data/scripts/desc/new_collection_unread_counter_desc";

  // Built hidden, in the light look.
  static std::shared_ptr<BadgeCounter> Make(std::string id, std::string_view layout_unit);
  // Built from one layout entry, hidden, its number in the label `label_id`.
  static std::shared_ptr<BadgeCounter> Make(std::string id, const TableRef& entry,
                                            std::string label_id, double max_shown);

  // Both parts at (x, y) plus their entry's offset, with the back picture's layout size.
  void SetPos(double x, double y);
  // Both parts in that box plus their entry's offset.
  void SetRect(double x, double y, double width, double height);
  // Shows the count (none counts as 0); while the check passes, 0 hides the badge and any other
  // count shows it, otherwise (and without a check) its visibility stays as it was. A badge built
  // from one entry shows at most its cap and shows as a whole for a positive count while allowed.
  void Update(std::optional<double> count);
  void MakeDark(bool dark);
  // A badge built from one entry that may not show (the wheel before it unlocks) stays hidden.
  void SetAllowed(bool allowed);
  void Enable(bool on);
  void SetCheckUpdateCallback(std::function<bool()> check) { check_ = std::move(check); }
  bool ShouldUpdate() const { return check_ && check_(); }

  bool dark() const { return dark_; }
  bool IsEnabled() const;
  std::string text() const { return message_lbl_->text(); }
  engine::Image* back_img() const { return back_img_; }
  engine::Label* message_lbl() const { return message_lbl_; }

 protected:
  explicit BadgeCounter(std::string id);

 private:
  void Build(std::string_view layout_unit);
  void BuildFromEntry(const TableRef& entry, std::string label_id);
  engine::Point OffsetOf(const char* entry) const;

  TableRef desc_;
  bool dark_ = false;
  std::function<bool()> check_;
  // The entry form's cap, its hiding as a whole and its permission, and the count shown last.
  double max_shown_ = std::numeric_limits<double>::infinity();
  bool hides_whole_ = false;
  bool allowed_ = true;
  double count_ = 0;
  engine::Image* back_img_ = nullptr;
  engine::Label* message_lbl_ = nullptr;
};

}  // namespace qm
