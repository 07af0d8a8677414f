// The use, the taps and the bank amulet's start of the amulet records.
#include "game/rules/items_data/amulet_item_use.h"

#include <functional>
#include <optional>
#include <string_view>

#include "core/error.h"
#include "engine/html_log.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/data/items_data/amulet_items.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/rules/amulet/amulet_manager.h"

namespace qm::AmuletItems {

namespace {

// Gives amulet records their behaviour by turning names in their data into callables.
// GiveOperations reads `use`, `tap` and `on_start` once and stores the matching functions in the
// record. CommonUse moves an amulet from the player's items to the panel, while the taps mostly
// raise a notice on the user's delegates and leave the dialog to whoever listens.
constexpr const char* kWrongAmuletId = "Wrong amulet id";

// The analytics name of the winter 2014 event, which the cause table does not name.
constexpr std::string_view kWinter2014EventName = "christmas_2014";

std::string EventName(SelectorSkins skin) {
  // Tested before the table, which would give no name for it; any other skin the table lacks is
  // logged with an empty name.
  if (skin == SelectorSkins::WINTER_2014) return std::string(kWinter2014EventName);
  return std::string(FindKeyedId(KalvoLogCause::Event, skin).value_or(""));
}

// Removes one of the artifact final item that names the amulet, when one does.
void RemoveArtifactItemLinkedWithAmulet(const std::string& amulet_id) {
  Assert(!amulet_id.empty(), kWrongAmuletId);
  if (std::optional<std::string> artifact =
          ArtifactsItemsBase::GetArtifactItemLinkedWithAmulet(amulet_id))
    User::RemoveItem(*artifact, 1, std::string(KalvoLogCause::CONSUME));
}

void BankTap(const std::string& amulet_id) {
  Assert(!amulet_id.empty());
  User::GetDelegates().onBankAmuletTapped(BankNotice(amulet_id));
}

void ChestOfferTap(const std::string&) {
  User::GetDelegates().onChestOfferAmuletTapped();
}

void HalloweenTap(const std::string&) {
  KalvoLogActionDialog(EventName(SelectorSkins::HALLOWEEN_2014), "manual");
}

// The tap operation a record names; none for a record whose tap shows the amulet's info.
std::function<void(const std::string&)> TapOf(const Value& tap) {
  // An empty function and a function that does nothing mean different things here: the first
  // leaves the tap to the amulet's info, the second takes the tap and ignores it.
  const Table* entry = tap.TablePtr();
  if (!entry) return nullptr;
  const std::string action = entry->RawGet("action").String().value_or(std::string());
  auto skinned = [&](void (*open)(SelectorSkins)) -> std::function<void(const std::string&)> {
    // The skin is read now and copied into the returned function with the opener, so the tap does
    // not depend on this call's locals. A missing skin counts as 0.
    const double skin = entry->RawGet("skin").Number().value_or(0);
    const auto event = static_cast<SelectorSkins>(static_cast<int>(skin));
    return [open, event](const std::string&) { open(event); };
  };
  if (action == "bank") return BankTap;
  if (action == "chest_offer") return ChestOfferTap;
  if (action == "halloween") return HalloweenTap;
  if (action == "event") return skinned(EventTap);
  if (action == "download") return skinned(DownloadTap);
  // Any other action name ends here too, so it gives a silent tap rather than the info.
  return [](const std::string&) {};  // "nothing"
}

}  // namespace

void CommonUse(const std::string& amulet_id) {
  Assert(!amulet_id.empty());
  // The running amulet is looked up by the kinds of the new one, before anything is placed or
  // taken. The notice carries the id of the running amulet, not of the one just used.
  const std::optional<std::string> running =
      User::GetAmuletFromPanelByType(CommonItems::GetAmuletTypeTable(amulet_id));
  if (running) {
    User::GetDelegates().onAmuletAlreadyWorking(*running);
    return;
  }
  // An item used from any screen's inventory goes to the panel of the map that stands.
  if (!AmuletManager::AssignAmulet(amulet_id)) {
    engine::LogWarning("[amulets] the amulet panel did not take '" + amulet_id +
                       "': the amulet stays with the player");
    return;
  }
  // Items are taken only after the panel has accepted the amulet, so a refusal above costs the
  // player nothing. The notice comes last, when the items are already gone.
  User::RemoveItem(amulet_id, 1, std::string(KalvoLogCause::CONSUME));
  RemoveArtifactItemLinkedWithAmulet(amulet_id);
  KalvoLogUseAmulet(amulet_id);
  User::GetDelegates().onAmuletUsed(amulet_id);
}

void BankStart(const std::string& amulet_id) {
  Assert(!amulet_id.empty());
  // An unknown user level is stored as 1.
  User::SetActionLastUseLevel(amulet_id, static_cast<double>(User::GetUserLevel().value_or(1)));
  User::RemoveItem(OtherItemId::PhilosophicalCrystal, 1, std::string(KalvoLogCause::CONSUME));
  CommonItems::StartAmuletCustomFunction(amulet_id);
}

void EventTap(SelectorSkins skin) {
  KalvoLogActionDialog(EventName(skin), "manual");
  User::GetDelegates().onEventAmuletTapped(skin);
}

void DownloadTap(SelectorSkins skin) {
  User::GetDelegates().onEventComingAmuletTapped(skin);
}

void GiveOperations(CommonItemsData::ItemRecord& record) {
  // A record with any other `use` gets an empty function rather than none, so calling its use is
  // harmless.
  if (record.data->RawGet("use") == Value("common"))
    record.ops.use_item_func = CommonUse;
  else
    record.ops.use_item_func = [](const std::string&) {};
  record.ops.custom_func = TapOf(record.data->RawGet("tap"));
  if (record.data->RawGet("on_start") == Value("bank_start")) record.ops.on_start = BankStart;
}

}  // namespace qm::AmuletItems
