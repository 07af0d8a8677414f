// The operations of the amulet records: their descriptions, their use, their taps and the bank
// amulet's start.
#include "game/data/items_data/amulet_items.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/error.h"
#include "core/safe_format.h"
#include "engine/html_log.h"
#include "engine/screen.h"
#include "game/bridges/system/kalvo_log.h"
#include "game/common/utils/data_texts.h"
#include "game/common/utils/strings.h"
#include "game/common/utils/utils_time.h"
#include "game/data/balance/balance_amulets.h"
#include "game/data/items_data/artifacts_items_base.h"
#include "game/data/items_data/common_items.h"
#include "game/profile/user/user_amulets.h"
#include "game/profile/user/user_chest_offers.h"
#include "game/profile/user/user_delegates.h"
#include "game/profile/user/user_experience.h"
#include "game/profile/user/user_items.h"
#include "game/rules/amulet/amulet_manager.h"
#include "game/ui/amulet/amulet_panel_links.h"

namespace qm::AmuletItems {

namespace {

constexpr const char* kWrongAmuletId = "Wrong amulet id";

// The value each kind reads from the amulet's `use_data`.
struct KindValue {
  std::string_view kind;
  std::string_view field;
};
constexpr KindValue kKindValues[] = {
    {AmuletType::MONEY, "increase_money"},
    {AmuletType::EXPERIENCE, "increase_experience"},
    {AmuletType::ENERGY, "decrease_energy_cost"},
    {AmuletType::PROBABILITY, "drop_chance"},
    {AmuletType::QUALITY, "drop_chance"},
    {AmuletType::COMBO, "increase_combo_time"},
    {AmuletType::ENERGY_RESTORE, "energy_boost_multiplier"},
};

// The analytics name of the winter 2014 event, which the cause table does not name.
constexpr std::string_view kWinter2014EventName = "christmas_2014";

double KindValueOf(const std::string& amulet_id, std::string_view kind) {
  std::optional<std::string_view> field = UseDataField(kind);
  return field ? Balance::GetAmuletUseValue(amulet_id, *field) : 0;
}

double ActionTime(const std::string& amulet_id) {
  return Balance::GetAmuletActionTime(amulet_id).value_or(0);
}

double WholeUnits(double seconds, double unit) {
  return std::floor(seconds / unit);
}

// The text of a description, read now so that it follows the current language.
std::string TextOf(const Value& text) {
  return DataText(text).value_or(std::string());
}

std::string EventName(SelectorSkins skin) {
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
  // An item used from any screen's inventory opens the bank on the screen that shows.
  AmuletPanelLinks::OpenBankActionDialog(engine::CurrentScreen(), BankNotice(amulet_id));
}

void ChestOfferTap(const std::string&) {
  User::GetDelegates().onChestOfferAmuletTapped();
}

void HalloweenTap(const std::string&) {
  KalvoLogActionDialog(EventName(SelectorSkins::HALLOWEEN_2014), "manual");
}

[[noreturn]] void BadRecord(const std::string& amulet_id, const std::string& what) {
  throw GameError("[amulets] " + amulet_id + ": " + what);
}

// The tap operation a record names; none for a record whose tap shows the amulet's info.
std::function<void(const std::string&)> TapOf(const std::string& amulet_id, const Value& tap) {
  const Table* entry = tap.TablePtr();
  if (!entry) return nullptr;
  const std::string action = entry->RawGet("action").String().value_or(std::string());
  const std::optional<double> skin = entry->RawGet("skin").Number();
  auto skinned = [&](void (*open)(SelectorSkins)) -> std::function<void(const std::string&)> {
    if (!skin) BadRecord(amulet_id, "the tap " + action + " names no event skin");
    const auto event = static_cast<SelectorSkins>(static_cast<int>(*skin));
    return [open, event](const std::string&) { open(event); };
  };
  if (action == "nothing") return [](const std::string&) {};
  if (action == "bank") return BankTap;
  if (action == "chest_offer") return ChestOfferTap;
  if (action == "halloween") return HalloweenTap;
  if (action == "event") return skinned(EventTap);
  if (action == "download") return skinned(DownloadTap);
  BadRecord(amulet_id, "no such tap '" + action + "'");
}

}  // namespace

std::optional<std::string_view> UseDataField(std::string_view kind) {
  for (const KindValue& value : kKindValues)
    if (value.kind == kind) return value.field;
  return std::nullopt;
}

std::string Describe(std::string_view builder, const Value& text, const std::string& amulet_id) {
  if (builder == "empty") return std::string();
  Assert(!amulet_id.empty());
  const std::string format = TextOf(text);
  const std::vector<std::string> kinds = CommonItems::GetAmuletTypeTable(amulet_id);
  if (builder == "booster")
    return SafeFormat(format, kinds.empty() ? 0 : KindValueOf(amulet_id, kinds.front()),
                      WholeUnits(ActionTime(amulet_id), 60));
  if (builder == "daily_award")
    return SafeFormat(format, Balance::GetAmuletUseValue(amulet_id, "increase_money"),
                      WholeUnits(ActionTime(amulet_id), 86400));
  if (builder == "artifact") {
    std::vector<Value> values;
    for (const std::string& kind : kinds) values.emplace_back(KindValueOf(amulet_id, kind));
    values.emplace_back(Utils::GetActionTimeInShortStringValue(ActionTime(amulet_id)));
    return SafeFormat(format, values);
  }
  if (builder == "event_energy")
    return SafeFormat(format, Balance::GetAmuletUseValue(amulet_id, "energy_boost_multiplier"),
                      WholeUnits(ActionTime(amulet_id), 3600));
  if (builder == "halloween_reward")
    return SafeFormat(format, Utils::GetActionTimeInShortStringValue(ActionTime(amulet_id)));
  return std::string();
}

void CommonUse(const std::string& amulet_id) {
  Assert(!amulet_id.empty());
  const std::optional<std::string> running =
      User::GetAmuletFromPanelByType(CommonItems::GetAmuletTypeTable(amulet_id));
  if (running) {
    User::GetDelegates().onAmuletAlreadyWorking(*running);
    return;
  }
  // An item used from any screen's inventory goes to the panel of the screen that shows.
  if (!AmuletManager::AssignAmulet(engine::CurrentScreen(), amulet_id)) {
    engine::LogWarning("[amulets] the amulet panel did not take '" + amulet_id +
                       "': the amulet stays with the player");
    return;
  }
  User::RemoveItem(amulet_id, 1, std::string(KalvoLogCause::CONSUME));
  RemoveArtifactItemLinkedWithAmulet(amulet_id);
  KalvoLogUseAmulet(amulet_id);
  User::GetDelegates().onAmuletUsed(amulet_id);
}

TableRef BankNotice(const std::string& amulet_id) {
  return Table::Map({{"amulet_id", Value(amulet_id)},
                     {"title", GetString("items", "bank_amulet_dlg_title_lbl")},
                     {"info_text", GetString("items", "bank_amulet_dlg_info_lbl")},
                     {"timer_template", GetString("items", "bank_amulet_timer_lbl")}});
}

void BankStart(const std::string& amulet_id) {
  Assert(!amulet_id.empty());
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

void Decorate(CommonItemsData::ItemRecord& record) {
  const std::string id = record.data->RawGet("id").AsString();
  const Table* describe = record.data->RawGet("describe").TablePtr();
  if (!describe) BadRecord(id, "no description builder");
  const std::string builder = describe->RawGet("builder").String().value_or(std::string());
  if (builder != "empty" && builder != "booster" && builder != "daily_award" &&
      builder != "artifact" && builder != "event_energy" && builder != "halloween_reward")
    BadRecord(id, "no such description builder '" + builder + "'");
  const Value text = describe->RawGet("text");
  record.ops.getItemInfo = [builder, text](const std::string& amulet_id) {
    return std::optional<std::string>(Describe(builder, text, amulet_id));
  };
  if (Value special = describe->RawGet("special_text"); !special.IsNil())
    record.ops.getSpecialItemInfo = [builder, special](const std::string& amulet_id) {
      return std::optional<std::string>(Describe(builder, special, amulet_id));
    };

  const Value use = record.data->RawGet("use");
  if (use == Value("common"))
    record.ops.use_item_func = CommonUse;
  else if (use == Value("none"))
    record.ops.use_item_func = [](const std::string&) {};
  else
    BadRecord(id, "no such use");

  record.ops.custom_func = TapOf(id, record.data->RawGet("tap"));
  if (const Value start = record.data->RawGet("on_start"); start == Value("bank_start"))
    record.ops.on_start = BankStart;
  else if (!start.IsNil())
    BadRecord(id, "no such start");
}

}  // namespace qm::AmuletItems
