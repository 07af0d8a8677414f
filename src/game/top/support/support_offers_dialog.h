// `SupportOffersDialog` ("support_offers_dlg"): the tester's offer test strip, opened from the main
// support menu (which closes first). Five buttons feed a test offer of each kind the offers service
// pushes (a real-money deal, a stamps deal, a gold deal, a gift and a link) into the bridge's entry
// for an offer the player touched, as the service would; the strip closes first. "Chest Offer"
// feeds the support data file's chest offer, and nine buttons ask the offers service for the offer
// of each placement at which the game asks for one; those leave the strip open. The offers manager
// does the rest exactly as with a pushed offer: a real deal is bought through the store and
// credited once it confirms.
//
// The test offers are the data file "support/support_test_offers"; the real deal's product is the
// special deal of the build's own store variant.
//
// Layout: `support_offers_dialog_desc` (tablet and phone): dialog (offset), back_img, the six
// offer buttons, the nine placement buttons and close_btn.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "game/top/support/support_strip_dialog.h"

namespace qm {

class SupportOffersDialog : public SupportStripDialog {
 public:
  static constexpr const char* kDialogId = "support_offers_dlg";
  static constexpr const char* kLayoutUnit =
      "assets/data/scripts/dialogs/desc/support_offers_dialog_desc";
  static constexpr const char* kOffersUnit = "assets/data/scripts/support/support_test_offers";
  static constexpr int kOrder = 15;
  // The place and category every test offer is touched with.
  static constexpr const char* kPlacement = "on_the_city_map_enter";
  static constexpr const char* kCategory = "Regular";

  // A placement button: its layout entry and the placement id it asks for (also its text).
  struct Placement {
    const char* entry;
    const char* id;
  };
  static const std::array<Placement, 9>& Placements();

  // A test offer of the data file.
  struct TestOffer {
    std::string button;
    std::string text;
    std::string type;
    TableRef deal;
  };
  // The test offers of the data file, in order; a GameError naming the file for a bad record.
  static std::vector<TestOffer> TestOffers();
  // The offer's JSON text as the service would push it, the real deal naming the store variant's
  // product; none when the variant sells no product of the deal's purchase key.
  static std::optional<std::string> OfferText(const TestOffer& offer);

  // The strip, built closed.
  static std::shared_ptr<SupportOffersDialog> Make();

  // Feeds the support data file's chest offer (it needs no strip, which stays open); whether a
  // chest offer stands stored afterwards.
  static bool OnChestOfferBtnClick();

  void onRealDealButtonClick();
  void onStampsDealButtonClick();
  void onGoldDealButtonClick();
  void onGiftButtonClick();
  void onGoToLinkButtonClick();
  // The deal button of the test offer: closes the strip, then hands the offer on.
  void OnDealButtonClick(const std::string& button);
  // A placement button: the offers service shows what it holds for it; the strip stays open.
  void OnPlacementButtonClick(const std::string& placement);
  void OnCloseBtnClick();

 protected:
  explicit SupportOffersDialog(std::string id);
  void CreateTools(const TableRef& desc) override;
};

}  // namespace qm
