// The badge with the number of collections (or artifact sets) ready to compile: a back picture and
// the number, light or dark. It shows the count it is given and hides itself at 0.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class NewCollectionCounter : public engine::Widget {
 public:
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/desc/new_collection_unread_counter_desc";

  static std::shared_ptr<NewCollectionCounter> Make(std::string id);

  // No count counts as 0; 0 hides the badge, any other count shows it.
  void Update(std::optional<double> count);
  void MakeDark(bool dark);
  // Both parts at (x, y) with the back picture's layout size.
  void SetPos(double x, double y);
  void SetRect(double x, double y, double width, double height);
  void Enable(bool on);

  bool dark() const { return dark_; }
  engine::Image* back_img() const { return back_img_; }
  engine::Label* message_lbl() const { return message_lbl_; }

 protected:
  explicit NewCollectionCounter(std::string id);

 private:
  void Build();

  TableRef desc_;
  bool dark_ = false;
  engine::Image* back_img_ = nullptr;
  engine::Label* message_lbl_ = nullptr;
};

}  // namespace qm
