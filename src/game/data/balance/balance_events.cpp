// The balance of the seasonal events.
#include "game/data/balance/balance_events.h"

#include <string>

#include "game/data/balance/balance_player_state.h"
#include "game/data/balance/balance_read.h"
#include "game/data/items_data/common_items.h"
#include "game/data/items_data/locations.h"

namespace qm::Balance {

namespace {

// Reads the settings of the seasonal events, stored in event_settings under the number of the
// event's enum value. Getters for one field go through Field, which fails when the event has no
// entry but gives nil when just the field is missing. Searches by location or amulet walk the
// entries instead. Dates leave as fresh tables with these five fields, so callers cannot change
// the settings through them. The Halloween getters are tied to the 2014 event, and
// RegisterEventValidators checks that the entries these readers depend on are there.
constexpr const char* kDateFields[] = {"year", "month", "day", "hour", "min"};

Value EventKey(SelectorSkins event) {
  return Value(EnumNumber(event));
}

Ref Events() {
  return Key("event_settings");
}

// The event's entry; the getters that read a field of it require it.
Ref Entry(SelectorSkins event) {
  Ref entry = Events().Get(EventKey(event));
  // Naming the event in the error matters because the settings are keyed by number, and a plain
  // nil would surface later as a missing field.
  if (!entry.IsTable())
    DataErrorAt(Events(), EventKey(event),
                "event_settings has no entry for event " + std::to_string(EnumNumber(event)));
  return entry;
}

Ref Field(SelectorSkins event, const char* field) {
  return Entry(event).Get(Value(field));
}

TableRef CopyDate(SelectorSkins event, const char* field) {
  const Ref entry = Events().Get(EventKey(event));
  // The entry is fetched directly and not through Entry, so a missing event is reported with this
  // function's own message.
  Check(entry.IsTable(), "Event settings are missing");
  const Ref date = entry.Get(Value(field));
  if (!date.IsTable())
    DataErrorAt(entry, Value(field),
                "event " + std::to_string(EnumNumber(event)) + " has no " + field);
  TableRef copy = Table::New();
  // Just the five named fields are carried over, and one the date lacks is nil in the copy; other
  // keys of the date are dropped.
  for (const char* name : kDateFields) copy->RawSet(Value(name), date.Get(Value(name)).Raw());
  return copy;
}

std::vector<SelectorSkins> EventIds(bool implemented_only) {
  std::vector<SelectorSkins> out;
  for (const auto& [key, entry] : Events().Entries()) {
    // Keys that are not integers cannot be turned into an event value, and entries that are not
    // tables hold no settings, so both are passed over.
    if (!key.IsInteger() || !entry.IsTable()) continue;
    // A missing flag counts as implemented, so an event has to be marked explicitly to drop out of
    // GetEventsList; AllEvents keeps it.
    if (implemented_only && entry.Get(Value("not_implemented")).Truthy()) continue;
    out.push_back(static_cast<SelectorSkins>(key.AsInt()));
  }
  return out;
}

Ref Halloween(const char* field) {
  return Field(SelectorSkins::HALLOWEEN_2014, field);
}

Ref Reward(SelectorSkins event, int64_t index) {
  // A missing reward list or an index outside it gives nil, which the reward getters pass on as an
  // absent id. A missing event still fails.
  return Field(event, "rewards").Get(Value(index));
}

}  // namespace

Ref GetEventSkinSettings(SelectorSkins event) {
  // Unlike the field getters, this returns nil for an event without an entry, so it can be used to
  // ask whether the settings exist.
  return Events().Get(EventKey(event));
}

bool IsEventImplemented(SelectorSkins event) {
  // An event with no entry at all is an error here and not a plain false.
  return !Field(event, "not_implemented").Truthy();
}

std::vector<SelectorSkins> GetEventsList() {
  return EventIds(true);
}

std::vector<SelectorSkins> AllEvents() {
  return EventIds(false);
}

bool IsEventLocation(std::string_view location) {
  const Value wanted(location);
  // The whole table is searched, including events marked not_implemented or not enabled.
  for (const auto& [key, entry] : Events().Entries())
    if (entry.Get(Value("location_id")).Raw() == wanted) return true;
  return false;
}

bool IsEventAmulet(std::string_view amulet) {
  // An empty amulet id fails the check inside GetAmuletEvent and does not come back as false.
  return GetAmuletEvent(amulet).has_value();
}

std::optional<SelectorSkins> GetAmuletEvent(std::string_view amulet) {
  Check(!amulet.empty());
  const Value wanted(amulet);
  for (const auto& [key, entry] : Events().Entries()) {
    if (!key.IsInteger()) continue;
    // An event can name two amulets, its own and the download one, and either leads to it. If two
    // events name the same amulet, the first one met is returned.
    if (entry.Get(Value("amulet_id")).Raw() == wanted ||
        entry.Get(Value("download_amulet_id")).Raw() == wanted)
      return static_cast<SelectorSkins>(key.AsInt());
  }
  return std::nullopt;
}

TableRef GetEventAmuletData(std::string_view amulet) {
  Check(!amulet.empty());
  // The amulet's own event is its catalogue record's; an amulet the catalogue does not know (the
  // registry logs it) belongs to the event whose settings name it.
  const TableRef item = CommonItems::Find(amulet) ? CommonItems::GetItemData(amulet) : nullptr;
  // This is the fallback answer; for an amulet in the catalogue it is overwritten below by the
  // record's support_type, even if the two disagree.
  std::optional<SelectorSkins> event = GetAmuletEvent(amulet);
  if (item) {
    const Ref support_type = Ref(Value(item)).Get(Value("support_type"));
    // A catalogue amulet without an integer support_type is an error, and the event found through
    // the settings is not used in its place.
    if (!support_type.Int())
      DataError("the event amulet '" + std::string(amulet) + "' names no event (support_type)");
    event = static_cast<SelectorSkins>(*support_type.Int());
  } else {
    CommonItems::GetItemData(amulet);  // logs the unknown id once
  }
  // This can fail only for an amulet outside the catalogue that no event's settings name, since
  // the catalogue branch has set the event by now.
  Check(event.has_value());
  TableRef record = Table::New();
  // The record and its end date are built anew on each call, so a caller may keep and change them
  // without touching the balance.
  record->RawSet(Value("end_date"), Value(GetEventEndDate(*event)));
  record->RawSet(Value("action_time"), Value(1));
  record->RawSet(Value("use_data"), Value(Table::New()));
  return record;
}

SelectorSkins GetStartLoadingScreenMode(SelectorSkins event) {
  if (auto skin = Field(event, "start_loading_screen_mode").Int())
    return static_cast<SelectorSkins>(*skin);
  // An entry without its own loading screen falls back to the autumn one; an event without an
  // entry has already failed in Field.
  return SelectorSkins::AUTUMN;
}

SelectorSkins getSelectorSkinValue() {
  return static_cast<SelectorSkins>(Read::Integer(
      Key("event_settings_common"), Value("selector_skin"), "event_settings_common.selector_skin"));
}

bool IsEventEnabled(SelectorSkins event) {
  // A missing flag reads as false, so an event stays off until the data enables it.
  return Field(event, "enabled").Truthy();
}

std::optional<double> GetEventStartLevel(SelectorSkins event) {
  return Field(event, "start_by_level").Number();
}

TableRef GetEventStartDate(SelectorSkins event) {
  return CopyDate(event, "start_date");
}

TableRef GetEventEndDate(SelectorSkins event) {
  return CopyDate(event, "end_date");
}

std::optional<std::string> GetEventAmuletId(SelectorSkins event) {
  return Field(event, "amulet_id").String();
}

std::optional<std::string> GetEventDownloadAmuletId(SelectorSkins event) {
  return Field(event, "download_amulet_id").String();
}

std::optional<std::string> GetEventLocationId(SelectorSkins event) {
  return Field(event, "location_id").String();
}

std::optional<std::string> GetEventHouseId(SelectorSkins event) {
  auto location = GetEventLocationId(event);
  if (!location) return std::nullopt;
  std::optional<Locations::HouseOfLocation> house = Locations::GetHouseId(*location);
  // The house is reached through the location, so it is absent both when the event has no location
  // and when the location has no known house.
  if (!house) return std::nullopt;
  return house->house_id;
}

std::optional<double> GetEventLocationTaskEndCondition(SelectorSkins event) {
  return Field(event, "location_task_end_condition").Number();
}

std::optional<double> GetEventCompleteQuestsValue(SelectorSkins event) {
  return Field(event, "complete_quests_value").Number();
}

std::optional<double> GetEventCompleteCollectionsValue(SelectorSkins event) {
  return Field(event, "complete_collections_value").Number();
}

Ref GetEventStartQuestsId(SelectorSkins event) {
  return Field(event, "start_quests_id");
}

std::string GetEventDropItemId(SelectorSkins event) {
  // Despite its name, drop_item_id is a table holding an `id` and a `quantity`. The id is
  // mandatory here, while the quantity getter below accepts its absence.
  return Read::Text(Read::Table(Field(event, "drop_item_id"), "drop_item_id"), Value("id"),
                    "drop_item_id.id");
}

std::optional<double> GetEventDropItemStartQuantity(SelectorSkins event) {
  return Read::Table(Field(event, "drop_item_id"), "drop_item_id").Get(Value("quantity")).Number();
}

Ref GetEventItemDropChance(SelectorSkins event) {
  const Ref chance = Field(event, "drop_chance");
  // The chance depends on the probability amulet on the player's panel at the time of the call, so
  // the result should not be kept across a change of amulet.
  auto amulet = Player().GetAmuletFromPanelByType({std::string(AmuletType::PROBABILITY)});
  if (!amulet) return chance.Get(Value("not_amulet"));
  const Ref quality = Ref(Value(CommonItems::GetItemData(*amulet))).Get(Value("quality"));
  // Quality is compared as an optional string, so an amulet record without one matches neither
  // name and falls through to the last return.
  if (quality.String() == "silver") return chance.Get(Value("silver_amulet"));
  if (quality.String() == "gold") return chance.Get(Value("gold_amulet"));
  // An amulet of another quality gives no extra key items.
  return chance.Get(Value("not_amulet"));
}

std::optional<std::string> GetEventRewardId(SelectorSkins event, int64_t index) {
  return Reward(event, index).Get(Value("id")).String();
}

std::optional<std::string> GetEventRewardInfoId(SelectorSkins event, int64_t index) {
  return Reward(event, index).Get(Value("info_id")).String();
}

Ref GetEventAvatarZqId(SelectorSkins event) {
  return Field(event, "avatar_zq_id");
}

Ref GetEventExchangeInfo(SelectorSkins event) {
  return Field(event, "exchange");
}

bool DoRemoveEventQuestsOnEndDate(SelectorSkins event) {
  return Field(event, "remove_event_quests_on_end_date").Truthy();
}

std::optional<std::string> GetHalloweenSecondAmuletId() {
  return Halloween("amulet_sweet_id").String();
}

std::optional<double> GetHalloweenSecondAmuletInitialDropValue() {
  return Halloween("amulet_quantity").Number();
}

std::optional<double> GetHalloweenAmuletDropParam() {
  return Halloween("amulet_drop_param").Number();
}

bool DoHalloweenAmuletDropParamCheck() {
  return Halloween("check_for_sweet_amulet").Truthy();
}

bool DoResetHalloweenExchandeReadyDialog() {
  return Halloween("reset_on_fade_in").Truthy();
}

bool DoResetAmuletGive() {
  return Halloween("reset_amulet_give_limit").Truthy();
}

Ref GetHalloweenItemsInfo() {
  return Halloween("items");
}

Ref GetHalloweenComplectsInfo() {
  return Halloween("complects");
}

void RegisterEventValidators() {
  AddRequiredKeys("events", {{"event_settings"}, {"event_settings_common", "selector_skin"}});
  // Checks run in order and the first shortfall is returned, so a candidate with several faults
  // shows one at a time. An empty result means it is accepted.
  AddValidator("event entries", [](const Ref& root) -> std::optional<std::string> {
    const Ref events = root.Get(Value("event_settings"));
    auto entry = [&](SelectorSkins skin) { return events.Get(Value(EnumNumber(skin))); };
    const Ref loading = root.Get(Value("default_loading_skin"));
    // The default loading skin is tested only if it is an integer; when the key is absent, this
    // check is passed.
    if (loading.Int() && !events.Get(loading.Raw()).IsTable())
      return std::string("event_settings has no entry for the default loading skin");
    for (SelectorSkins skin :
         {SelectorSkins::WINTER_2014, SelectorSkins::SPRING, SelectorSkins::SUMMER,
          SelectorSkins::CIRCUS, SelectorSkins::HARVEST, SelectorSkins::HALLOWEEN,
          SelectorSkins::WINTER, SelectorSkins::FESTIVAL})
      if (!entry(skin).Path({"drop_item_id", "id"}).IsString())
        return "event " + std::to_string(EnumNumber(skin)) + " has no drop_item_id";
    const Ref halloween = entry(SelectorSkins::HALLOWEEN_2014);
    if (!halloween.Get(Value("amulet_sweet_id")).IsString() ||
        !halloween.Get(Value("items")).IsTable())
      return std::string("the 2014 Halloween event lacks amulet_sweet_id or items");
    for (const auto& [key, value] : events.Entries()) {
      // Unfinished events may lack dates and levels, so they are skipped before those fields are
      // looked at.
      if (value.Get(Value("not_implemented")).Truthy()) continue;
      if (!value.Get(Value("start_date")).IsTable() || !value.Get(Value("end_date")).IsTable())
        return "event " + Read::KeyText(key) + " has no start_date or end_date";
      // The start level is demanded only of enabled events, whereas both dates are demanded of
      // disabled ones too.
      if (value.Get(Value("enabled")).Truthy() && !value.Get(Value("start_by_level")).IsNumber())
        return "event " + Read::KeyText(key) + " is enabled without start_by_level";
    }
    return std::nullopt;
  });
}

}  // namespace qm::Balance
