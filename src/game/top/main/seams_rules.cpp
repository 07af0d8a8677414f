// The seams of the rules floor, filled with the modules above it: the dialogs that the amulets,
// the daily award, the seasonal events and the tutorial's stages open.
#include "game/top/main/seams.h"

#include "core/run.h"
#include "engine/screen.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/rules/daily_award/daily_award_manager.h"
#include "game/rules/selectors/actions/event_manager.h"
#include "game/rules/tutorial/tutorial.h"
#include "game/ui/daily_award/daily_award_dialog_creation.h"
#include "game/ui/money/chest_offer_dialog.h"
#include "game/ui/selectors/event_is_coming_dialog.h"
#include "game/ui/selectors/event_items_exchange_dialog.h"
#include "game/ui/selectors/event_main_dialog.h"
#include "game/ui/tutorial/tutorial_new_mastering_dialog.h"

namespace qm::Seams {

namespace {

// Whether the run's rules seams are filled.
struct RulesSeams {
  bool connected = false;
};

}  // namespace

void ConnectRules() {
  bool& connected = Run().Get<RulesSeams>().connected;
  if (connected) return;
  connected = true;

  Run().Get<AmuletManager::State>().open_chest_offer_dialog = [](engine::Screen* screen) {
    ChestOfferDialog::OpenInstance(screen, true);
  };
  Run().Get<DailyAwardManager::State>().show_award = DailyAwardManager::ShowAward;

  EventManager::Dialogs& events = Run().Get<EventManager::State>().dialogs;
  events.open_coming = [](engine::Screen* screen, SelectorSkins event_id) {
    EventIsComingDialog::OpenInstance(screen, event_id);
  };
  events.open_main = [](engine::Screen* screen, SelectorSkins event_id) {
    EventMainDialog::OpenInstance(screen, event_id);
  };
  events.open_exchange_if_active = [](engine::Screen* screen, SelectorSkins event_id) {
    EventItemsExchangeDialog::IfActiveOpenInstance(screen, event_id);
  };

  Run().Get<Tutorial::State>().open_four_medals_dialog = [](engine::Screen* screen) {
    TutorialNewMasteringDialog::OpenInstance(screen, TutorialNewMasteringDialog::Callback(),
                                             TutorialNewMasteringDialog::Modes::FOUR_MEDALS);
  };
}

}  // namespace qm::Seams
