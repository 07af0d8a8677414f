// The one-time exchange of the items left over from a seasonal event: while the event is the map
// skin, the first map arrival outside the tutorial at which the player holds items the event's
// exchange list takes opens this dialog. It shows the first pair of cells (what is taken, what is
// given); every way out of it (OK, close, a tap beside it, the back key) performs the whole
// exchange, drops the new items onto the map and switches the event's exchange off for good.
//
// Each held stock of a taken item is converted once, by the first record of the list that gives
// something for it; a stock for which no record gives anything is not taken, and an exchange
// that would give nothing does not open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/back_key_dialog.h"
#include "game/kit/base/dialog_instance.h"
#include "game/kit/base/script_base_dialog.h"
#include "game/kit/utils/ui.h"
#include "game/profile/user/user_item_screen_hooks.h"
#include "game/rules/selectors/town_map_slices.h"
#include "game/ui/selectors/exchange_dlg_item_container.h"

namespace qm {

class EventItemsExchangeDialog : public ScriptBaseDialog,
                                 public UI::Buildable,
                                 public BackKeyOkDialog,
                                 public UsesMapSlice<User::CertainObjectsScreen>,
                                 public DialogInstance<EventItemsExchangeDialog> {
 public:
  static constexpr std::string_view kDialogId = DialogId::EventItemsExchangeDialog;
  static constexpr std::string_view kLayoutUnit =
      "assets/data/scripts/dialogs/desc/event_items_exchange_dialog_desc";
  static constexpr const char* kNoCellLayout =
      "No proper dialog description found. Check balance settings";

  // Opens the dialog for the event when it is the map skin and ShouldOpen holds.
  static void IfActiveOpenInstance(engine::Screen* screen, SelectorSkins event_id);
  // The event's exchange is switched on and ShouldGiveItems holds.
  static bool ShouldOpen(SelectorSkins event_id);
  // The exchange would take something (and so give something).
  static bool ShouldGiveItems(SelectorSkins event_id);
  // What the event's exchange takes and gives with what the player holds now.
  static ExchangeResult CalculateExchangeItemsQuantity(SelectorSkins event_id);
  // The support mode's opening: the current screen, the winter event.
  static void SupportOpenInstance(engine::Screen& screen);

  void SetOpenArguments(SelectorSkins event_id) { event_id_ = event_id; }
  SelectorSkins event_id() const { return event_id_; }
  ExchangeResult CalculateExchangeItemsQuantity() const;
  // The info text of the current map skin.
  std::string GetInfoText() const;
  // The cell layout `items.added_item[index]` or `items.removed_item[index]`; a layout without
  // it is the assertion kNoCellLayout.
  TableRef GetItemDescTable(int index, bool is_added) const;
  // Performs the exchange and closes (OK, close button, tap beside, back key).
  void onOkBtnClick();
  void onOkBtnClick(bool /*back_key*/) override { onOkBtnClick(); }

  const std::vector<ExchangeDlgItemContainer*>& cells() const { return cells_; }
  const TableRef& desc_t() const { return desc_t_; }

 protected:
  explicit EventItemsExchangeDialog(std::string id);

  void Create() override;
  void OnOpening() override;

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;
  void AddCell(const std::string& item_id, const TableRef& cell_desc);

  SelectorSkins event_id_ = SelectorSkins::WINTER;
  TableRef desc_t_;
  std::vector<ExchangeDlgItemContainer*> cells_;
};

}  // namespace qm
