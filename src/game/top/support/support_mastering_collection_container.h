// `SupportMasteringCollectionContainer`: a final collection item whose compilation upgrades a
// house, as a button under the house's column in the map control dialog. A tap shows what the game
// shows when that collection is compiled (the house-upgrade collection dialog, or the compiled
// collection notice) and changes nothing in the save.
#pragma once

#include <memory>
#include <string>

#include "core/value.h"
#include "engine/button.h"
#include "engine/widget.h"

namespace qm {

class SupportMapControl;

class SupportMasteringCollectionContainer : public engine::Widget {
 public:
  static constexpr const char* kSprite = "compile_grey_btn_spr";

  // The final item's id, the dialog it lives in and the dialog's layout (`location_title_lbl`
  // gives the button's size). Built at the origin; the dialog moves it into place.
  static std::shared_ptr<SupportMasteringCollectionContainer> Make(
      const std::string& collection_item_id, SupportMapControl* container, const TableRef& desc_t);

  engine::Button* collection_btn() const { return collection_btn_; }
  void onHouseBtnClick();

 protected:
  explicit SupportMasteringCollectionContainer(std::string collection_item_id);

 private:
  void Build(const TableRef& desc_t);

  engine::Button* collection_btn_ = nullptr;
};

}  // namespace qm
