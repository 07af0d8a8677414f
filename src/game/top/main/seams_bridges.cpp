// The seams of the bridges floor, filled with the modules above it.
#include "game/top/main/seams.h"

#include <functional>
#include <string>
#include <utility>

#include "core/run.h"
#include "engine/screen.h"
#include "game/bridges/kithaven/kithaven.h"
#include "game/bridges/system/kalvo_offer_manager.h"
#include "game/bridges/system/purchase_restore.h"
#include "game/common/constants/game_constants.h"
#include "game/kit/base/script_base_screen.h"
#include "game/kit/managers/screen_manager.h"
#include "game/rules/managers/offers_manager.h"
#include "game/ui/dialogs/khvl_notification_dialogs.h"
#include "game/ui/dialogs/message_dialog.h"
#include "game/ui/downloads/download_dialogs.h"
#include "game/ui/selectors/friends_visit_overview_dialog.h"
#include "game/ui/selectors/selector_not_available_dialog.h"
#include "game/ui/selectors/selector_zq_dialog.h"

namespace qm::Seams {

namespace {

// Whether this run's bridges are connected already.
struct BridgesState {
  bool connected = false;
};

// The service's notices arrive after the control that asked may be gone: they show on whichever
// screen shows.
void ShowFriendsNotice(Kithaven::Notice notice) {
  engine::Screen* screen = engine::CurrentScreen();
  if (!screen) return;
  switch (notice) {
    case Kithaven::Notice::NoInternet:
      KHVLNoInternetNotificationDialog::OpenInstance(screen);
      break;
    case Kithaven::Notice::VisitNotOffered:
      SelectorNotAvailableDialog::OpenInstance(screen);
      break;
    case Kithaven::Notice::VisitNeedsContent:
      DownloadDialogs::OpenContentGate(screen, std::string(DownloadPackId::VisitFriend));
      break;
    case Kithaven::Notice::ItemNowhere:
      MessageDialog::OpenInstance(screen, MessageDialog::Modes::Info);
      break;
  }
}

// The overlay that held the map while the service's panel was open goes with it, and so does the
// visitors overview that stayed open under the panel its OK opened; the panel closes over whichever
// screen shows.
void CloseFriendsOverlays() {
  if (engine::Screen* screen = engine::CurrentScreen()) {
    SelectorZqDialog::CloseInstance(screen);
    FriendsVisitOverviewDialog::CloseInstance(screen);
  }
}

void ConnectFriends() {
  Kithaven::ScreenSeams& seams = Kithaven::GetScreenSeams();
  seams.show_notice = ShowFriendsNotice;
  seams.panel_closed = CloseFriendsOverlays;
  seams.reload_screen = [](std::function<void(bool)> done) {
    ScreenManager::ReloadCurrentScreen(std::move(done));
  };
  seams.end_initial_loading = [] { ScreenManager::SetInitialLoading(false); };
  seams.rearm_no_internet_notice = [] { KHVLNoInternetNotificationDialog::SetShown(false); };
  seams.go_to_friend_town = [] { ScreenManager::Fade(LocationsId::FriendSelectorScreen); };
  seams.debug_message = [](const std::string& line, double seconds) {
    DebugMessage(line, seconds);
  };
}

void ConnectOffers() {
  KalvoOfferManager::OfferSeams& seams = KalvoOfferManager::GetOfferSeams();
  // An offer is read case-blind, the address of a link excepted.
  seams.offer_accepted = [](const std::string& placement, const Value& offer,
                            const std::string& json, const std::string& category) {
    offersManager::process(placement, offersManager::LowerCasedOffer(offer), json, category);
  };
  seams.offer_asked = [] { offersManager::checkChestDeal(); };
  seams.debug_message = [](const std::string& line, double seconds) {
    DebugMessage(line, seconds);
  };
  PurchaseRestore::Environment().restore_real_deal = offersManager::restoreRealDeal;
}

}  // namespace

void ConnectBridges() {
  BridgesState& state = Run().Get<BridgesState>();
  if (state.connected) return;
  state.connected = true;
  ConnectFriends();
  ConnectOffers();
}

}  // namespace qm::Seams
