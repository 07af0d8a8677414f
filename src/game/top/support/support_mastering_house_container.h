// `SupportMasteringHouseContainer`: the head of a house's column in the map control dialog: the
// house's icon as a button (a tap on it changes nothing) and its name beneath.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportMapControl;

class SupportMasteringHouseContainer : public engine::Widget {
 public:
  // The house's record (`id`, `icon`, `text`), the dialog it lives in and the dialog's layout
  // (`back_btn`, `location_title_lbl`). Built at the origin; the dialog moves it into place.
  static std::shared_ptr<SupportMasteringHouseContainer> Make(const TableRef& house_data,
                                                              SupportMapControl* container,
                                                              const TableRef& desc_t);

  engine::Button* house_btn() const { return house_btn_; }
  engine::Label* house_lbl() const { return house_lbl_; }

 protected:
  explicit SupportMasteringHouseContainer(std::string house_id);

 private:
  void Build(const TableRef& house_data, const TableRef& desc_t);

  engine::Button* house_btn_ = nullptr;
  engine::Label* house_lbl_ = nullptr;
};

}  // namespace qm
