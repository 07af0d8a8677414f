// `SupportHouseContainer`: a house's cell on top of its column in the location jump: the house's
// icon on its shield, its name, and a button over the whole cell whose tap opens every house of the
// town map.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/widget.h"

namespace qm {

class SupportLocationsDialog;

class SupportHouseContainer : public engine::Widget {
 public:
  // The house's id, the dialog it lives in and the dialog's layout (`back_btn` with its `scale`,
  // `location_title_lbl`); the cell stands at (x, y) of its container.
  static std::shared_ptr<SupportHouseContainer> Make(const std::string& house_id,
                                                     SupportLocationsDialog* container,
                                                     const TableRef& desc_t, double x, double y);

  const std::string& house_id() const { return house_id_; }
  engine::Button* house_btn() const { return house_btn_; }
  engine::Label* house_lbl() const { return house_lbl_; }

  void onHouseBtnClick();

 protected:
  SupportHouseContainer(std::string house_id, SupportLocationsDialog* container);

 private:
  void Build(const TableRef& desc_t);

  std::string house_id_;
  SupportLocationsDialog* container_ = nullptr;
  engine::Button* house_btn_ = nullptr;
  engine::Label* house_lbl_ = nullptr;
};

}  // namespace qm
