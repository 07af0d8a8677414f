// The amulet manager: the game's own placements, the one-per-kind rule and the kill list.
#include "game/rules/amulet/amulet_manager.h"

#include <cmath>

#include "core/error.h"
#include "core/run.h"
#include "engine/clock.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/constants/game_constants.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/balance/balance_economy.h"
#include "game/data/balance/balance_events.h"
#include "game/data/balance/balance_switches.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/common_items_data.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_purchase_records.h"
#include "game/rules/amulet/amulet_host.h"

namespace qm::AmuletManager {

namespace {

// Chooses which amulets the game places and sends each placement through one panel pointer held in
// the run's State. The level, date and chest-offer passes pick ids and call AssignAmulet, which
// asks the shown panel; the panel in turn asks Assign, which applies the one-per-kind rule and
// creates the record. The pointer is not owned, so ShowPanel and DropPanel must bracket the
// panel's life. A panel has to be shown before the level and date passes run, since they mark an
// amulet complete whatever the placement answers.
double PlayerLevel() {
  return static_cast<double>(User::GetUserLevel().value_or(1));
}

bool IsCustom(const std::string& amulet_id) {
  return Balance::GetAmuletCustomValue(amulet_id).Truthy();
}

}  // namespace

void ShowPanel(AmuletHost& panel) {
  Run().Get<State>().shown_panel = &panel;
}

void DropPanel(const AmuletHost& panel) {
  AmuletHost*& shown = Run().Get<State>().shown_panel;
  // `shown` refers to the pointer inside State, so this clears the stored value itself. Comparing
  // addresses lets maps overlap: with A shown, then B, a late drop of A leaves B in place.
  if (shown == &panel) shown = nullptr;
}

AmuletHost* ShownPanel() {
  return Run().Get<State>().shown_panel;
}

bool AssignAmulet(std::string_view amulet_id) {
  AmuletHost* panel = ShownPanel();
  return panel && panel->AssignAmulet(std::string(amulet_id));
}

void RemoveAmulet(std::string_view amulet_id) {
  if (AmuletHost* panel = ShownPanel()) panel->RemoveAmulet(std::string(amulet_id));
}

bool IsNotAssigned(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  return !User::GetAmuletFromPanelByType(CommonItems::GetAmuletTypeTable(amulet_id)).has_value();
}

bool Assign(std::string_view amulet_id) {
  // The rule is checked before anything is written, so a refusal leaves neither a record nor a log
  // entry.
  if (!IsNotAssigned(amulet_id)) return false;
  User::AmuletInitialize(amulet_id);
  if (User::IsAmuletMarketing(amulet_id)) KalvoLogActionStart(amulet_id);
  return true;
}

void AssignByLevelUp() {
  const double level = PlayerLevel();
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("amulets")) {
    const std::string id = record.data->RawGet("id").AsString();
    if (IsCustom(id)) continue;
    const std::optional<double> start_level = Balance::GetAmuletStartLevel(id);
    // An amulet with a start date is left out here even when it also has a start level.
    if (!start_level || !Balance::GetAmuletStartTime(id).IsNil()) continue;
    if (level < *start_level || User::GetMarketingAmuletComplete(id)) continue;
    const std::optional<double> skin = record.data->RawGet("skin").Number();
    // A skipped skin has not been marked complete yet, so a later pass can still place it once the
    // skin matches. The kill list is read only after the skin has matched.
    if (skin &&
        (*skin != static_cast<double>(Balance::getSelectorSkinValue()) || IsAmuletMustDie(id)))
      continue;
    // Marked complete either way; an amulet refused for its kind starts nothing.
    User::SetMarketingAmuletComplete(id);
    if (AssignAmulet(id) && record.ops.on_start) record.ops.on_start(id);
  }
}

void AssignByDate() {
  const double level = PlayerLevel();
  for (const CommonItemsData::ItemRecord& record : CommonItemsData::Get("amulets")) {
    const std::string id = record.data->RawGet("id").AsString();
    if (IsCustom(id) || !User::IsTimeToStartMarketingAmulet(id)) continue;
    if (User::GetMarketingAmuletComplete(id)) continue;
    // Without a start level the player's own level stands in, and level < level is false, so the
    // amulet passes.
    if (level < Balance::GetAmuletStartLevel(id).value_or(level)) continue;
    User::SetMarketingAmuletComplete(id);
    AssignAmulet(id);
  }
}

namespace {

bool ChestOfferQualifies() {
  if (!User::IsChestOfferReady()) return false;
  const double level = PlayerLevel();
  const std::optional<double> min = User::GetChestOfferMinUserLevel();
  const std::optional<double> max = User::GetChestOfferMaxUserLevel();
  // A missing bound refuses the offer. With bounds 5 and 10, levels 5 and 10 pass and 11 does not.
  if (!min || !max || level < *min || level > *max) return false;
  const std::optional<bool> converted = User::GetChestOfferUserConverted();
  // An unset condition suits converted and unconverted players alike.
  if (converted && *converted != User::GetUserConverted()) return false;
  TableRef end = User::GetChestOfferEndDate();
  if (!end) return false;
  return Utils::GetCorrectTimeLeft(Value(end)) > 1;
}

}  // namespace

void AssignChestOffer(engine::Screen* screen) {
  const std::string id(AmuletItemId::ChestOffer);
  if (ChestOfferQualifies()) AssignAmulet(id);
  // Asks the panel record, not the placement's result, so an amulet placed earlier still opens the
  // dialog after a refusal here.
  if (!User::IsAmuletInPanel(id)) return;
  if (const auto& open = Run().Get<State>().open_chest_offer_dialog) open(screen);
}

bool IsAmuletMustDie(std::string_view amulet_id) {
  Assert(!amulet_id.empty());
  const double now = engine::DeviceTime();
  for (const Balance::Ref& entry : Balance::getActionsToKill()) {
    if (entry.Get(Value("id")).String() != std::optional<std::string>(std::string(amulet_id)))
      continue;
    const TableRef date = entry.PlainTable();
    if (!date || !date->RawGet("year").IsNumber() || !date->RawGet("month").IsNumber() ||
        !date->RawGet("day").IsNumber()) {
      engine::LogWarning("[amulets] a kill-list entry for '" + std::string(amulet_id) +
                         "' has no date: it condemns nothing");
      continue;
    }
    // An entry whose date is still ahead does not end the search, as another entry for the same id
    // may already be due.
    if (Utils::LocalDateToTime(Value(date)) <= now) return true;
  }
  return false;
}

void AddZqOverlay(const std::string& deal_id) {
  if (AmuletHost* panel = ShownPanel()) panel->AssignZqOverlay(deal_id);
}

void RemoveZqOverlay(const std::string& deal_id) {
  if (AmuletHost* panel = ShownPanel()) panel->DissmissZqOverlay(deal_id);
}

}  // namespace qm::AmuletManager
