// `ChestOfferObject`: the chest add-on of a bank pack button. While a chest offer runs (stored, and
// its amulet in the panel) and the offer's bank button records give this pack's kind and index a
// chest, it shows "+", the chest and, for more than one, the count beside the pack's amount; it
// tells the bank whether the pack carries a chest, and when the pack is bought it unpacks the
// chests and answers the chest part of the purchase payload. Whether a chest is offered is read
// from the save at every call.
//
// Layout "assets/data/scripts/desc/chest_offer_object_desc": chest_offer_plus_lbl, chest_back_img,
// chest_img, chest_quantity_lbl; rects relative to the pack button.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/value.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ChestOfferObject : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/chest_offer_object_desc";
  // The pack button's placement of a layout entry: key, bonus shift, the add-on's layout.
  using RectFunction =
      std::function<engine::Rect(const std::string& key, bool bonus, const TableRef& layout)>;

  static std::shared_ptr<ChestOfferObject> Make(std::string id, bool premium);

  void SetIndex(std::optional<int64_t> index) { index_ = index; }
  std::optional<int64_t> GetIndex() const { return index_; }
  bool IsPremium() const { return premium_; }
  void SetGetRectOffsetCallback(RectFunction rect) { rect_ = std::move(rect); }
  engine::Rect GetRectWithOffset(const std::string& key, bool bonus, const TableRef& layout) const;
  void UpdateRects();

  // True when this pack carries a chest now.
  bool CheckProperChest() const;
  void Update();
  bool HasChest(const std::string& product_id) const;
  // Unpacks the pack's chests and answers the chest part of the payload, or "" when the pack
  // carries none.
  std::string UnpackChest(const std::string& product_id);

  engine::Label* plus_lbl() const { return plus_; }
  engine::Image* chest_back_img() const { return back_; }
  engine::Image* chest_img() const { return chest_; }
  engine::Label* quantity_lbl() const { return quantity_; }

 protected:
  ChestOfferObject(std::string id, bool premium) : Widget(std::move(id)), premium_(premium) {}

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // The offer's record for this pack's index and kind while the rule holds, else none.
  TableRef Record() const;

  bool premium_;
  std::optional<int64_t> index_;
  TableRef desc_;
  RectFunction rect_;
  engine::Label* plus_ = nullptr;
  engine::Image* back_ = nullptr;
  engine::Image* chest_ = nullptr;
  engine::Label* quantity_ = nullptr;
};

}  // namespace qm
