// The short popup that shows a collection as its items are collected from the town map: it slides
// down from the top edge with the collection's name and its five items, each with how many the
// player holds, plays an arrival on an item's slot as the item lands, and slides away by itself
// after 2500 ms. A tap on its items opens the collections dialog at the collection. It does not
// block the map, does not wait in the dialog queue and is never saved.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/button.h"
#include "engine/dialog.h"
#include "engine/image.h"
#include "engine/label.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/utils/ui.h"

namespace qm {

class CollectionInfoDialog : public engine::Dialog,
                             public UI::Buildable,
                             public DialogInstance<CollectionInfoDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::CollectionInfoDialog;
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/collections_info_dialog_desc";
  static constexpr const char* kSlotLayoutUnit =
      "assets/data/scripts/desc/collection_item_info_object_desc";
  static constexpr double kDisplayMs = 2500;
  static constexpr double kSlideMs = 250;
  static constexpr std::size_t kSlots = 5;

  // A slot: the item's picture and the count the player holds.
  struct Slot {
    engine::Image* item_img = nullptr;
    engine::Label* quantity_lbl = nullptr;
    std::string item_id;
  };

  // The award drop's calls: an item whose flight starts (listed once), the opening on the first
  // listed item's collection (nothing without one), an item landing on its slot.
  static void SetItemId(engine::Screen* screen, std::string_view item_id);
  // Its own opening: nothing without a listed item, and the map's taps freed.
  static void OpenInstance(engine::Screen* screen);
  static void StartAnimation(engine::Screen* screen, std::string_view item_id);
  static void SupportOpenInstance(engine::Screen& screen);

  void SetGivenItem(std::string_view item_id);
  void StartOpenDialog();
  void StartFinalAnimation(std::string_view item_id);
  void onTimeElapsed();
  void onGoBtnClick();

  const std::vector<std::string>& given_items() const { return given_items_; }
  const std::string& given_item() const { return given_item_; }
  const Slot& slot(std::size_t index) const { return slots_.at(index - 1); }
  engine::Label* collection_name() const { return collection_name_; }

 protected:
  explicit CollectionInfoDialog(std::string id);
  void Create() override;
  void OnOpening() override;
  void OnClosed() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  // Shows the item and its count less the copies still arriving.
  void UpdateSlot(std::size_t index, const std::string& item_id, double arriving);
  void EnableSpritesBackgroundLoad(bool on);

  TableRef desc_t_;
  TableRef slot_desc_;
  std::vector<std::string> given_items_;
  std::string given_item_;
  engine::Image* back_img_ = nullptr;
  engine::Label* collection_name_ = nullptr;
  std::array<Slot, kSlots> slots_{};
};

}  // namespace qm
