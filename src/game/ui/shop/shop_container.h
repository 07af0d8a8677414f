// `ShopContainer`: the town map's way into shopping, its field "shop_panel". It holds the main shop
// dialog (made on first use and kept while the map lives) and is the one place that opens, closes
// or switches it: the bottom bar's shop button, the inventory's shop button and the adviser go
// through it. It also opens the energy small shop. Its layout
// "assets/data/scripts/desc/shop_panel_desc" has no entries: the container only takes the
// wide-screen alignment offset.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/screen.h"
#include "engine/widget.h"
#include "game/kit/utils/ui.h"

namespace qm {

class ShopMainDialog;

class ShopContainer : public engine::Widget, public UI::Buildable {
 public:
  static constexpr const char* kId = "shop_panel";
  static constexpr const char* kLayoutUnit = "assets/data/scripts/desc/shop_panel_desc";

  static std::shared_ptr<ShopContainer> Make();
  // Lists the main shop among the dialogs the support mode and the runner's `open` reach, and its
  // showcase: both open it through the current screen's container.
  static void RegisterMainShopDialog();
  // The container of the screen (its field "shop_panel"), or none.
  static ShopContainer* Of(engine::Screen* screen);

  // Builds the main shop and attaches it, once.
  ShopMainDialog* createMainShopDialog();
  // Builds the main shop when needed, switches it to the section when one is given and opens it
  // (with `open_on_top`, right behind the dialog now showing).
  void OpenMainShopDialog(const std::optional<std::string>& section = std::nullopt,
                          bool open_on_top = false);
  // Closes the main shop if it was ever built.
  void CloseMainShopDialog();
  // The bottom bar's shop button: the main shop at the section it showed last.
  void onMainShopButtonClick();
  // The energy panel's buy button, the house dialog's and a shortfall of energy: the energy small
  // shop on the screen that asks; none opens nothing.
  static void onUserWantsBuyEnergy(engine::Screen* screen);

  ShopMainDialog* shop_main_dlg() const { return shop_main_dlg_; }

 protected:
  ShopContainer();

 private:
  void CreateUIWithDesc(const TableRef& desc, const UI::Args& args) override;

  ShopMainDialog* shop_main_dlg_ = nullptr;
};

}  // namespace qm
