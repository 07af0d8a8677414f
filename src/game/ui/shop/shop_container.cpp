// The town map's shop container.
#include "game/ui/shop/shop_container.h"

#include "core/error.h"
#include "engine/dialog.h"
#include "game/data/units/unit_lookup.h"
#include "game/kit/base/dialog_creation_links.h"
#include "game/ui/shop/shop_main_dialog.h"
#include "game/ui/shop/small_shop_dialog.h"

namespace qm {

// Keeps one main shop dialog per container, built on first request and then reused, and sends
// requests to open, close or switch it through the container found as the screen's field. The
// registered handlers take the same path, so they do nothing on a screen that has no container.
// Opening builds the dialog if needed, picks the section and then shows it, with `shop_main_dlg_`
// carrying the dialog between calls. The small energy shop needs none of this state.
ShopContainer::ShopContainer() : engine::Widget(kId) {}

std::shared_ptr<ShopContainer> ShopContainer::Make() {
  std::shared_ptr<ShopContainer> container(new ShopContainer());
  UI::Create(container.get(), RequireUnit(kLayoutUnit));
  return container;
}

void ShopContainer::RegisterMainShopDialog() {
  // Looks the container up at each call instead of capturing one, so the registered handlers never
  // hold a pointer to a container that has gone.
  auto open = [](engine::Screen& screen) {
    if (ShopContainer* shop = Of(&screen)) shop->OpenMainShopDialog();
  };
  DialogCreationLinks::AddLink(
      ShopMainDialog::kId,
      [](engine::Screen* screen) {
        // `Of` answers null for a null screen, so without this check the call would quietly build
        // nothing.
        if (screen == nullptr) [[unlikely]]
          FailAssertion();
        if (ShopContainer* shop = Of(screen)) shop->createMainShopDialog();
      },
      open);
  DialogCreationLinks::AddShowcase(ShopMainDialog::kId,
                                   DialogCreationLinks::ShowcaseScreen::TownMap, open);
}

ShopContainer* ShopContainer::Of(engine::Screen* screen) {
  return screen ? screen->GetField<ShopContainer>(kId) : nullptr;
}

void ShopContainer::CreateUIWithDesc(const TableRef& desc, const UI::Args& /*args*/) {
  const engine::Point offset = UI::GetAlignmentOffset(desc);
  Move(offset.x, offset.y);
}

ShopMainDialog* ShopContainer::createMainShopDialog() {
  if (shop_main_dlg_) return shop_main_dlg_;
  std::shared_ptr<ShopMainDialog> dialog =
      engine::MakeDialog<ShopMainDialog>(std::string(ShopMainDialog::kId));
  // This plain pointer owns nothing; it marks the dialog as built, so later calls return at the
  // top.
  shop_main_dlg_ = dialog.get();
  dialog->AttachTo(*this);
  SetField(ShopMainDialog::kId, dialog);
  return shop_main_dlg_;
}

void ShopContainer::OpenMainShopDialog(const std::optional<std::string>& section,
                                       bool open_on_top) {
  ShopMainDialog* dialog = createMainShopDialog();
  // The switch comes before `Open`, so the dialog opens with the section already chosen; without a
  // section it keeps its own.
  if (section) dialog->openSection(*section);
  dialog->Open(open_on_top);
}

void ShopContainer::CloseMainShopDialog() {
  if (shop_main_dlg_) shop_main_dlg_->Close();
}

void ShopContainer::onMainShopButtonClick() {
  OpenMainShopDialog();
}

void ShopContainer::onUserWantsBuyEnergy(engine::Screen* screen) {
  if (screen) SmallShopDialog::OpenInstance(screen);
}

}  // namespace qm
